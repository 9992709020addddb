// dbreset: repairs the VELMDB data base in a folder (the current directory by default) by
// rebuilding the free chain and header of VELMDB.DAT and deleting VELMDB.IXN, or, with
// --check, checks it without changing anything.

#include <iostream>
#include <string>
#include <vector>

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
      return reset::RunDbCheck(command.dir, std::cout, std::cerr);
    case reset::Command::Action::kReset:
      break;
  }
  return reset::RunDbReset(command.dir, std::cout, std::cerr);
}
