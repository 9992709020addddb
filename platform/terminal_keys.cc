#include "platform/terminal_keys.h"

#include <array>
#include <utility>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace platform {
namespace {

constexpr std::array<std::pair<std::string_view, NamedKey>, 28> kCursesKeys = {{
    {"KEY_F(1)", NamedKey::kF1},      {"KEY_F(2)", NamedKey::kF2},
    {"KEY_F(3)", NamedKey::kF3},      {"KEY_F(4)", NamedKey::kF4},
    {"KEY_F(5)", NamedKey::kF5},      {"KEY_F(6)", NamedKey::kF6},
    {"KEY_F(7)", NamedKey::kF7},      {"KEY_F(8)", NamedKey::kF8},
    {"KEY_F(9)", NamedKey::kF9},      {"KEY_F(10)", NamedKey::kF10},
    {"KEY_UP", NamedKey::kUp},        {"KEY_DOWN", NamedKey::kDown},
    {"KEY_LEFT", NamedKey::kLeft},    {"KEY_RIGHT", NamedKey::kRight},
    {"KEY_HOME", NamedKey::kHome},    {"KEY_END", NamedKey::kEnd},
    {"KEY_PPAGE", NamedKey::kPgUp},   {"KEY_NPAGE", NamedKey::kPgDn},
    {"KEY_IC", NamedKey::kIns},       {"KEY_DC", NamedKey::kDel},
    {"KEY_BTAB", NamedKey::kBackTab}, {"KEY_BACKSPACE", NamedKey::kBackspace},
    {"KEY_ENTER", NamedKey::kEnter},  {"kEND5", NamedKey::kCtrlEnd},
    {"KEY_A1", NamedKey::kHome},      {"KEY_C1", NamedKey::kEnd},
    {"KEY_A3", NamedKey::kPgUp},      {"KEY_C3", NamedKey::kPgDn},
}};

// Sequences of common terminals that a terminfo entry may not list.
constexpr std::array<std::pair<std::string_view, NamedKey>, 30> kSequences = {{
    {"[A", NamedKey::kUp},         {"[B", NamedKey::kDown},     {"[C", NamedKey::kRight},
    {"[D", NamedKey::kLeft},       {"OA", NamedKey::kUp},       {"OB", NamedKey::kDown},
    {"OC", NamedKey::kRight},      {"OD", NamedKey::kLeft},     {"[H", NamedKey::kHome},
    {"[F", NamedKey::kEnd},        {"OH", NamedKey::kHome},     {"OF", NamedKey::kEnd},
    {"[1~", NamedKey::kHome},      {"[4~", NamedKey::kEnd},     {"[7~", NamedKey::kHome},
    {"[8~", NamedKey::kEnd},       {"[2~", NamedKey::kIns},     {"[3~", NamedKey::kDel},
    {"[5~", NamedKey::kPgUp},      {"[6~", NamedKey::kPgDn},    {"[1;5F", NamedKey::kCtrlEnd},
    {"[4;5~", NamedKey::kCtrlEnd}, {"[8^", NamedKey::kCtrlEnd}, {"[Z", NamedKey::kBackTab},
    {"OP", NamedKey::kF1},         {"OQ", NamedKey::kF2},       {"OR", NamedKey::kF3},
    {"OS", NamedKey::kF4},         {"[15~", NamedKey::kF5},     {"[21~", NamedKey::kF10},
}};

}  // namespace

std::optional<uint16_t> KeyWordOfCursesName(std::string_view name) {
  for (const auto& [n, key] : kCursesKeys)
    if (n == name) return KeyWordOf(key);
  return std::nullopt;
}

std::optional<uint16_t> KeyWordOfEscapeSequence(std::string_view sequence) {
  for (const auto& [s, key] : kSequences)
    if (s == sequence) return KeyWordOf(key);
  // F6-F9 of the VT220 numbering.
  if (sequence == "[17~") return KeyWordOf(NamedKey::kF6);
  if (sequence == "[18~") return KeyWordOf(NamedKey::kF7);
  if (sequence == "[19~") return KeyWordOf(NamedKey::kF8);
  if (sequence == "[20~") return KeyWordOf(NamedKey::kF9);
  return std::nullopt;
}

std::optional<uint16_t> KeyWordOfTyped(char32_t c) {
  switch (c) {
    case 0x03:
      return KeyWordOf(NamedKey::kCtrlBreak);
    case '\r':
    case '\n':
      return KeyWordOf(NamedKey::kEnter);
    case 0x7F:
    case 0x08:
      return KeyWordOf(NamedKey::kBackspace);
    default:
      break;
  }
  if (c < 0x20) return KeyWordOfChar(static_cast<uint8_t>(c));  // Tab, Esc
  const auto code = UnicodeToCp437(c);
  if (!code) return std::nullopt;
  return KeyWordOfChar(*code);
}

}  // namespace platform
