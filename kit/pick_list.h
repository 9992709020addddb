// The kit's pick list: a framed window over a list of item texts, laid out in
// one or more columns and scrolling by rows, with a highlight the user moves
// by the arrow keys, PgUp, PgDn, Home and End, or by typing the first letter
// of an entry (the next entry after the highlight that begins with it,
// compared in capitals, wrapping round). Enter or Esc closes the list; either
// way the result is the highlighted entry. The list draws straight into video
// memory and puts back the cells, the cursor shape and the cursor position it
// found there.
//
// Entries are laid out row by row: with two columns entry 1 stands left of
// entry 2, entry 3 below entry 1. An entry's cell is the inner width divided
// by the number of columns; a text longer than its cell is cut and ends in
// "~", and its whole text then shows in the bottom border while it is
// highlighted.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit {

class Kit;

// Attribute bytes in the order the list takes them.
using PickColours = std::array<uint8_t, 6>;
constexpr std::size_t kPickBody = 0;  // the inside and ordinary entries
constexpr std::size_t kPickFrame = 1;
constexpr std::size_t kPickTitle = 2;
constexpr std::size_t kPickHighlight = 3;
constexpr std::size_t kPickAlternate = 4;  // entries marked as alternate
constexpr std::size_t kPickAlternateHighlight = 5;

struct PickListLayout {
  // The frame's corners, 1-based absolute screen positions.
  int left = 1, top = 1, right = 80, bottom = 25;
  int columns = 1;
  std::string title;  // code page 437, centred in the top border
  PickColours colours{0x07, 0x07, 0x70, 0x70, 0x07, 0x70};
  bool letter_search = true;
};

struct PickResult {
  int choice = 0;    // 1-based number of the highlighted entry; 0 for an empty list
  uint16_t key = 0;  // the key word that closed the list (Enter or Esc)
};

// Items are code page 437 texts. `initial` is the 1-based entry highlighted
// first (brought into 1..count). `alternate`, when given, marks the entries
// drawn in the alternate colours.
PickResult PickList(Kit& kit, std::span<const std::string> items, const PickListLayout& layout,
                    int initial, const std::vector<bool>& alternate = {});

}  // namespace kit
