// Key words of the PC keyboard as the BIOS queues them: scan code × 256 +
// character. Front ends and key scripts turn whatever they receive into these.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class NamedKey {
  kEsc, kEnter, kTab, kBackTab, kBackspace, kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp,
  kPgDn, kIns, kDel, kCtrlEnd, kCtrlBreak, kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,
};

constexpr uint16_t KeyWord(uint8_t scan, uint8_t ch) {
  return static_cast<uint16_t>(scan << 8 | ch);
}
constexpr uint8_t ScanCode(uint16_t key_word) { return static_cast<uint8_t>(key_word >> 8); }
constexpr uint8_t CharCode(uint16_t key_word) { return static_cast<uint8_t>(key_word); }

constexpr uint16_t kCtrlBreakKey = 0x0000;
constexpr uint16_t kInsKey = 0x5200;

uint16_t KeyWordOf(NamedKey key);

// The key word of a typed code page 437 character, with the scan code of the
// US keyboard key that types it. Characters beyond ASCII get the scan code of
// the 102nd key (56h), where national keyboards put them; control characters
// other than those of a key (Enter, Tab, Esc, Backspace) give nothing.
std::optional<uint16_t> KeyWordOfChar(uint8_t ch);

// Key names as key scripts write them between < and >; "Lt" is the "<" key.
std::optional<uint16_t> KeyWordOfName(std::string_view name);

}  // namespace platform
