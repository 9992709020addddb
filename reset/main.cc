// dbreset: repairs the VELMDB data base in a folder (VELMDB's data folder by default) by
// rebuilding the free chain and header of VELMDB.DAT and deleting VELMDB.IXN, or, with
// --check, checks it without changing anything.

#include <iostream>
#include <string>
#include <vector>

#include "host/program_dir.h"
#include "reset/command_line.h"
#include "reset/db_check.h"
#include "reset/db_reset.h"

int main(int argc, char** argv) {
  const reset::Command command =
      reset::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (command.action) {
    case reset::Command::Action::kHelp:
      std::cout << reset::HelpText();
      return 0;
    case reset::Command::Action::kVersion:
      std::cout << "dbreset " << VELMDB_VERSION << "\n";
      return 0;
    case reset::Command::Action::kUsageError:
      std::cerr << "dbreset: " << command.error << "\n" << reset::UsageText();
      return 2;
    case reset::Command::Action::kCheck:
    case reset::Command::Action::kReset:
      break;
  }
  // Where VELMDB keeps its data base, unless the command line names a folder.
  const std::string dir = command.dir.empty() ? host::ProgramDirectory() : command.dir;
  if (dir.empty()) {
    std::cerr << "dbreset: the data folder is not known (HOME is not set); name the folder, or\n"
                 "set VELMDB_HOME\n";
    return 1;
  }
  if (command.action == reset::Command::Action::kCheck)
    return reset::RunDbCheck(dir, std::cout, std::cerr);
  return reset::RunDbReset(dir, std::cout, std::cerr);
}
