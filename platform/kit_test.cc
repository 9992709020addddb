#include "platform/kit.h"

#include <gtest/gtest.h>

#include "platform/halt.h"
#include "platform/headless_rig.h"

namespace platform {
namespace {

TEST(Kit, WriteWrapsInsideTheWindowAndScrollsIt) {
  HeadlessRig rig;
  Kit& kit = rig.machine.kit;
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
  HeadlessRig rig;
  Kit& kit = rig.machine.kit;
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
  HeadlessRig rig("<CtrlBreak>");
  rig.machine.kit.Delay(6000);
  EXPECT_EQ(rig.clock.NowMs(), 6000u);
  try {
    rig.machine.kit.ReadKeyWord();
    FAIL();
  } catch (const HaltRequest& h) {
    EXPECT_EQ(h.code, 255);
  }
  HeadlessRig off("<CtrlBreak>");
  off.machine.kit.break_halts = false;
  EXPECT_EQ(off.machine.kit.ReadKeyWord(), 0x0000);
}

}  // namespace
}  // namespace platform
