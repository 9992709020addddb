// The editor's view of the screen: the cells of one field in video memory,
// reached by template index, plus the absolute status row. A field that runs
// past the right screen edge goes on at column 1 of the next row, and so do
// the cursor moves. Characters and colours are written separately, never as
// one word, and each access waits for a horizontal retrace when asked to (a
// CGA's snow).
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/machine.h"
#include "pc/memory.h"

namespace screen {

class FieldCells {
 public:
  // `first_cell` is the 0-based cell number (row × width + column) of the
  // template's first character.
  FieldCells(pc::Machine& machine, pc::FarPtr video_base, int width, int first_cell,
             bool retrace_wait)
      : m_(machine), base_(video_base), width_(width), first_(first_cell), wait_(retrace_wait) {}

  uint8_t Char(int index);
  void SetChar(int index, uint8_t ch);
  uint8_t Attr(int index);
  void SetAttr(int index, uint8_t attr);
  // Colours `count` cells from template index `from` on.
  void Paint(int from, int count, uint8_t attr);
  // Moves the BIOS cursor of the active page to the cell of template index `index`.
  void PlaceCursor(int index);
  // Writes character bytes only at an absolute position (1-based column and row).
  void WriteAbsolute(int column, int row, std::string_view text);

 private:
  pc::FarPtr CellAt(int cell) const { return base_ + static_cast<uint16_t>(2 * cell); }
  void AwaitRetrace();

  pc::Machine& m_;
  pc::FarPtr base_;
  int width_;
  int first_;
  bool wait_;
};

}  // namespace screen
