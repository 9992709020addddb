#include "resident/hand_to_printer.h"

#include <string>

#include "host/program_dir.h"
#include "pc/exec.h"
#include "pc/registers.h"
#include "resident/resident_discovery.h"
#include "resident/resident_interface.h"
#include "text/cp437.h"

namespace resident {
namespace {

// The last line with more than blanks on it, in code page 437.
std::string LastLine(const std::string& said) {
  std::size_t end = said.size();
  while (end > 0) {
    const std::size_t start = said.rfind('\n', end - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    const std::string line = said.substr(from, end - from);
    if (line.find_first_not_of(" \t\r") != std::string::npos) return text::Utf8ToCp437(line);
    if (start == std::string::npos) break;
    end = start;
  }
  return {};
}

}  // namespace

void VelmPrinter::HandToPrinter() {
  last_report_.clear();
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
    // The printer reports its own troubles; its status tells this program
    // nothing. What it says goes into the box, under the address.
    const host::ExecResult ran =
        pc::RunCommand(machine, program, {std::string(argument)}, kReportArea);
    first_exec_pending_ = false;
    last_report_ = LastLine(ran.output);
    return;
  }

  display_.out.WaitKey();
}

}  // namespace resident
