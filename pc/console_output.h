// What a child program writes, put on the emulated screen the way DOS put a
// program's console output there: character by character through the video
// BIOS's teletype output, at the cursor, scrolling the screen at its bottom.
//
// The child is a Linux program, so its bytes are UTF-8 text with lines ended
// by LF: characters become their code page 437 codes ("?" when the code page
// lacks them), LF is written as CR LF as a terminal does, and a tab moves to
// the next multiple of eight columns as DOS's console did. A character split
// between two writes is put together first.
#pragma once

#include <string>
#include <string_view>

namespace pc {

class Machine;

class ConsoleOutput {
 public:
  explicit ConsoleOutput(Machine& machine) : m_(machine) {}

  void Write(std::string_view bytes);
  // Writes what is left of an unfinished character (as "?").
  void Flush();
  // Whether anything at all was written.
  bool Wrote() const { return wrote_; }

 private:
  void Put(char32_t c);
  void Teletype(uint8_t code);

  Machine& m_;
  std::string pending_;  // the start of a character whose other bytes are still to come
  bool wrote_ = false;
};

}  // namespace pc
