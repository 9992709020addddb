// Key words of the PC keyboard as the BIOS queues them: scan code × 256 +
// character. Front ends and key scripts turn whatever they receive into these.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

enum class NamedKey {
  kEsc,
  kEnter,
  kTab,
  kBackTab,
  kBackspace,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kCtrlEnd,
  kCtrlBreak,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
};

// The scan codes the program tells keys apart by: every layer names a key
// through these, never through its number.
namespace scan {
constexpr uint8_t kEsc = 0x01;
constexpr uint8_t kBackspace = 0x0E;
constexpr uint8_t kTab = 0x0F;  // with character 0 it is Shift-Tab
constexpr uint8_t kEnter = 0x1C;
constexpr uint8_t kF1 = 0x3B;
constexpr uint8_t kF2 = 0x3C;
constexpr uint8_t kF3 = 0x3D;
constexpr uint8_t kF4 = 0x3E;
constexpr uint8_t kF5 = 0x3F;
constexpr uint8_t kF6 = 0x40;
constexpr uint8_t kF7 = 0x41;
constexpr uint8_t kF8 = 0x42;
constexpr uint8_t kF9 = 0x43;
constexpr uint8_t kF10 = 0x44;
constexpr uint8_t kHome = 0x47;
constexpr uint8_t kUp = 0x48;
constexpr uint8_t kPgUp = 0x49;
constexpr uint8_t kLeft = 0x4B;
constexpr uint8_t kRight = 0x4D;
constexpr uint8_t kEnd = 0x4F;
constexpr uint8_t kDown = 0x50;
constexpr uint8_t kPgDn = 0x51;
constexpr uint8_t kIns = 0x52;
constexpr uint8_t kDel = 0x53;
constexpr uint8_t kNational = 0x56;  // the 102nd key, where national keyboards put their letters
constexpr uint8_t kCtrlEnd = 0x75;
constexpr uint8_t kKey97 = 0x97;
}  // namespace scan

constexpr uint16_t KeyWord(uint8_t scan, uint8_t ch) {
  return static_cast<uint16_t>(scan << 8 | ch);
}
constexpr uint8_t ScanCode(uint16_t key_word) { return static_cast<uint8_t>(key_word >> 8); }
constexpr uint8_t CharCode(uint16_t key_word) { return static_cast<uint8_t>(key_word); }

constexpr uint16_t kCtrlBreakKey = 0x0000;
constexpr uint16_t kInsKey = KeyWord(scan::kIns, 0);

uint16_t KeyWordOf(NamedKey key);

// The key word of a typed code page 437 character, with the scan code of the
// US keyboard key that types it. Characters beyond ASCII get the scan code of
// the 102nd key (56h), where national keyboards put them; control characters
// other than those of a key (Enter, Tab, Esc, Backspace) give nothing.
std::optional<uint16_t> KeyWordOfChar(uint8_t ch);

// Key names as key scripts write them between < and >; "Lt" is the "<" key.
std::optional<uint16_t> KeyWordOfName(std::string_view name);

}  // namespace pc
