// The interface record of a memory-resident module that follows the INT 16h
// convention (see resident_discovery.h): one record per module, owned and
// placed in memory by the module. Pointers are segment:offset pairs stored
// offset first; nil is 0000:0000. VELMDB reads NamePtr, CommandEntry and
// NextInterface and writes CommandCode; the other bytes are the module's.
//
// | offset | size | field         | meaning                                                |
// |--------|------|---------------|--------------------------------------------------------|
// | 0      | 4    | NamePtr       | far pointer to the module's name: length byte, chars   |
// | 4      | 2    | -             | the module's                                           |
// | 6      | 4    | CommandEntry  | far pointer to the command routine (far call, far ret)  |
// | 10     | 4    | NextInterface | far pointer to the next record; nil ends the chain      |
// | 14     | 8    | -             | the module's (among them the backward link)             |
// | 22     | 4    | CommandCode   | 32-bit command number, set just before the call         |
// | 26     |      | (end)         |                                                        |
#pragma once

#include <cstdint>

#include "pc/memory.h"

namespace resident {

namespace interface_layout {
constexpr uint16_t kNamePtr = 0;
constexpr uint16_t kCommandEntry = 6;
constexpr uint16_t kNextInterface = 10;
constexpr uint16_t kCommandCode = 22;
constexpr uint16_t kSize = 26;
}  // namespace interface_layout

inline pc::FarPtr NamePtr(const pc::Memory& m, pc::FarPtr record) {
  return m.Pointer(record + interface_layout::kNamePtr);
}
inline pc::FarPtr CommandEntry(const pc::Memory& m, pc::FarPtr record) {
  return m.Pointer(record + interface_layout::kCommandEntry);
}
inline pc::FarPtr NextInterface(const pc::Memory& m, pc::FarPtr record) {
  return m.Pointer(record + interface_layout::kNextInterface);
}
inline void SetCommandCode(pc::Memory& m, pc::FarPtr record, uint32_t code) {
  m.SetDWord(record + interface_layout::kCommandCode, code);
}

}  // namespace resident
