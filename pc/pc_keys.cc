#include "pc/pc_keys.h"

#include <array>
#include <cstring>
#include <utility>

namespace pc {
namespace {

struct NamedEntry {
  std::string_view name;
  NamedKey key;
  uint16_t word;
};

constexpr std::array<NamedEntry, 27> kNamed = {{
    {"Esc", NamedKey::kEsc, KeyWord(scan::kEsc, 0x1B)},
    {"Enter", NamedKey::kEnter, KeyWord(scan::kEnter, 0x0D)},
    {"Tab", NamedKey::kTab, KeyWord(scan::kTab, 0x09)},
    {"BackTab", NamedKey::kBackTab, KeyWord(scan::kTab, 0)},
    {"Backspace", NamedKey::kBackspace, KeyWord(scan::kBackspace, 0x08)},
    {"Up", NamedKey::kUp, KeyWord(scan::kUp, 0)},
    {"Down", NamedKey::kDown, KeyWord(scan::kDown, 0)},
    {"Left", NamedKey::kLeft, KeyWord(scan::kLeft, 0)},
    {"Right", NamedKey::kRight, KeyWord(scan::kRight, 0)},
    {"Home", NamedKey::kHome, KeyWord(scan::kHome, 0)},
    {"End", NamedKey::kEnd, KeyWord(scan::kEnd, 0)},
    {"PgUp", NamedKey::kPgUp, KeyWord(scan::kPgUp, 0)},
    {"PgDn", NamedKey::kPgDn, KeyWord(scan::kPgDn, 0)},
    {"Ins", NamedKey::kIns, kInsKey},
    {"Del", NamedKey::kDel, KeyWord(scan::kDel, 0)},
    {"CtrlEnd", NamedKey::kCtrlEnd, KeyWord(scan::kCtrlEnd, 0)},
    {"CtrlBreak", NamedKey::kCtrlBreak, kCtrlBreakKey},
    {"F1", NamedKey::kF1, KeyWord(scan::kF1, 0)},
    {"F2", NamedKey::kF2, KeyWord(scan::kF2, 0)},
    {"F3", NamedKey::kF3, KeyWord(scan::kF3, 0)},
    {"F4", NamedKey::kF4, KeyWord(scan::kF4, 0)},
    {"F5", NamedKey::kF5, KeyWord(scan::kF5, 0)},
    {"F6", NamedKey::kF6, KeyWord(scan::kF6, 0)},
    {"F7", NamedKey::kF7, KeyWord(scan::kF7, 0)},
    {"F8", NamedKey::kF8, KeyWord(scan::kF8, 0)},
    {"F9", NamedKey::kF9, KeyWord(scan::kF9, 0)},
    {"F10", NamedKey::kF10, KeyWord(scan::kF10, 0)},
}};

// Scan codes of the US keyboard's character keys, unshifted and shifted rows.
constexpr std::pair<const char*, uint8_t> kKeyRows[] = {
    {"1!", 0x02},  {"2@", 0x03}, {"3#", 0x04}, {"4$", 0x05}, {"5%", 0x06},  {"6^", 0x07},
    {"7&", 0x08},  {"8*", 0x09}, {"9(", 0x0A}, {"0)", 0x0B}, {"-_", 0x0C},  {"=+", 0x0D},
    {"qQ", 0x10},  {"wW", 0x11}, {"eE", 0x12}, {"rR", 0x13}, {"tT", 0x14},  {"yY", 0x15},
    {"uU", 0x16},  {"iI", 0x17}, {"oO", 0x18}, {"pP", 0x19}, {"[{", 0x1A},  {"]}", 0x1B},
    {"aA", 0x1E},  {"sS", 0x1F}, {"dD", 0x20}, {"fF", 0x21}, {"gG", 0x22},  {"hH", 0x23},
    {"jJ", 0x24},  {"kK", 0x25}, {"lL", 0x26}, {";:", 0x27}, {"'\"", 0x28}, {"`~", 0x29},
    {"\\|", 0x2B}, {"zZ", 0x2C}, {"xX", 0x2D}, {"cC", 0x2E}, {"vV", 0x2F},  {"bB", 0x30},
    {"nN", 0x31},  {"mM", 0x32}, {",<", 0x33}, {".>", 0x34}, {"/?", 0x35},  {"  ", 0x39},
};

}  // namespace

uint16_t KeyWordOf(NamedKey key) {
  for (const auto& e : kNamed)
    if (e.key == key) return e.word;
  return 0;
}

std::optional<uint16_t> KeyWordOfChar(uint8_t ch) {
  switch (ch) {
    case 0x0D:
      return KeyWordOf(NamedKey::kEnter);
    case 0x09:
      return KeyWordOf(NamedKey::kTab);
    case 0x1B:
      return KeyWordOf(NamedKey::kEsc);
    case 0x08:
      return KeyWordOf(NamedKey::kBackspace);
    default:
      break;
  }
  if (ch >= 0x80) return KeyWord(scan::kNational, ch);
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

}  // namespace pc
