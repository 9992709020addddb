#include "resident/hand_to_printer.h"

#include <string>

#include "host/program_dir.h"
#include "pc/exec.h"
#include "pc/registers.h"
#include "resident/resident_discovery.h"
#include "resident/resident_interface.h"

namespace resident {

void VelmPrinter::HandToPrinter() {
  pc::Machine& machine = display_.machine;
  const pc::FarPtr velm = FindResidentModule(machine, kVelmModuleName);
  if (!velm.IsNil()) {
    SetCommandCode(machine.memory, velm, kPrintCommand);
    pc::Registers r;
    r.es = velm.segment;
    r.di = velm.offset;
    machine.interrupts.FarCall(CommandEntry(machine.memory, velm), r);
    return;
  }

  // The printer is one of the program files, found from the program file
  // (beside it, or installed in libexec). The program directory is the
  // user's data folder: whatever lies there is data, and is never run.
  const std::string program =
      host::FindProgramFile(machine.options.program_file_dir, kVelmProgramName);
  if (!program.empty()) {
    const std::string_view argument =
        first_exec_pending_ ? kFirstStartArgument : kLaterStartArgument;
    // The printer reports its own troubles; its status tells this program nothing.
    pc::RunCommand(machine, program, {std::string(argument)});
    first_exec_pending_ = false;
    return;
  }

  display_.out.WaitKey();
}

}  // namespace resident
