// Running another program and waiting for it: its standard input fed from
// a string or shared, its output captured or handed on as it comes, its exit
// code and peak memory; and quoting for /bin/sh, so that no character of a
// program path or argument can change what the shell runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

struct ExecResult {
  // DOS error number when the child could not be started (2 program not
  // found, 3 no directory for the screen file, 8 not enough memory, 5
  // anything else), 0 when it ran.
  uint16_t error = 0;
  // The child's exit code when it ran; 128 + the signal number when a signal
  // ended it, as the shell reports it.
  int exit_code = 0;
  // Standard output of the child, when it was asked for.
  std::string output;
  // The most memory the child held at once (its peak resident set), in KB,
  // when it ran. Until its exec a child shares this program's memory, and
  // the system counts that too: the figure is never below this program's
  // own peak at the start.
  long peak_memory_kb = 0;
};

struct ProgramRun {
  // argv[0] is the program; a name without "/" is looked up on PATH.
  std::vector<std::string> argv = {};
  // Variables set (or replaced) in the child's copy of this environment.
  std::vector<std::pair<std::string, std::string>> env = {};
  // Fed to the child's standard input, which is then closed; without it the
  // child shares this program's standard input.
  std::optional<std::string> input = std::nullopt;
  bool capture_output = false;
  // Standard output and standard error of the child, through one pipe so
  // their order is kept, handed here piece by piece as they come.
  std::function<void(std::string_view)> console = nullptr;
  // SIGINT and SIGQUIT ignored while the child runs, as its parent should:
  // Ctrl-C in the terminal is the child's to act on.
  bool ignore_interrupts = false;
};

// Runs a program and waits for it to end.
ExecResult RunProgram(const ProgramRun& run);

// One word for /bin/sh that the shell takes literally: 'word', each
// embedded ' written as '\''.
std::string ShellQuote(std::string_view word);
// The quoted program path followed by the quoted arguments, blank-separated.
std::string BuildCommandLine(const std::string& program_path, const std::vector<std::string>& args);

// A file of the system's temporary folder ($TMPDIR, else /tmp) that lives as
// long as this object: for handing bytes to a child by name.
class TemporaryFile {
 public:
  // "PREFIX-XXXXXX" with `bytes` in it; error() tells when it could not be.
  TemporaryFile(const std::string& prefix, std::string_view bytes);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& path() const { return path_; }
  // 0, or the errno that kept it from being written whole.
  int error() const { return error_; }

 private:
  std::string path_;
  int error_ = 0;
};

}  // namespace host
