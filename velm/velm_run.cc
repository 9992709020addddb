#include "velm/velm_run.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "host/capped_run.h"
#include "pc/exec.h"

namespace velm::testing {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  std::string tmpl = (fs::temp_directory_path() / "velm-test-XXXXXX").string();
  path_ = mkdtemp(tmpl.data());
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string AddressPage(const std::vector<std::string>& lines) {
  std::string page(4000, '\0');
  auto set = [&](int col, int row, char ch, char attr) {
    const std::size_t at = 2 * ((row - 1) * 80 + (col - 1));
    page[at] = ch;
    page[at + 1] = attr;
  };
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) set(col, row, ' ', 0x1F);
  for (int row = 15; row <= 24; ++row)
    for (int col = 1; col <= 68; ++col)
      set(col, row, row == 15 || row == 24 ? '\xC4' : col == 1 || col == 68 ? '\xB3' : ' ', 0x30);
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = 0; j < lines[i].size(); ++j)
      set(2 + static_cast<int>(j), 16 + static_cast<int>(i), lines[i][j], 0x30);
  return page;
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path VelmProgramPath() {
  const char* bin = std::getenv("VELMDB_BIN");
  if (bin && *bin) return fs::path(bin) / "velm";
  return fs::read_symlink("/proc/self/exe").parent_path() / ".." / "bin" / "velm";
}

VelmResult RunVelmProgram(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& env) {
  const host::ExecResult r =
      host::RunProgram({.argv = host::testing::CappedCommand(VelmProgramPath(), args),
                        .env = env,
                        .input = "",
                        .capture_output = true});
  return {r.error ? -1 : r.exit_code, r.output, r.peak_memory_kb};
}

namespace {

std::string ToolOutput(const std::vector<std::string>& argv) {
  const host::ExecResult r = host::RunProgram({.argv = argv, .capture_output = true});
  return r.error == 0 && r.exit_code == 0 ? r.output : "";
}

}  // namespace

std::string PdfText(const fs::path& pdf) {
  return ToolOutput({"pdftotext", "-layout", pdf.string(), "-"});
}

std::string PdfInfo(const fs::path& pdf) { return ToolOutput({"pdfinfo", pdf.string()}); }

}  // namespace velm::testing
