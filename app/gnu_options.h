// The GNU-style options beside the DOS-style switches: --help (-h) and
// --version (-V) answer on standard output and end the run before any screen
// is set up; any other word starting with "-" is a usage error. The
// DOS-style switches, which begin with "/", are left to ReadSwitches.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// Exit code of a command line that is not understood.
constexpr int kUsageExitCode = 2;

// When the command line holds a GNU-style option, answers it (help and
// version on `out`, a short usage on `err`) and gives the exit code; nothing
// when the program should run. `data_folder` is shown in the help.
std::optional<int> AnswerGnuOptions(const std::vector<std::string>& parameters,
                                    const std::string& data_folder, std::ostream& out,
                                    std::ostream& err);

}  // namespace app
