#pragma once

#include <string>
#include <vector>

namespace reset {

// What the command line asks for: `dbreset [--check] [DIR]`, `--help` (`-h`), `--version`
// (`-V`).
struct Command {
  enum class Action { kReset, kCheck, kHelp, kVersion, kUsageError };
  Action action = Action::kReset;
  // The folder that holds VELMDB.DAT; empty for VELMDB's data folder.
  std::string dir;
  std::string error;  // for kUsageError: what was wrong, for the usage message
};

// `args` without the program name. `--help` and `--version` win wherever they stand; "--" ends
// the options, so a folder whose name begins with "-" can still be named.
Command ParseCommandLine(const std::vector<std::string>& args);

// The full help (stdout) and the short usage (stderr, after a usage error).
std::string HelpText();
std::string UsageText();

}  // namespace reset
