#include "resident/hand_to_printer.h"

#include <string>

#include "platform/exec.h"
#include "platform/registers.h"
#include "resident/resident_discovery.h"
#include "resident/resident_interface.h"

namespace resident {

void EnvelopePrinter::HandToPrinter() {
  platform::Machine& machine = display_.machine;
  const platform::FarPtr velm = FindResidentModule(machine, kVelmModuleName);
  if (!velm.IsNil()) {
    SetCommandCode(machine.memory, velm, kPrintCommand);
    platform::Registers r;
    r.es = velm.segment;
    r.di = velm.offset;
    machine.interrupts.FarCall(CommandEntry(machine.memory, velm), r);
    return;
  }

  // The printer lies in the program directory; when that is a data folder of
  // the user's (VELMDB_HOME), it is still found beside the program file.
  std::string program = display_.out.ProgramDir() + std::string(kVelmProgramName);
  const std::string& installed = machine.options.program_file_dir;
  if (!display_.out.FileExists(program) && !installed.empty())
    program = installed + std::string(kVelmProgramName);
  if (display_.out.FileExists(program)) {
    const std::string_view argument =
        first_exec_pending_ ? kFirstStartArgument : kLaterStartArgument;
    // The printer reports its own troubles; its status tells this program nothing.
    platform::RunCommand(machine, program, {std::string(argument)});
    first_exec_pending_ = false;
    return;
  }

  display_.out.WaitKey();
}

}  // namespace resident
