#include "screen/program_screen.h"

#include <gtest/gtest.h>

#include "frontends/headless_rig.h"
#include "screen/image_stack.h"

namespace screen {
namespace {

struct Rig : frontends::HeadlessRig {
  explicit Rig(const std::string& keys = "", bool mono = false) : HeadlessRig(keys, mono) {
    out.ScreenSetup();
    images.SetUpImageStack(8000);
    ps.palette = PaletteFor(out.DisplayKind);
  }
  Output out{machine};
  ImageStack images{out};
  ProgramScreen ps{out, images};
};

TEST(ProgramScreen, FrameBarsAndTitleLine) {
  Rig rig;
  rig.ps.DrawFrame();
  const uint8_t block_attr = 0x71;  // BarBg (1) on BarFg (7) in colour
  for (int col : {1, 40, 80}) {
    EXPECT_EQ(rig.screen.CellAt(col, 1).ch, 219);
    EXPECT_EQ(rig.screen.CellAt(col, 1).attr, block_attr);
    EXPECT_EQ(rig.screen.CellAt(col, 22).ch, 219);
  }
  for (int row : {2, 21}) {
    EXPECT_EQ(rig.screen.CellAt(1, row).ch, 219);
    EXPECT_EQ(rig.screen.CellAt(80, row).ch, 219);
    EXPECT_EQ(rig.screen.CellAt(2, row).ch, ' ');
  }
  EXPECT_EQ(rig.screen.RowText(24).substr(1, 32), "   VELMDB  Data Base Utility    ");
  EXPECT_EQ(rig.screen.CellAt(2, 24).attr, 0x17);  // BarFg (7) on BarBg (1)
}

TEST(ProgramScreen, ClearingLeavesTheFrame) {
  Rig rig;
  rig.ps.DrawFrame();
  rig.out.MoveCursorAbs(10, 10);
  rig.out.WriteText("hello", 14, 0, kCursorUnmoved);
  rig.ps.ClearWorkArea();
  EXPECT_EQ(rig.screen.RowText(10).substr(9, 5), "     ");
  EXPECT_EQ(rig.screen.CellAt(10, 10).attr, 0x00);
  EXPECT_EQ(rig.screen.CellAt(1, 10).ch, 219);
  EXPECT_TRUE(rig.screen.CursorHidden());

  rig.ps.ClearLine(23);
  EXPECT_EQ(rig.screen.RowText(23).substr(0, 79), std::string(79, ' '));
  EXPECT_EQ(rig.screen.CellAt(1, 23).attr, 0x0E);  // TextFg on TextBg
}

TEST(ProgramScreen, BeepFollowsTheSoundFlag) {
  Rig rig;
  rig.ps.Beep();
  EXPECT_EQ(rig.screen.bells(), 1);
  rig.ps.SoundFlag = 'N';
  rig.ps.Beep();
  EXPECT_EQ(rig.screen.bells(), 1);
}

TEST(ProgramScreen, MessageScreenWaitsForAKeyAndRestores) {
  Rig rig("x");
  rig.ps.DrawFrame();
  const std::string before = rig.screen.Dump();
  rig.ps.ShowMessageScreen(StoredBox::kDuplicateColumn, true);
  EXPECT_EQ(rig.screen.bells(), 1);
  EXPECT_EQ(rig.screen.KeysLeft(), 0u);
  EXPECT_EQ(rig.screen.Dump(), before);
  EXPECT_FALSE(rig.screen.CursorHidden());
  EXPECT_EQ(rig.images.PoolTop, 8000);
}

}  // namespace
}  // namespace screen
