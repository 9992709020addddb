#include "resident/resident_discovery.h"

#include <cstdint>
#include <unordered_set>

#include "pc/bios.h"
#include "pc/registers.h"
#include "resident/resident_interface.h"

namespace resident {
namespace {

constexpr uint16_t kChainRequest = 0xF0F0;
constexpr uint16_t kMailboxRequest = 0xE0E0;

pc::FarPtr AskForChain(pc::Machine& machine) {
  pc::Registers r;
  r.ax = kChainRequest;
  r.es = 0;
  r.di = 0;
  machine.Int(0x16, r);
  if (r.ax != static_cast<uint16_t>(~kChainRequest)) return {};
  const pc::FarPtr direct{r.es, r.di};
  if (!direct.IsNil()) return direct;
  // Answered without an address: the module hands it over through the mailbox.
  r.ax = kMailboxRequest;
  machine.Int(0x16, r);
  if (r.ax != static_cast<uint16_t>(~kMailboxRequest)) return {};
  return machine.memory.Pointer(pc::bios::kIntraApplicationArea);
}

bool NameEquals(const pc::Memory& m, pc::FarPtr name_ptr, std::string_view name) {
  if (m.Byte(name_ptr) != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (m.Byte(name_ptr + static_cast<uint16_t>(1 + i)) != static_cast<uint8_t>(name[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

pc::FarPtr FindResidentChain(pc::Machine& machine) {
  const uint32_t saved = machine.memory.DWord(pc::bios::kIntraApplicationArea);
  machine.memory.SetDWord(pc::bios::kIntraApplicationArea, 0);
  const pc::FarPtr chain = AskForChain(machine);
  machine.memory.SetDWord(pc::bios::kIntraApplicationArea, saved);
  return chain;
}

pc::FarPtr FindResidentModule(pc::Machine& machine, std::string_view name) {
  name = name.substr(0, 255);  // a length-prefixed name holds no more
  const pc::Memory& m = machine.memory;
  // A damaged chain that loops back on itself must end the walk, not hang it.
  std::unordered_set<uint32_t> seen;
  for (pc::FarPtr p = FindResidentChain(machine); !p.IsNil(); p = NextInterface(m, p)) {
    if (!seen.insert(p.Linear()).second) break;
    if (NameEquals(m, NamePtr(m, p), name)) return p;
  }
  return {};
}

}  // namespace resident
