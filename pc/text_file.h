// Text files as the program's run-time library gave them: lines in, lines
// out.
//
// Reading: a line ends at CR LF, at CR, or at LF alone (files made on Linux
// end their lines with LF); a Ctrl-Z ends the input. A read failure ends the
// program with the run-time error halt ("Runtime error N", exit code N)
// unless the caller opens the file itself and checks the result.
//
// Writing: every line ends with CR LF, so written files stay readable by the
// PC program. A written file replaces the old one of its name only when it is
// complete (DosFiles::CreateReplacement): every failure is returned as a DOS
// error number, and the caller, which tells the user, ends the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos_files.h"
#include "text/lines.h"

namespace pc {

class TextReader {
 public:
  explicit TextReader(DosFiles& files) : files_(files) {}
  ~TextReader();

  // 0 when the file is open, else the DOS error; nothing is halted here.
  uint16_t Open(std::string_view name);
  // True when no character is left or the next one is Ctrl-Z.
  bool Eof();
  // The next line without its end, cut to `max` characters (the rest of the
  // line is skipped).
  std::string ReadLine(std::size_t max = 255);
  // The same into `line`, whose room is used again: an import reads a
  // hundred thousand lines.
  void ReadLine(std::string& line, std::size_t max);
  void Close();

 private:
  int Peek();  // next byte, or -1 at the physical end
  void Fill();
  // Where the first LF at or after pos_ lies in the buffer (its size when
  // there is none).
  std::size_t NextLf();
  static constexpr std::size_t kUnknown = SIZE_MAX;
  DosFiles& files_;
  int handle_ = -1;
  std::vector<uint8_t> buffer_;
  std::size_t pos_ = 0;
  std::size_t next_lf_ = kUnknown;
  bool at_end_ = false;
};

class TextWriter {
 public:
  explicit TextWriter(DosFiles& files) : files_(files) {}
  ~TextWriter();

  // Begins the file that is to replace `name`; 0 or the DOS error.
  [[nodiscard]] uint16_t Create(std::string_view name);
  // Adds the line and CR LF; 0 or the DOS error (101: the disk took only
  // part of the lines).
  [[nodiscard]] uint16_t WriteLine(std::string_view line);
  // True when writing a line of `size` characters sends the buffered lines
  // to the file: the one write of them the screen may be presented at.
  bool WriteLineTransfers(std::size_t size) const;
  // Writes what is buffered, commits the file and gives it its name; 0 or
  // the DOS error, and then the old file is there as it was.
  [[nodiscard]] uint16_t Close();
  // The new file thrown away (also when the writer goes without Close).
  void Abandon();

 private:
  uint16_t FlushBuffer();
  DosFiles& files_;
  int handle_ = -1;
  std::string buffer_;
};

}  // namespace pc
