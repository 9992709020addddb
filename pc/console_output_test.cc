#include "pc/console_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless_rig.h"
#include "pc/bios.h"

namespace pc {
namespace {

struct Case {
  std::vector<std::string> writes;  // as the child's pipe hands them over
  std::string row1, row2;           // the first columns of rows 1 and 2 afterwards
  int col, row;                     // the cursor afterwards, 1-based
};

TEST(ConsoleOutput, ChildTextBecomesCodePage437AtTheCursor) {
  const std::vector<Case> cases = {
      {{"ab\ncd"}, "ab  ", "cd  ", 3, 2},             // LF is CR LF
      {{"a\tb\tc"}, "a       b       c", "", 18, 1},  // tabs every eight columns
      {{"12345678\tx"}, "12345678        x", "", 18, 1},
      {{"M\xC3\xBC", "ller \xE2\x82\xAC"}, "M\x81ller ?", "", 9, 1},  // ü as 81h, € lacks a code
      {{"\xC3", "\xBC!"}, "\x81!", "", 3, 1},    // a character split between writes
      {{"\xE2\x94", "\x80"}, "\xC4", "", 2, 1},  // ─ in three bytes, split after two
      {{"x\xFFy"}, "x?y", "", 4, 1},             // a malformed byte
      {{"ab\rc\b\bd"}, "db", "", 2, 1},          // CR and backspace act
  };
  for (const Case& c : cases) {
    frontends::HeadlessRig rig;
    ConsoleOutput console(rig.machine);
    for (const std::string& w : c.writes) console.Write(w);
    console.Flush();
    const std::string where = "writes: " + ::testing::PrintToString(c.writes);
    EXPECT_EQ(rig.screen.RowText(1).substr(0, c.row1.size()), c.row1) << where;
    EXPECT_EQ(rig.screen.RowText(2).substr(0, c.row2.size()), c.row2) << where;
    EXPECT_EQ(rig.screen.CursorCol(), c.col) << where;
    EXPECT_EQ(rig.screen.CursorRow(), c.row) << where;
    EXPECT_TRUE(console.Wrote());
  }
}

TEST(ConsoleOutput, AnUnfinishedCharacterAtTheEndIsShownAsAQuestionMark) {
  frontends::HeadlessRig rig;
  ConsoleOutput console(rig.machine);
  console.Write("ok\xE2\x94");
  EXPECT_EQ(rig.screen.RowText(1).substr(0, 3), "ok ");
  console.Flush();
  EXPECT_EQ(rig.screen.RowText(1).substr(0, 3), "ok?");
}

TEST(ConsoleOutput, NothingWrittenLeavesTheScreenAlone) {
  frontends::HeadlessRig rig;
  const std::string before = rig.screen.Dump();
  ConsoleOutput console(rig.machine);
  console.Write("");
  console.Flush();
  EXPECT_FALSE(console.Wrote());
  EXPECT_EQ(rig.screen.Dump(), before);
}

// Text given an area stays inside it: blanked in the area's colours at the
// first character, wrapped at its right edge, scrolled within it; nothing
// around it changes.
TEST(ConsoleOutput, GivenAnAreaTheTextStaysInside) {
  frontends::HeadlessRig rig;
  Memory& mem = rig.machine.memory;
  const FarPtr video = rig.machine.VideoSegmentStart();
  // A box of '#' in black on cyan over columns 5-14, rows 3-6, inside a screen of '.'.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      const bool box = col >= 5 && col <= 14 && row >= 3 && row <= 6;
      mem.SetWord(video + static_cast<uint16_t>(2 * ((row - 1) * 80 + col - 1)),
                  bios::CellWord(box ? '#' : '.', box ? 0x30 : 0x07));
    }
  ConsoleOutput console(rig.machine, ConsoleArea{6, 4, 13, 5});  // 8 x 2 inside the box
  console.Write("VELM: saved as envelope-0002.pdf.\n");
  console.Flush();
  // "VELM: sa" "ved as e" "nvelope-" "0002.pdf" "." then LF: the last two rows show.
  EXPECT_EQ(rig.screen.RowText(4).substr(3, 12), ".#0002.pdf#.");
  EXPECT_EQ(rig.screen.RowText(5).substr(3, 12), ".#.       #.");
  EXPECT_EQ(rig.screen.RowText(3).substr(3, 12), ".##########.");
  EXPECT_EQ(rig.screen.RowText(6).substr(3, 12), ".##########.");
  EXPECT_EQ(rig.screen.CellAt(6, 5).attr, 0x30);
  EXPECT_EQ(rig.screen.CellAt(13, 4).attr, 0x30);
  EXPECT_EQ(rig.screen.CursorCol(), 6);  // at the start of the line to come
  EXPECT_EQ(rig.screen.CursorRow(), 5);

  // Nothing written: the area stays as it was.
  frontends::HeadlessRig quiet;
  ConsoleOutput silent(quiet.machine, ConsoleArea{6, 4, 13, 5});
  silent.Write("");
  silent.Flush();
  EXPECT_FALSE(silent.Wrote());
  EXPECT_EQ(quiet.screen.RowText(4), std::string(80, ' '));
}

}  // namespace
}  // namespace pc
