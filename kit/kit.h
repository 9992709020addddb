// The screen-and-keyboard kit the program was written with: a text window
// and text attribute, console-style writing inside the window, cursor moves,
// millisecond delays, the speaker, key reading and testing, and the
// Ctrl-Break setting. Everything goes through the emulated BIOS and the one
// clock, so it behaves the same on the terminal and headless.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {
class Machine;
}

namespace kit {

class Kit {
 public:
  explicit Kit(pc::Machine& machine) : m_(machine) {}

  pc::Machine& machine() const { return m_; }

  // The current text window, 0-based inclusive corners (absolute).
  uint8_t win_left = 0, win_top = 0, win_right = 79, win_bottom = 24;
  uint8_t text_attr = 0x07;
  // Ctrl-Break (key word 0000h) read from the keyboard ends the program with
  // exit code 255 while this is on.
  bool break_halts = true;
  // Wait for the horizontal retrace around video accesses (a CGA's snow).
  // The screen survey turns it on for a CGA alone (screen/output.h).
  bool snow_check = false;

  // Window from 1-based corners; ignored when they do not fit the screen.
  void Window(int x1, int y1, int x2, int y2);
  void FullWindow() { Window(1, 1, 80, 25); }
  // Window-relative, 1-based; ignored when outside the window.
  void GotoXY(int x, int y);
  int WhereX() const;  // window-relative, 1-based
  int WhereY() const;
  void ClrScr();  // the window in text_attr, cursor to its top left
  // Scrolls the window up `lines` lines through the video BIOS, blanking the
  // bottom in text_attr; 0 blanks the whole window.
  void ScrollUp(uint8_t lines);
  void ClrEol();  // from the cursor to the window's right edge
  // Writes text at the cursor in text_attr, wrapping at the window's right
  // edge and scrolling it at the bottom; CR and LF move the cursor.
  void Write(std::string_view text);
  void TextColor(uint8_t fg) { text_attr = static_cast<uint8_t>((text_attr & 0x70) | (fg & 0x8F)); }
  void TextBackground(uint8_t bg) {
    text_attr = static_cast<uint8_t>((text_attr & 0x8F) | ((bg & 7) << 4));
  }

  // Presents the screen, then waits `ms` milliseconds on the machine's clock.
  void Delay(uint32_t ms);
  void Sound(uint32_t hz);
  void NoSound();

  // A key is waiting (through INT 16h function 01h).
  bool KeyPressed();
  // The next key word (INT 16h function 00h); Ctrl-Break halts while
  // break_halts is on.
  uint16_t ReadKeyWord();

 private:
  void SetCursor(int col, int row);  // absolute, 0-based
  void CursorPos(int& col, int& row) const;
  pc::Machine& m_;
  bool sounding_ = false;
};

}  // namespace kit
