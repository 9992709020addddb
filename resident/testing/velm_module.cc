#include "resident/testing/velm_module.h"

#include "pc/bios.h"
#include "pc/registers.h"
#include "resident/resident_discovery.h"
#include "resident/resident_interface.h"

namespace resident::testing {

std::string VelmCall::Text(int col, int row, int count) const {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(Char(col + i, row));
  return text;
}

TestVelm::TestVelm(pc::Machine& machine, const std::vector<std::string>& names, ChainAnswer answer)
    : machine_(machine),
      previous_int16_(machine.interrupts.Vector(0x16)),
      modules_(InstallTestModules(machine, names, answer)) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] != kVelmModuleName) continue;
    record_ = modules_.records[i];
    pc::Machine* pc = &machine;
    const pc::FarPtr record = record_;
    // Takes the place of the plain test routine, and still logs like it.
    machine.interrupts.Install(
        CommandEntry(machine.memory, record),
        [pc, record, calls = calls_, log = modules_.log](pc::Registers& r) {
          VelmCall call;
          call.command_code = pc->memory.DWord(record + interface_layout::kCommandCode);
          call.es_di = {r.es, r.di};
          call.cursor_hidden =
              pc->memory.Byte(pc::bios::kCursorShape + 1) & pc::bios::kHiddenCursorBit;
          pc->memory.Read(pc->VideoSegmentStart(), call.page);
          calls->push_back(call);
          log->commands.push_back({std::string(kVelmModuleName), call.command_code});
        });
    break;
  }
}

void TestVelm::Remove() { machine_.interrupts.SetVector(0x16, previous_int16_); }

}  // namespace resident::testing
