// A readable description of a stored box: its rectangle, frame, colours,
// title, texts and highlighted bar, turned into plain cells at start-up.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "kit/frame.h"

namespace screen {

enum class FrameLines { kDouble, kSingle };

// Black on light grey: the bar behind "Hit any key" and the tag's input cell.
constexpr uint8_t kBarAttr = 0x70;

// Positions are absolute screen columns and rows, 1-based.
struct BoxText {
  uint8_t column = 0, row = 0;
  std::string_view text;  // code page 437
};

struct BoxBar {
  uint8_t row = 0;  // 0: the box has no bar
  uint8_t first = 0, last = 0;
};

struct BoxDescription {
  std::string_view name;  // at most 12 characters
  uint8_t left = 1, top = 1, right = 1, bottom = 1;
  FrameLines frame = FrameLines::kDouble;
  uint8_t attr = 0x0E;     // frame, texts and blanks
  std::string_view title;  // written into the top frame line
  uint8_t title_column = 0;
  std::span<const BoxText> texts;
  BoxBar bar;
};

// The box's plain cells (character, attribute), row by row.
std::vector<uint8_t> BoxCells(const BoxDescription& box);

}  // namespace screen
