#include "kit/kit.h"

#include "pc/bios.h"
#include "pc/halt.h"
#include "pc/machine.h"
#include "pc/pc_keys.h"

namespace kit {

void Kit::Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > 80 || y2 > 25 || x1 > x2 || y1 > y2) return;
  win_left = static_cast<uint8_t>(x1 - 1);
  win_top = static_cast<uint8_t>(y1 - 1);
  win_right = static_cast<uint8_t>(x2 - 1);
  win_bottom = static_cast<uint8_t>(y2 - 1);
  GotoXY(1, 1);
}

void Kit::SetCursor(int col, int row) {
  pc::Registers r;
  r.set_ah(0x02);
  r.set_bh(0);
  r.set_dh(static_cast<uint8_t>(row));
  r.set_dl(static_cast<uint8_t>(col));
  m_.Int(0x10, r);
}

void Kit::CursorPos(int& col, int& row) const {
  col = m_.memory.Byte(pc::bios::kCursorPositions);
  row = m_.memory.Byte(pc::bios::kCursorPositions + 1);
}

void Kit::GotoXY(int x, int y) {
  const int col = x - 1 + win_left, row = y - 1 + win_top;
  if (x < 1 || y < 1 || col > win_right || row > win_bottom) return;
  SetCursor(col, row);
}

int Kit::WhereX() const {
  int col, row;
  CursorPos(col, row);
  return col - win_left + 1;
}

int Kit::WhereY() const {
  int col, row;
  CursorPos(col, row);
  return row - win_top + 1;
}

void Kit::ScrollUp(uint8_t lines) {
  pc::Registers r;
  r.set_ah(0x06);
  r.set_al(lines);
  r.set_bh(text_attr);
  r.set_ch(win_top);
  r.set_cl(win_left);
  r.set_dh(win_bottom);
  r.set_dl(win_right);
  m_.Int(0x10, r);
}

void Kit::ClrScr() {
  ScrollUp(0);
  GotoXY(1, 1);
}

void Kit::ClrEol() {
  int col, row;
  CursorPos(col, row);
  const pc::FarPtr base = m_.VideoSegmentStart();
  for (int c = col; c <= win_right; ++c)
    m_.memory.SetWord(base + static_cast<uint16_t>(2 * (row * 80 + c)),
                      pc::bios::CellWord(' ', text_attr));
}

void Kit::Write(std::string_view text) {
  int col, row;
  CursorPos(col, row);
  const pc::FarPtr base = m_.VideoSegmentStart();
  auto new_line = [&] {
    col = win_left;
    if (row < win_bottom)
      ++row;
    else
      ScrollUp(1);
  };
  for (char ch : text) {
    switch (ch) {
      case '\r':
        col = win_left;
        break;
      case '\n':
        new_line();
        break;
      case '\a':
        Sound(800), Delay(100), NoSound();
        break;
      default:
        m_.memory.SetWord(base + static_cast<uint16_t>(2 * (row * 80 + col)),
                          pc::bios::CellWord(static_cast<uint8_t>(ch), text_attr));
        if (++col > win_right) new_line();
    }
  }
  SetCursor(col, row);
}

void Kit::Delay(uint32_t ms) {
  m_.front_end.Present();
  m_.clock.SleepMs(ms);
}

void Kit::Sound(uint32_t /*hz*/) {
  // A terminal has one sound: the bell, rung when the speaker starts.
  if (!sounding_) m_.front_end.Bell();
  sounding_ = true;
}

void Kit::NoSound() { sounding_ = false; }

bool Kit::KeyPressed() {
  pc::Registers r;
  r.set_ah(0x01);
  m_.Int(0x16, r);
  return !r.zero();
}

uint16_t Kit::ReadKeyWord() {
  pc::Registers r;
  r.set_ah(0x00);
  m_.Int(0x16, r);
  if (r.ax == pc::kCtrlBreakKey && break_halts) pc::Halt(255);
  return r.ax;
}

}  // namespace kit
