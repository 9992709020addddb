// UTF-8 text into code page 437, the character set of VELMDB's records: the
// one conversion of the whole program (imports, vCards, typed keys, names
// shown on the screen).
// Characters code page 437 has stay (é stays é); a Latin letter it lacks
// becomes its plain letter (ł, ő and Ø become l, o and O), typographic
// quotes, dashes and spaces their plain forms; anything else (other
// scripts, symbols) becomes "?". Control characters (line ends inside a
// value) become blanks.
#pragma once

#include <string>
#include <string_view>

namespace text {

struct Transliterated {
  std::string text;  // code page 437
  int replaced = 0;  // characters written as "?"
};

Transliterated ToCp437(std::string_view utf8);

// One character, as ToCp437 writes it: one code, or several for a ligature
// ("oe" for œ), or "?" when nothing comes near.
std::string NearestCp437(char32_t c);

}  // namespace text
