// What the tests of the built velm program share: a scratch directory, a
// screen page with an address block, running velm as VELMDB would, and the
// text of a PDF.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velm::testing {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The path with a trailing "/", as velm prints its program directory.
  std::string prefix() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

// A 4000-byte page with the address box and `lines` (code page 437) in it.
std::string AddressPage(const std::vector<std::string>& lines);

void WriteFile(const std::filesystem::path& p, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& p);

struct VelmResult {
  int exit_code = 0;
  std::string output;  // standard output and standard error together
  long peak_memory_kb = 0;
};

// The built velm: in VELMDB_BIN, as ctest says, or beside tests/ when a test
// is run by hand.
std::filesystem::path VelmProgramPath();

// Runs build/bin/velm with the arguments and extra environment variables,
// its address space capped (host/capped_run.h).
VelmResult RunVelmProgram(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& env);

// pdftotext's text of a PDF file (layout kept), or "" when it fails.
std::string PdfText(const std::filesystem::path& pdf);
// pdfinfo's description of a PDF file, or "" when it fails.
std::string PdfInfo(const std::filesystem::path& pdf);

}  // namespace velm::testing
