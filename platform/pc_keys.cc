#include "platform/pc_keys.h"

#include <array>
#include <cstring>
#include <utility>

namespace platform {
namespace {

struct NamedEntry {
  std::string_view name;
  NamedKey key;
  uint16_t word;
};

constexpr std::array<NamedEntry, 27> kNamed = {{
    {"Esc", NamedKey::kEsc, 0x011B},         {"Enter", NamedKey::kEnter, 0x1C0D},
    {"Tab", NamedKey::kTab, 0x0F09},         {"BackTab", NamedKey::kBackTab, 0x0F00},
    {"Backspace", NamedKey::kBackspace, 0x0E08}, {"Up", NamedKey::kUp, 0x4800},
    {"Down", NamedKey::kDown, 0x5000},       {"Left", NamedKey::kLeft, 0x4B00},
    {"Right", NamedKey::kRight, 0x4D00},     {"Home", NamedKey::kHome, 0x4700},
    {"End", NamedKey::kEnd, 0x4F00},         {"PgUp", NamedKey::kPgUp, 0x4900},
    {"PgDn", NamedKey::kPgDn, 0x5100},       {"Ins", NamedKey::kIns, 0x5200},
    {"Del", NamedKey::kDel, 0x5300},         {"CtrlEnd", NamedKey::kCtrlEnd, 0x7500},
    {"CtrlBreak", NamedKey::kCtrlBreak, 0x0000}, {"F1", NamedKey::kF1, 0x3B00},
    {"F2", NamedKey::kF2, 0x3C00},           {"F3", NamedKey::kF3, 0x3D00},
    {"F4", NamedKey::kF4, 0x3E00},           {"F5", NamedKey::kF5, 0x3F00},
    {"F6", NamedKey::kF6, 0x4000},           {"F7", NamedKey::kF7, 0x4100},
    {"F8", NamedKey::kF8, 0x4200},           {"F9", NamedKey::kF9, 0x4300},
    {"F10", NamedKey::kF10, 0x4400},
}};

// Scan codes of the US keyboard's character keys, unshifted and shifted rows.
constexpr std::pair<const char*, uint8_t> kKeyRows[] = {
    {"1!", 0x02}, {"2@", 0x03}, {"3#", 0x04}, {"4$", 0x05}, {"5%", 0x06}, {"6^", 0x07},
    {"7&", 0x08}, {"8*", 0x09}, {"9(", 0x0A}, {"0)", 0x0B}, {"-_", 0x0C}, {"=+", 0x0D},
    {"qQ", 0x10}, {"wW", 0x11}, {"eE", 0x12}, {"rR", 0x13}, {"tT", 0x14}, {"yY", 0x15},
    {"uU", 0x16}, {"iI", 0x17}, {"oO", 0x18}, {"pP", 0x19}, {"[{", 0x1A}, {"]}", 0x1B},
    {"aA", 0x1E}, {"sS", 0x1F}, {"dD", 0x20}, {"fF", 0x21}, {"gG", 0x22}, {"hH", 0x23},
    {"jJ", 0x24}, {"kK", 0x25}, {"lL", 0x26}, {";:", 0x27}, {"'\"", 0x28}, {"`~", 0x29},
    {"\\|", 0x2B}, {"zZ", 0x2C}, {"xX", 0x2D}, {"cC", 0x2E}, {"vV", 0x2F}, {"bB", 0x30},
    {"nN", 0x31}, {"mM", 0x32}, {",<", 0x33}, {".>", 0x34}, {"/?", 0x35}, {"  ", 0x39},
};

constexpr uint8_t kNationalKeyScan = 0x56;

}  // namespace

uint16_t KeyWordOf(NamedKey key) {
  for (const auto& e : kNamed)
    if (e.key == key) return e.word;
  return 0;
}

std::optional<uint16_t> KeyWordOfChar(uint8_t ch) {
  switch (ch) {
    case 0x0D: return KeyWordOf(NamedKey::kEnter);
    case 0x09: return KeyWordOf(NamedKey::kTab);
    case 0x1B: return KeyWordOf(NamedKey::kEsc);
    case 0x08: return KeyWordOf(NamedKey::kBackspace);
    default: break;
  }
  if (ch >= 0x80) return KeyWord(kNationalKeyScan, ch);
  for (const auto& [chars, scan] : kKeyRows)
    if (chars[0] == static_cast<char>(ch) || chars[1] == static_cast<char>(ch))
      return KeyWord(scan, ch);
  return std::nullopt;
}

std::optional<uint16_t> KeyWordOfName(std::string_view name) {
  if (name == "Lt") return KeyWordOfChar('<');
  for (const auto& e : kNamed)
    if (e.name == name) return e.word;
  return std::nullopt;
}

}  // namespace platform
