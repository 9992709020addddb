#include "resident/testing/resident_modules.h"

#include "pc/bios.h"
#include "pc/registers.h"
#include "resident/resident_interface.h"

namespace resident::testing {
namespace {

constexpr uint16_t kNameOffset = 0x20;
constexpr uint16_t kCommandOffset = 0x120;
constexpr uint32_t kModuleBytes = 0x130;

}  // namespace

TestModules InstallTestModules(pc::Machine& machine, const std::vector<std::string>& names,
                               ChainAnswer answer) {
  namespace L = interface_layout;
  pc::Memory& m = machine.memory;
  TestModules out;
  out.log = std::make_shared<ModuleLog>();
  for (const std::string& name : names) {
    const pc::FarPtr record = m.Allocate(kModuleBytes);
    const pc::FarPtr name_at = record + kNameOffset;
    m.SetByte(name_at, static_cast<uint8_t>(name.size()));
    for (std::size_t i = 0; i < name.size() && i < 255; ++i) {
      m.SetByte(name_at + static_cast<uint16_t>(1 + i), static_cast<uint8_t>(name[i]));
    }
    m.SetPointer(record + L::kNamePtr, name_at);
    m.SetPointer(record + L::kCommandEntry, record + kCommandOffset);
    m.SetDWord(record + L::kCommandCode, 0xFFFFFFFF);
    machine.interrupts.Install(record + kCommandOffset,
                               [&m, record, name, log = out.log](pc::Registers&) {
                                 log->commands.push_back({name, m.DWord(record + L::kCommandCode)});
                               });
    if (!out.records.empty()) m.SetPointer(out.records.back() + L::kNextInterface, record);
    out.records.push_back(record);
  }
  const pc::FarPtr chain = out.records.empty() ? pc::FarPtr{} : out.records.front();

  const pc::FarPtr hook = m.Allocate(16);
  const pc::FarPtr bios = machine.interrupts.Vector(0x16);
  pc::Machine* pc = &machine;
  machine.interrupts.Install(hook, [pc, bios, chain, answer, log = out.log](pc::Registers& r) {
    pc::Memory& mem = pc->memory;
    const bool first = r.ax == 0xF0F0;
    const bool second = r.ax == 0xE0E0 && (answer == ChainAnswer::kThroughMailbox);
    if (!first && !second) {
      pc->interrupts.FarCall(bios, r);
      return;
    }
    log->mailbox_seen.push_back(mem.DWord(pc::bios::kIntraApplicationArea));
    if (second) {
      mem.SetPointer(pc::bios::kIntraApplicationArea, chain);
      r.ax = 0x1F1F;
      return;
    }
    const bool give_address =
        answer == ChainAnswer::kInRegisters || answer == ChainAnswer::kWrongReply;
    r.ax = answer == ChainAnswer::kWrongReply ? 0x0F0E : 0x0F0F;
    r.es = give_address ? chain.segment : 0;
    r.di = give_address ? chain.offset : 0;
  });
  machine.interrupts.SetVector(0x16, hook);
  return out;
}

}  // namespace resident::testing
