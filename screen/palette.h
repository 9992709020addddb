// The program's colour set: eight colour numbers the screens use, and the six
// attribute bytes the pick list takes, in a monochrome and a colour version.
// A colour pair names the foreground first; the attribute byte is
// background × 16 + (foreground and 15).
#pragma once

#include <array>
#include <cstdint>

namespace screen {

struct Palette {
  uint16_t TextFg, TextBg, InputFg, InputBg, BarFg, BarBg, AddressFg, AddressBg;
  // Body and ordinary entry, frame, title, highlighted entry, then the two
  // attributes for alternate entries.
  std::array<uint8_t, 6> PickColours;
};

constexpr Palette kMonochromePalette{7, 0, 0, 7, 0, 7, 0, 7, {7, 15, 112, 112, 7, 15}};
constexpr Palette kColourPalette{14, 0, 0, 7, 7, 1, 0, 3, {31, 31, 112, 112, 31, 112}};

inline const Palette& PaletteFor(char display_kind) {
  return display_kind == 'M' ? kMonochromePalette : kColourPalette;
}

}  // namespace screen
