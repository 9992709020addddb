#include "resident/resident_discovery.h"

#include <cstdint>
#include <unordered_set>

#include "platform/bios.h"
#include "platform/registers.h"
#include "resident/resident_interface.h"

namespace resident {
namespace {

constexpr uint16_t kChainRequest = 0xF0F0;
constexpr uint16_t kMailboxRequest = 0xE0E0;

platform::FarPtr AskForChain(platform::Machine& machine) {
  platform::Registers r;
  r.ax = kChainRequest;
  r.es = 0;
  r.di = 0;
  machine.Int(0x16, r);
  if (r.ax != static_cast<uint16_t>(~kChainRequest)) return {};
  const platform::FarPtr direct{r.es, r.di};
  if (!direct.IsNil()) return direct;
  // Answered without an address: the module hands it over through the mailbox.
  r.ax = kMailboxRequest;
  machine.Int(0x16, r);
  if (r.ax != static_cast<uint16_t>(~kMailboxRequest)) return {};
  return machine.memory.Pointer(platform::bios::kIntraApplicationArea);
}

bool NameEquals(const platform::Memory& m, platform::FarPtr name_ptr, std::string_view name) {
  if (m.Byte(name_ptr) != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (m.Byte(name_ptr + static_cast<uint16_t>(1 + i)) != static_cast<uint8_t>(name[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

platform::FarPtr FindResidentChain(platform::Machine& machine) {
  const uint32_t saved = machine.memory.DWord(platform::bios::kIntraApplicationArea);
  machine.memory.SetDWord(platform::bios::kIntraApplicationArea, 0);
  const platform::FarPtr chain = AskForChain(machine);
  machine.memory.SetDWord(platform::bios::kIntraApplicationArea, saved);
  return chain;
}

platform::FarPtr FindResidentModule(platform::Machine& machine, std::string_view name) {
  name = name.substr(0, 255);  // a length-prefixed name holds no more
  const platform::Memory& m = machine.memory;
  // A damaged chain that loops back on itself must end the walk, not hang it.
  std::unordered_set<uint32_t> seen;
  for (platform::FarPtr p = FindResidentChain(machine); !p.IsNil(); p = NextInterface(m, p)) {
    if (!seen.insert(p.Linear()).second) break;
    if (NameEquals(m, NamePtr(m, p), name)) return p;
  }
  return {};
}

}  // namespace resident
