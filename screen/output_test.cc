#include "screen/output.h"

#include <gtest/gtest.h>

#include "frontends/headless_rig.h"
#include "pc/bios.h"
#include "pc/halt.h"

namespace screen {
namespace {

using frontends::HeadlessRig;

struct Rig : HeadlessRig {
  explicit Rig(const std::string& keys = "") : HeadlessRig(keys) { out.ScreenSetup(); }
  Output out{machine};
};

TEST(ScreenOutput, SetupSurveysTheEmulatedBios) {
  Rig rig;
  EXPECT_EQ(rig.out.DisplayKind, 'C');
  EXPECT_EQ(rig.out.VideoBase, (pc::FarPtr{0xB800, 0}));
  EXPECT_EQ(rig.out.ScreenColumns, 80);
  EXPECT_EQ(rig.out.ScreenRows, 25);
  EXPECT_FALSE(rig.out.kit.snow_check);  // no CGA on this PC
  EXPECT_EQ(rig.out.SavedCursorStart, 6);
  EXPECT_FALSE(rig.screen.CursorHidden());  // the survey put the shape back

  HeadlessRig mono("", true);
  Output m(mono.machine);
  m.ScreenSetup();
  EXPECT_EQ(m.DisplayKind, 'M');
  EXPECT_EQ(m.VideoBase.segment, 0xB000);
}

TEST(ScreenOutput, OnlyACgaTurnsTheSnowCheckOnAndItChangesNoCell) {
  struct Case {
    const char* what;
    uint8_t ega_info;  // the BIOS's EGA information byte
    bool mono;         // the equipment word reports a monochrome adapter
    bool snow_check;
  };
  const Case cases[] = {
      {"an active EGA or VGA, as on every machine here", 0x60, false, false},
      {"a monochrome EGA", 0x62, true, false},
      {"no EGA and colour equipment: a CGA", 0x00, false, true},
      {"no EGA and monochrome equipment", 0x00, true, false},
      {"an inactive EGA beside a controller that answers: a CGA", 0x68, false, true},
  };
  // Wraps at the right edge of the screen and of a window, scrolls both.
  const auto write = [](Output& out) {
    out.MoveCursorAbs(75, 25);
    out.WriteText("0123456789", 14, 1, kCursorAfterText);
    out.kit.Window(11, 3, 14, 4);
    out.MoveCursor(1, 2);
    out.WriteText("abcdef", 7, 0, kCursorNextLine);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessRig rig("", c.mono), plain("", c.mono);
    rig.machine.memory.SetByte(pc::bios::kEgaInfo, c.ega_info);
    Output out(rig.machine), plain_out(plain.machine);
    out.ScreenSetup();
    plain_out.ScreenSetup();
    EXPECT_EQ(out.kit.snow_check, c.snow_check);
    EXPECT_FALSE(plain_out.kit.snow_check);
    write(out);
    write(plain_out);
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(rig.screen.RowText(row), plain.screen.RowText(row)) << row;
      for (int col = 1; col <= 80; ++col)
        ASSERT_EQ(rig.screen.CellAt(col, row).attr, plain.screen.CellAt(col, row).attr)
            << col << ", " << row;
    }
    EXPECT_EQ(rig.screen.CursorCol(), plain.screen.CursorCol());
    EXPECT_EQ(rig.screen.CursorRow(), plain.screen.CursorRow());
  }
}

TEST(ScreenOutput, ScreenRowsFollowsTheBiosByteWithinLimits) {
  const std::pair<uint8_t, uint16_t> cases[] = {{24, 25}, {42, 43}, {49, 50}, {11, 25},
                                                {12, 13}, {60, 25}, {0, 25}};
  for (auto [byte, rows] : cases) {
    HeadlessRig rig;
    rig.machine.memory.SetByte(pc::bios::kRowsMinusOne, byte);
    Output out(rig.machine);
    out.ScreenSetup();
    EXPECT_EQ(out.ScreenRows, rows) << int(byte);
  }
}

TEST(ScreenOutput, WriteTextWrapsAtTheWindowEdgeAndScrollsAtTheBottom) {
  Rig rig;
  rig.out.MoveCursorAbs(75, 10);
  rig.out.WriteText("0123456789", 14, 1, kCursorAfterText);
  EXPECT_EQ(rig.screen.RowText(10).substr(74), "012345");
  EXPECT_EQ(rig.screen.RowText(11).substr(0, 4), "6789");
  EXPECT_EQ(rig.screen.CellAt(75, 10).attr, 0x1E);
  EXPECT_EQ(rig.screen.CursorCol(), 5);
  EXPECT_EQ(rig.screen.CursorRow(), 11);

  // On the last row the screen scrolls up one line first.
  rig.out.MoveCursorAbs(1, 1);
  rig.out.WriteText("top", 7, 0, kCursorUnmoved);
  rig.out.MoveCursorAbs(75, 25);
  rig.out.WriteText("0123456789", 7, 0, kCursorAfterText);
  EXPECT_EQ(rig.screen.RowText(24).substr(74), "012345");
  EXPECT_EQ(rig.screen.RowText(25).substr(0, 4), "6789");
  EXPECT_EQ(rig.screen.RowText(9).substr(74), "012345");  // row 10 moved up
  EXPECT_NE(rig.screen.RowText(1).substr(0, 3), "top");
}

TEST(ScreenOutput, CursorModes) {
  struct Case {
    uint16_t mode;
    int col, row;
  } cases[] = {
      {kCursorAfterText, 13, 5}, {kCursorNextLine, 1, 6}, {kCursorUnmoved, 10, 5}, {7, 1, 6}};
  for (const auto& c : cases) {
    Rig rig;
    rig.out.MoveCursorAbs(10, 5);
    rig.out.WriteText("abc", 7, 0, c.mode);
    EXPECT_EQ(rig.screen.CursorCol(), c.col) << c.mode;
    EXPECT_EQ(rig.screen.CursorRow(), c.row) << c.mode;
  }
  Rig empty;
  empty.out.MoveCursorAbs(10, 5);
  empty.out.WriteText("", 7, 0, kCursorNextLine);  // only the cursor step
  EXPECT_EQ(empty.screen.CursorRow(), 6);
  EXPECT_EQ(empty.screen.RowText(5).substr(9, 3), "   ");
}

TEST(ScreenOutput, WriteTextStaysInsideASmallWindow) {
  Rig rig;
  rig.out.kit.Window(11, 3, 14, 4);
  rig.out.MoveCursor(1, 2);
  rig.out.WriteText("abcdef", 7, 0, kCursorAfterText);
  // "abcd" on the window's bottom row, then the window scrolled and "ef" followed.
  EXPECT_EQ(rig.screen.RowText(3).substr(10, 4), "abcd");
  EXPECT_EQ(rig.screen.RowText(4).substr(10, 4), "ef  ");
  EXPECT_EQ(rig.screen.RowText(4).substr(14, 1), " ");
}

TEST(ScreenOutput, MoveCursorIsWindowRelativeAndIgnoresPlacesOutsideIt) {
  Rig rig;
  rig.out.MoveCursor(0, 0);
  EXPECT_EQ(rig.screen.CursorCol(), 1);
  EXPECT_EQ(rig.screen.CursorRow(), 1);
  rig.out.MoveCursor(81, 1);
  EXPECT_EQ(rig.screen.CursorCol(), 1);
  rig.out.MoveCursor(80, 25);
  EXPECT_EQ(rig.screen.CursorCol(), 80);
  rig.out.kit.Window(20, 10, 40, 12);
  rig.out.MoveCursor(2, 3);
  EXPECT_EQ(rig.screen.CursorCol(), 21);
  EXPECT_EQ(rig.screen.CursorRow(), 12);
  rig.out.MoveCursor(2, 4);  // below the window
  EXPECT_EQ(rig.screen.CursorRow(), 12);
}

TEST(ScreenOutput, ClearScreenBlanksEverythingButKeepsWindowAndCursor) {
  Rig rig;
  rig.out.WriteText("xyz", 7, 0, kCursorAfterText);
  rig.out.kit.Window(5, 5, 10, 10);
  rig.out.kit.text_attr = 0x17;
  rig.out.MoveCursorAbs(7, 7);
  rig.out.ClearScreen();
  EXPECT_EQ(rig.screen.CellAt(1, 1).ch, ' ');
  EXPECT_EQ(rig.screen.CellAt(80, 25).attr, 0x17);
  EXPECT_EQ(rig.out.kit.win_left, 4);
  EXPECT_EQ(rig.screen.CursorCol(), 7);
  rig.out.ClearHome();
  EXPECT_EQ(rig.screen.CursorCol(), 1);
  EXPECT_EQ(rig.screen.CursorRow(), 1);
}

TEST(ScreenOutput, CursorShapes) {
  Rig rig;
  rig.out.HideCursor();
  EXPECT_TRUE(rig.screen.CursorHidden());
  rig.out.RestoreCursor();
  EXPECT_FALSE(rig.screen.CursorHidden());
}

TEST(ScreenOutput, KeysAndCtrlBreak) {
  Rig rig("<F1>a<CtrlBreak>");
  KeyCode k = rig.out.ReadKeyCode();
  EXPECT_EQ(k.scan, 59);
  EXPECT_EQ(k.ch, 0);
  EXPECT_TRUE(rig.out.KeyWaiting());
  k = rig.out.ReadKeyCode();
  EXPECT_EQ(k.ch, 'a');
  EXPECT_THROW(
      try { rig.out.KeyWaiting(); } catch (const pc::HaltRequest& h) {
        EXPECT_EQ(h.code, 255);
        throw;
      },
      pc::HaltRequest);

  // With the break setting off, a waiting Ctrl-Break empties the buffer.
  Rig off("<CtrlBreak>");
  off.out.kit.break_halts = false;
  EXPECT_FALSE(off.out.KeyWaiting());
  off.Type("<CtrlBreak>x");
  EXPECT_EQ(off.out.ReadKeyCode().ch, 'x');  // scan code 0 is skipped
}

TEST(ScreenOutput, WaitKeyTakesOneKeyAndEndsARunWithNoKeysLeft) {
  Rig rig("ab");
  rig.out.WaitKey();
  EXPECT_EQ(rig.out.ReadKeyCode().ch, 'b');
  try {
    rig.out.WaitKey();
    FAIL();
  } catch (const pc::HaltRequest& h) {
    EXPECT_EQ(h.code, frontends::kScriptExhaustedExit);
  }
}

TEST(ScreenOutput, ReplicateFileExistsAndProgramDir) {
  EXPECT_EQ(Output::Replicate(0, '-'), "");
  EXPECT_EQ(Output::Replicate(79, ' '), std::string(79, ' '));
  Rig rig;
  rig.files.files["/prog/VELMDB.DAT"] = {};
  EXPECT_TRUE(rig.out.FileExists("/prog/velmdb.dat"));
  EXPECT_FALSE(rig.out.FileExists("/prog/VELMDB.IXN"));
  EXPECT_FALSE(rig.out.FileExists(""));
  EXPECT_EQ(rig.out.ProgramDir(), "/prog/");
}

TEST(ScreenOutput, SpeakerSweepRingsOnce) {
  Rig rig;
  rig.out.SpeakerSweep();
  EXPECT_EQ(rig.screen.bells(), 1);
  EXPECT_EQ(rig.machine.In(0x61) & 3, 0);
}

}  // namespace
}  // namespace screen
