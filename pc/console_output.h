// What a child program writes, put on the emulated screen the way DOS put a
// program's console output there: character by character through the video
// BIOS's teletype output, at the cursor, scrolling the screen at its bottom.
//
// The child is a Linux program, so its bytes are UTF-8 text with lines ended
// by LF: characters become their code page 437 codes ("?" when the code page
// lacks them), LF is written as CR LF as a terminal does, and a tab moves to
// the next multiple of eight columns as DOS's console did. A character split
// between two writes is put together first.
//
// Given an area of the screen, the output stays inside it instead: the area
// is blanked (in the colours of its top left cell) when the first character
// comes, lines wrap at its right edge, and it scrolls within itself, so that
// what the child says is readable where it is put and draws over nothing
// around it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/memory.h"

namespace pc {

class Machine;

// Corners of a screen area, columns and rows counted from 1, both included.
struct ConsoleArea {
  int left = 1, top = 1, right = 80, bottom = 25;
};

class ConsoleOutput {
 public:
  explicit ConsoleOutput(Machine& machine, std::optional<ConsoleArea> area = std::nullopt)
      : m_(machine), area_(area) {}

  void Write(std::string_view bytes);
  // Writes what is left of an unfinished character (as "?").
  void Flush();
  // Whether anything at all was written.
  bool Wrote() const { return wrote_; }

 private:
  void Put(char32_t c);
  void Teletype(uint8_t code);
  // The same within the area.
  void PutInArea(uint8_t code);
  void NextRowInArea();
  void SetCursor(int col, int row);     // 1-based
  FarPtr Cell(int col, int row) const;  // 1-based, on the active page

  Machine& m_;
  std::optional<ConsoleArea> area_;
  int col_ = 0, row_ = 0;         // the cursor in the area, 1-based, once it is in use
  bool newline_pending_ = false;  // a line end not yet acted on
  std::string pending_;           // the start of a character whose other bytes are still to come
  bool wrote_ = false;
};

}  // namespace pc
