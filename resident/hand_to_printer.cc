#include "resident/hand_to_printer.h"

#include <string>

#include "platform/exec.h"
#include "platform/registers.h"
#include "resident/resident_discovery.h"
#include "resident/resident_interface.h"

namespace resident {

void HandToPrinter(records::ProgramContext& ctx) {
  platform::Machine& machine = ctx.machine;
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
  std::string program = ctx.out.ProgramDir() + std::string(kVelmProgramName);
  const std::string& installed = machine.options.program_file_dir;
  if (!ctx.out.FileExists(program) && !installed.empty())
    program = installed + std::string(kVelmProgramName);
  if (ctx.out.FileExists(program)) {
    const std::string_view argument =
        ctx.FirstExecPending ? kFirstStartArgument : kLaterStartArgument;
    // The printer reports its own troubles; its status tells this program nothing.
    platform::RunCommand(machine, program, {std::string(argument)});
    ctx.FirstExecPending = false;
    return;
  }

  ctx.out.WaitKey();
}

}  // namespace resident
