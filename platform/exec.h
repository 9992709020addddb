// The kit's exec facility: running another program while this one waits.
//
// RunCommand is what the PC did through the command processor: the child
// finds the text screen as it was left. Here the child cannot look into the
// emulated video memory, so the active text page is handed over as a file
// whose path is in the environment variable VELM_SCREEN:
//
// | offset | size | meaning                                                    |
// |--------|------|------------------------------------------------------------|
// | 0      | 4000 | 80 x 25 cells, row by row from the top left; each cell is  |
// |        |      | the character (code page 437), then its attribute byte     |
//
// The file exists only while the child runs. The command line is run by
// /bin/sh -c with every word single-quoted, so no character of a program
// path or argument can change what the shell runs.
//
// The terminal stays on the program's screen while the child runs: what the
// child writes to its standard output and error appears on the emulated
// screen at the cursor, as console output did on the PC (console_output.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Machine;

constexpr const char* kScreenFileVariable = "VELM_SCREEN";
constexpr std::size_t kScreenFileSize = 80 * 25 * 2;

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
};

// Runs a program and waits for it to end.
ExecResult RunProgram(const ProgramRun& run);

// One word for /bin/sh that the shell takes literally: 'word', each
// embedded ' written as '\''.
std::string ShellQuote(std::string_view word);
// The quoted program path followed by the quoted arguments, blank-separated.
std::string BuildCommandLine(const std::string& program_path, const std::vector<std::string>& args);

// Runs program_path with args through /bin/sh -c and waits: writes the
// active text page to a temporary file named in VELM_SCREEN, writes what the
// child says into the screen as it comes (the child reads an empty standard
// input: the keyboard stays this program's), ignores SIGINT and SIGQUIT
// meanwhile as the child's parent should, and removes the file after. When
// the child has said something, the reader is given a moment
// (FrontEnd::HoldForReader, kDefaultReaderPauseMs); then the page and the
// cursor are put back as they were before the child ran. A temporary file
// that cannot be written is reported as the error of a child that could not
// be started, and the child is not run.
ExecResult RunCommand(Machine& machine, const std::string& program_path,
                      const std::vector<std::string>& args);

}  // namespace platform
