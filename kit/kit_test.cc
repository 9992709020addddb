#include "kit/kit.h"

#include <gtest/gtest.h>

#include "kit/kit_rig.h"
#include "pc/halt.h"

namespace kit {
namespace {

TEST(Kit, WriteWrapsInsideTheWindowAndScrollsIt) {
  testing::KitRig rig;
  Kit& kit = rig.kit;
  kit.Window(5, 18, 8, 19);  // 4 columns, 2 rows
  kit.text_attr = 0x1F;
  kit.Write("abcdefghij");
  // "abcd" then "efgh" filled the window; "ij" scrolled it up one row.
  EXPECT_EQ(rig.screen.RowText(18).substr(4, 4), "efgh");
  EXPECT_EQ(rig.screen.RowText(19).substr(4, 4), "ij  ");
  EXPECT_EQ(rig.screen.CellAt(7, 19).attr, 0x1F);
  EXPECT_EQ(rig.screen.RowText(18).substr(8, 1), " ");  // right of the window untouched
  EXPECT_EQ(kit.WhereX(), 3);
  EXPECT_EQ(kit.WhereY(), 2);
}

TEST(Kit, GotoOutsideTheWindowIsIgnoredAndClrEolStopsAtItsEdge) {
  testing::KitRig rig;
  Kit& kit = rig.kit;
  kit.Window(10, 5, 20, 10);
  kit.GotoXY(3, 2);
  kit.GotoXY(12, 1);  // beyond the right edge
  EXPECT_EQ(rig.screen.CursorCol(), 12);
  EXPECT_EQ(rig.screen.CursorRow(), 6);
  kit.text_attr = 0x70;
  kit.ClrEol();
  EXPECT_EQ(rig.screen.CellAt(12, 6).attr, 0x70);
  EXPECT_EQ(rig.screen.CellAt(20, 6).attr, 0x70);
  EXPECT_EQ(rig.screen.CellAt(21, 6).attr, 0x07);
}

TEST(Kit, DelayCostsOnlyVirtualTimeAndCtrlBreakHalts) {
  testing::KitRig rig("<CtrlBreak>");
  rig.kit.Delay(6000);
  EXPECT_EQ(rig.clock.NowMs(), 6000u);
  try {
    rig.kit.ReadKeyWord();
    FAIL();
  } catch (const pc::HaltRequest& h) {
    EXPECT_EQ(h.code, 255);
  }
  testing::KitRig off("<CtrlBreak>");
  off.kit.break_halts = false;
  EXPECT_EQ(off.kit.ReadKeyWord(), 0x0000);
}

}  // namespace
}  // namespace kit
