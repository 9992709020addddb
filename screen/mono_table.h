// The attribute a colour attribute becomes on a monochrome display, which
// knows only normal, bright, reverse, hidden and blinking text.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

// The marker attribute of transparent and shadow cells; it keeps its value
// (with or without the blink bit) so the markers survive the mapping.
constexpr uint8_t kMarkerAttr = 0x65;

constexpr uint8_t MonoAttribute(uint8_t attr) {
  if ((attr & 0x7F) == kMarkerAttr) return kMarkerAttr;
  const uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  const bool blink = attr & 0x80;
  if (fg == 0) return bg == 0 ? 0x00 : (blink ? 0xF0 : 0x70);
  if (fg == bg) return 0x00;
  if (fg <= 7) return blink ? 0x87 : 0x07;
  return blink ? 0x8F : 0x0F;
}

constexpr std::array<uint8_t, 256> MakeMonoTable() {
  std::array<uint8_t, 256> table{};
  for (int a = 0; a < 256; ++a) table[a] = MonoAttribute(static_cast<uint8_t>(a));
  return table;
}

inline constexpr std::array<uint8_t, 256> MonoTable = MakeMonoTable();

}  // namespace screen
