#include "frontends/terminal_keys.h"

#include <array>
#include <utility>

#include "pc/pc_keys.h"
#include "text/cp437.h"
#include "text/transliterate.h"

namespace frontends {
namespace {

constexpr std::array<std::pair<std::string_view, pc::NamedKey>, 28> kCursesKeys = {{
    {"KEY_F(1)", pc::NamedKey::kF1},      {"KEY_F(2)", pc::NamedKey::kF2},
    {"KEY_F(3)", pc::NamedKey::kF3},      {"KEY_F(4)", pc::NamedKey::kF4},
    {"KEY_F(5)", pc::NamedKey::kF5},      {"KEY_F(6)", pc::NamedKey::kF6},
    {"KEY_F(7)", pc::NamedKey::kF7},      {"KEY_F(8)", pc::NamedKey::kF8},
    {"KEY_F(9)", pc::NamedKey::kF9},      {"KEY_F(10)", pc::NamedKey::kF10},
    {"KEY_UP", pc::NamedKey::kUp},        {"KEY_DOWN", pc::NamedKey::kDown},
    {"KEY_LEFT", pc::NamedKey::kLeft},    {"KEY_RIGHT", pc::NamedKey::kRight},
    {"KEY_HOME", pc::NamedKey::kHome},    {"KEY_END", pc::NamedKey::kEnd},
    {"KEY_PPAGE", pc::NamedKey::kPgUp},   {"KEY_NPAGE", pc::NamedKey::kPgDn},
    {"KEY_IC", pc::NamedKey::kIns},       {"KEY_DC", pc::NamedKey::kDel},
    {"KEY_BTAB", pc::NamedKey::kBackTab}, {"KEY_BACKSPACE", pc::NamedKey::kBackspace},
    {"KEY_ENTER", pc::NamedKey::kEnter},  {"kEND5", pc::NamedKey::kCtrlEnd},
    {"KEY_A1", pc::NamedKey::kHome},      {"KEY_C1", pc::NamedKey::kEnd},
    {"KEY_A3", pc::NamedKey::kPgUp},      {"KEY_C3", pc::NamedKey::kPgDn},
}};

// Sequences of common terminals that a terminfo entry may not list.
constexpr std::array<std::pair<std::string_view, pc::NamedKey>, 30> kSequences = {{
    {"[A", pc::NamedKey::kUp},         {"[B", pc::NamedKey::kDown},
    {"[C", pc::NamedKey::kRight},      {"[D", pc::NamedKey::kLeft},
    {"OA", pc::NamedKey::kUp},         {"OB", pc::NamedKey::kDown},
    {"OC", pc::NamedKey::kRight},      {"OD", pc::NamedKey::kLeft},
    {"[H", pc::NamedKey::kHome},       {"[F", pc::NamedKey::kEnd},
    {"OH", pc::NamedKey::kHome},       {"OF", pc::NamedKey::kEnd},
    {"[1~", pc::NamedKey::kHome},      {"[4~", pc::NamedKey::kEnd},
    {"[7~", pc::NamedKey::kHome},      {"[8~", pc::NamedKey::kEnd},
    {"[2~", pc::NamedKey::kIns},       {"[3~", pc::NamedKey::kDel},
    {"[5~", pc::NamedKey::kPgUp},      {"[6~", pc::NamedKey::kPgDn},
    {"[1;5F", pc::NamedKey::kCtrlEnd}, {"[4;5~", pc::NamedKey::kCtrlEnd},
    {"[8^", pc::NamedKey::kCtrlEnd},   {"[Z", pc::NamedKey::kBackTab},
    {"OP", pc::NamedKey::kF1},         {"OQ", pc::NamedKey::kF2},
    {"OR", pc::NamedKey::kF3},         {"OS", pc::NamedKey::kF4},
    {"[15~", pc::NamedKey::kF5},       {"[21~", pc::NamedKey::kF10},
}};

}  // namespace

std::optional<uint16_t> KeyWordOfCursesName(std::string_view name) {
  for (const auto& [n, key] : kCursesKeys)
    if (n == name) return pc::KeyWordOf(key);
  return std::nullopt;
}

std::optional<uint16_t> KeyWordOfEscapeSequence(std::string_view sequence) {
  for (const auto& [s, key] : kSequences)
    if (s == sequence) return pc::KeyWordOf(key);
  // F6-F9 of the VT220 numbering.
  if (sequence == "[17~") return pc::KeyWordOf(pc::NamedKey::kF6);
  if (sequence == "[18~") return pc::KeyWordOf(pc::NamedKey::kF7);
  if (sequence == "[19~") return pc::KeyWordOf(pc::NamedKey::kF8);
  if (sequence == "[20~") return pc::KeyWordOf(pc::NamedKey::kF9);
  return std::nullopt;
}

std::optional<uint16_t> KeyWordOfTyped(char32_t c) {
  switch (c) {
    case 0x03:
      return pc::KeyWordOf(pc::NamedKey::kCtrlBreak);
    case '\r':
    case '\n':
      return pc::KeyWordOf(pc::NamedKey::kEnter);
    case 0x7F:
    case 0x08:
      return pc::KeyWordOf(pc::NamedKey::kBackspace);
    default:
      break;
  }
  if (c < 0x20) return pc::KeyWordOfChar(static_cast<uint8_t>(c));  // Tab, Esc
  // A letter code page 437 lacks is typed as its nearest one (ł as l, € as
  // E), never dropped: a name typed on a modern keyboard keeps its letters.
  return pc::KeyWordOfChar(static_cast<uint8_t>(text::NearestCp437(c).front()));
}

}  // namespace frontends
