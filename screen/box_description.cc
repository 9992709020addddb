#include "screen/box_description.h"

namespace screen {

std::vector<uint8_t> BoxCells(const BoxDescription& box) {
  const int columns = box.right - box.left + 1, rows = box.bottom - box.top + 1;
  std::vector<uint8_t> cells(2 * columns * rows);
  auto put = [&](int col, int row, uint8_t ch) {
    if (col < box.left || col > box.right || row < box.top || row > box.bottom) return;
    cells[2 * ((row - box.top) * columns + (col - box.left))] = ch;
  };
  auto put_text = [&](int col, int row, std::string_view text) {
    for (char ch : text) put(col++, row, static_cast<uint8_t>(ch));
  };

  const kit::FrameChars& f =
      box.frame == FrameLines::kDouble ? kit::kDoubleFrame : kit::kSingleFrame;
  const kit::FrameRect rect{box.left, box.top, box.right, box.bottom};
  for (int row = box.top; row <= box.bottom; ++row)
    for (int col = box.left; col <= box.right; ++col) {
      put(col, row, kit::FrameCharAt(f, rect, col, row));
      cells[2 * ((row - box.top) * columns + (col - box.left)) + 1] = box.attr;
    }
  put_text(box.title_column, box.top, box.title);
  for (const BoxText& t : box.texts) put_text(t.column, t.row, t.text);
  if (box.bar.row != 0)
    for (int col = box.bar.first; col <= box.bar.last; ++col) {
      if (col < box.left || col > box.right || box.bar.row < box.top || box.bar.row > box.bottom)
        continue;
      cells[2 * ((box.bar.row - box.top) * columns + (col - box.left)) + 1] = kBarAttr;
    }
  return cells;
}

}  // namespace screen
