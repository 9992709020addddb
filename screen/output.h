// The screen output primitives every screen uses: coloured text straight into
// video memory at the BIOS cursor, cursor moves and shapes, clearing, keys
// through the BIOS, and a few small services (program directory, file test,
// beep). `ScreenSetup` surveys the display once at start-up and sets the
// layer's variables, which the field editor and the image stack rely on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "pc/machine.h"
#include "pc/memory.h"

namespace screen {

// The wait that goes before every video access while the kit's snow_check is
// on: until a horizontal retrace starts (bit 0 of port 3DAh: while it is set,
// then until it is set), so that a CGA shows no snow. ScreenSetup turns the
// check on for a CGA alone, and no machine on Linux reports one (its BIOS data
// say EGA/VGA), so no run waits. The waits stay all the same: they belong to
// the screen primitives as the program has them (the field editor's mode "V"
// is "W" without them), a machine whose BIOS reports a CGA gets them, as
// output_test.cc shows, and while the check is off they cost one test of a
// flag per write.
void AwaitRetrace(pc::Machine& machine);

// Cursor modes of WriteText.
constexpr uint16_t kCursorAfterText = 1;
constexpr uint16_t kCursorNextLine = 2;
constexpr uint16_t kCursorUnmoved = 3;

struct KeyCode {
  uint8_t scan = 0;
  char ch = 0;  // the key's character (0 for function and cursor keys)
};

class Output {
 public:
  explicit Output(pc::Machine& machine) : kit(machine), m_(machine) {}

  // The screen-and-keyboard kit over the machine, which everything on the
  // screen goes through.
  kit::Kit kit;

  // Layer variables.
  char DisplayKind = 'C';
  pc::FarPtr VideoBase{0xB800, 0};
  uint16_t ScreenColumns = 80;
  uint16_t ScreenRows = 25;
  uint8_t SavedCursorStart = 6, SavedCursorEnd = 7;
  uint8_t HiddenCursorStart = 0x20, HiddenCursorEnd = 0x00;
  uint16_t MessageFg = 15, MessageBg = 0;
  uint8_t ShadowAttr = 0x08;
  uint8_t DosMajor = 0, DosMinor = 0;

  void ScreenSetup();
  void WriteText(std::string_view text, uint16_t fg, uint16_t bg, uint16_t mode);
  void MoveCursor(uint16_t column, uint16_t row);
  void MoveCursorAbs(uint16_t column, uint16_t row);
  void ClearScreen();
  void ClearHome();
  void HideCursor() { SetCursorShape(HiddenCursorStart, HiddenCursorEnd); }
  void RestoreCursor() { SetCursorShape(SavedCursorStart, SavedCursorEnd); }
  void SetCursorShape(uint8_t start, uint8_t end);

  // Keys, one way for each purpose. All of them go through the BIOS (INT 16h)
  // and end the program with exit code 255 on Ctrl-Break while the kit's
  // break setting is on; a key word with scan code 0 is never handed out.
  // (Below this layer, the pick lists and the engine error box read through
  // the kit's ReadKeyWord, which keeps the same Ctrl-Break rule.)
  //
  // A command key (menus, questions on row 25): waits, and gives the scan code
  // and character.
  KeyCode ReadKeyCode();
  // "Hit any key" (message boxes, the hand-off without a printer): waits
  // through the key test and takes the key.
  void WaitKey();
  // Long work that Esc may stop (the title screen, the export): looks without
  // waiting; a Ctrl-Break that is waiting ends the program here.
  bool KeyWaiting();
  // The field editor's keys: the whole key word (scan code × 256 + character).
  uint16_t ReadKey();
  char GetDisplayKind() const;
  static std::string Replicate(uint8_t count, char ch) { return std::string(count, ch); }
  std::string ProgramDir() const;
  bool FileExists(std::string_view name) const;
  void SpeakerSweep();

  pc::Machine& machine() { return m_; }

 private:
  // The key-waiting test shared by WaitKey and KeyWaiting.
  bool KeyWaitingTest();
  pc::Machine& m_;
};

}  // namespace screen
