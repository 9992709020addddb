#include "reset/command_line.h"

namespace reset {

Command ParseCommandLine(const std::vector<std::string>& args) {
  Command command;
  bool check = false;
  bool options_ended = false;
  std::vector<std::string> dirs;
  for (const std::string& arg : args) {
    if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
      dirs.push_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--help" || arg == "-h") {
      return {Command::Action::kHelp, "", ""};
    } else if (arg == "--version" || arg == "-V") {
      return {Command::Action::kVersion, "", ""};
    } else if (arg == "--check") {
      check = true;
    } else if (command.error.empty()) {
      command.error = "unknown option " + arg;
    }
  }
  if (command.error.empty() && dirs.size() > 1) command.error = "more than one folder given";
  if (!command.error.empty()) {
    command.action = Command::Action::kUsageError;
    return command;
  }
  command.action = check ? Command::Action::kCheck : Command::Action::kReset;
  if (!dirs.empty()) command.dir = dirs.front();
  return command;
}

std::string UsageText() {
  return "Usage: dbreset [--check] [DIR]\n"
         "Try 'dbreset --help' for more information.\n";
}

std::string HelpText() {
  return "Usage: dbreset [--check] [DIR]\n"
         "Repairs or checks the VELMDB address data base in DIR (default: VELMDB's data\n"
         "folder; \"dbreset .\" for the current directory).\n"
         "\n"
         "Without options dbreset rebuilds the chain of free records and the header of\n"
         "VELMDB.DAT from the records themselves and deletes the index VELMDB.IXN, which\n"
         "velmdb offers to rebuild when it next starts. It then tells how many records are\n"
         "in use and free, and how many had a damaged status word (those are kept in use).\n"
         "A VELMDB.DAT too short for its header keeps its bytes in a new side file,\n"
         "VELMDB.DAT.short-N, and gets a fresh header.\n"
         "\n"
         "Options:\n"
         "  --check    only check VELMDB.DAT and VELMDB.IXN and report every problem;\n"
         "             changes nothing\n"
         "  -h, --help     show this help and exit\n"
         "  -V, --version  show the version and exit\n"
         "\n"
         "VELMDB keeps its data base in $VELMDB_HOME when that is set, else in\n"
         "$XDG_DATA_HOME/velmdb (by default ~/.local/share/velmdb), and dbreset looks\n"
         "there unless DIR names another folder.\n"
         "\n"
         "Files: VELMDB.DAT (data), VELMDB.IXN (index), VELMDB.LCK (lock; the repair refuses\n"
         "to run while velmdb has the data base open). Names are found without regard to case.\n"
         "\n"
         "Exit status: 0 done, or the data base checked sound; 1 VELMDB.DAT not found\n"
         "(nothing to repair), the data base is damaged (--check), in use, a side file\n"
         "cannot be written, or the folder cannot be used;\n"
         "2 a wrong command line; 100, 101 or a DOS error number: reading or writing\n"
         "VELMDB.DAT failed (\"Runtime error N\").\n";
}

}  // namespace reset
