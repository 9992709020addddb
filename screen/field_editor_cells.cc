#include "screen/field_editor_cells.h"

#include "pc/bios.h"
#include "pc/registers.h"
#include "screen/output.h"

namespace screen {

void FieldCells::AwaitRetrace() {
  if (wait_) screen::AwaitRetrace(m_);
}

uint8_t FieldCells::Char(int index) {
  AwaitRetrace();
  return m_.memory.Byte(CellAt(first_ + index));
}

void FieldCells::SetChar(int index, uint8_t ch) {
  AwaitRetrace();
  m_.memory.SetByte(CellAt(first_ + index), ch);
}

uint8_t FieldCells::Attr(int index) {
  AwaitRetrace();
  return m_.memory.Byte(CellAt(first_ + index) + 1);
}

void FieldCells::SetAttr(int index, uint8_t attr) {
  AwaitRetrace();
  m_.memory.SetByte(CellAt(first_ + index) + 1, attr);
}

void FieldCells::Paint(int from, int count, uint8_t attr) {
  for (int i = from; i < from + count; ++i) SetAttr(i, attr);
}

void FieldCells::PlaceCursor(int index) {
  const int cell = first_ + index;
  pc::Registers r;
  r.set_ah(0x02);
  r.set_bh(m_.memory.Byte(pc::bios::kActivePage));
  r.set_dh(static_cast<uint8_t>(cell / width_));
  r.set_dl(static_cast<uint8_t>(cell % width_));
  m_.Int(0x10, r);
}

void FieldCells::WriteAbsolute(int column, int row, std::string_view text) {
  int cell = (row - 1) * width_ + (column - 1);
  for (char c : text) {
    AwaitRetrace();
    m_.memory.SetByte(CellAt(cell++), static_cast<uint8_t>(c));
  }
}

}  // namespace screen
