// Frames of boxes: code page 437's box-drawing characters by name, and the one
// routine every framed box on the screen is drawn with.
#pragma once

#include <cstdint>

namespace kit {

namespace glyph {
constexpr uint8_t kDoubleTopLeft = 0xC9, kDoubleTopRight = 0xBB;
constexpr uint8_t kDoubleBottomLeft = 0xC8, kDoubleBottomRight = 0xBC;
constexpr uint8_t kDoubleHorizontal = 0xCD, kDoubleVertical = 0xBA;
constexpr uint8_t kSingleTopLeft = 0xDA, kSingleTopRight = 0xBF;
constexpr uint8_t kSingleBottomLeft = 0xC0, kSingleBottomRight = 0xD9;
constexpr uint8_t kSingleHorizontal = 0xC4, kSingleVertical = 0xB3;
}  // namespace glyph

struct FrameChars {
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr FrameChars kDoubleFrame{glyph::kDoubleTopLeft,    glyph::kDoubleTopRight,
                                  glyph::kDoubleBottomLeft, glyph::kDoubleBottomRight,
                                  glyph::kDoubleHorizontal, glyph::kDoubleVertical};
constexpr FrameChars kSingleFrame{glyph::kSingleTopLeft,    glyph::kSingleTopRight,
                                  glyph::kSingleBottomLeft, glyph::kSingleBottomRight,
                                  glyph::kSingleHorizontal, glyph::kSingleVertical};

// A rectangle of cells, 1-based and inclusive.
struct FrameRect {
  int left, top, right, bottom;
};

// The character of cell (col, row) of a framed rectangle: a frame character
// on its border, a blank inside.
constexpr uint8_t FrameCharAt(const FrameChars& f, const FrameRect& r, int col, int row) {
  const bool top = row == r.top, bottom = row == r.bottom;
  const bool left = col == r.left, right = col == r.right;
  if (top || bottom) {
    if (left) return top ? f.top_left : f.bottom_left;
    if (right) return top ? f.top_right : f.bottom_right;
    return f.horizontal;
  }
  return left || right ? f.vertical : ' ';
}

// Calls put(col, row, ch) for every border cell of the rectangle, row by row.
template <typename Put>
void DrawFrame(const FrameChars& f, const FrameRect& r, Put&& put) {
  for (int row = r.top; row <= r.bottom; ++row) {
    const bool edge_row = row == r.top || row == r.bottom;
    for (int col = r.left; col <= r.right; ++col) {
      if (edge_row || col == r.left || col == r.right) put(col, row, FrameCharAt(f, r, col, row));
    }
  }
}

}  // namespace kit
