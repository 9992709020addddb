#include "app/engine_error_box.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/test_support.h"

namespace app {
namespace {

using engine::testing::EngineRig;
using engine::testing::RunToHalt;
using pc::MemoryDosFiles;

// The engine of the rig shows the program's box on a fatal error.
void ShowBoxes(EngineRig& t, kit::Kit& kit) {
  t.engine.OnFatalError = [&kit](const engine::FatalErrorNotice& notice) {
    ShowEngineErrorBox(kit, notice);
  };
}

// The box on screen, cell by cell.
void ExpectBox(frontends::HeadlessFrontEnd& s, const std::string& line20, const std::string& note) {
  const auto at = [&](int col, int row) { return s.CellAt(col, row); };
  for (int row = 18; row <= 23; ++row) {
    for (int col = 5; col <= 75; ++col) EXPECT_EQ(at(col, row).attr, 0x0F) << col << "," << row;
  }
  EXPECT_EQ(at(5, 18).ch, 201);
  EXPECT_EQ(at(75, 18).ch, 187);
  EXPECT_EQ(at(5, 23).ch, 200);
  EXPECT_EQ(at(75, 23).ch, 188);
  for (int col = 6; col <= 74; ++col) {
    if (col < 29 || col > 49) {
      EXPECT_EQ(at(col, 18).ch, 205) << col;
    }
    EXPECT_EQ(at(col, 23).ch, 205) << col;
  }
  for (int row = 19; row <= 22; ++row) {
    EXPECT_EQ(at(5, row).ch, 186);
    EXPECT_EQ(at(75, row).ch, 186);
  }
  EXPECT_EQ(s.RowText(18).substr(28, 21), " Record Engine Error ");
  const int note_col = 39 - static_cast<int>(note.size() / 2);
  EXPECT_EQ(s.RowText(19).substr(5, 69), std::string(69, ' '));
  EXPECT_EQ(s.RowText(20).substr(5, 69), "  " + line20 + std::string(67 - line20.size(), ' '));
  EXPECT_EQ(s.RowText(21).substr(5, 69), std::string(69, ' '));
  EXPECT_EQ(s.RowText(22).substr(5, 69), std::string(static_cast<std::size_t>(note_col - 6), ' ') +
                                             note + std::string(75 - note_col - note.size(), ' '));
  // Outside the box the screen is as it was.
  EXPECT_EQ(at(4, 18).attr, 0x07);
  EXPECT_EQ(at(76, 23).attr, 0x07);
  EXPECT_EQ(at(5, 17).attr, 0x07);
}

TEST(EngineErrorBox, WaitsForOneKeyThenTheRunEndsWithCodeOne) {
  EngineRig t("ab");
  kit::Kit kit(t.rig.machine);
  ShowBoxes(t, kit);
  kit.Window(10, 5, 40, 10);
  engine::RecordFile f;
  t.engine.MakeFile(f, "VELMDB.DAT", 251);
  t.engine.CloseFile(f);
  auto halt = RunToHalt([&] { t.engine.OpenFile(f, "VELMDB.DAT", 200); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->code, engine::kFatalExitCode);
  EXPECT_EQ(halt->message, "");
  EXPECT_EQ(t.rig.screen.KeysLeft(), 1u);  // one key read and discarded
  EXPECT_EQ(t.rig.screen.bells(), 1);      // the 220 Hz tone
  EXPECT_GE(t.rig.clock.NowMs(), 200u);
  ExpectBox(t.rig.screen, "1003: Data File created with different record size",
            "See ENGINE.ERR for more information");
  EXPECT_EQ(t.rig.screen.CursorCol(), 1);
  EXPECT_EQ(t.rig.screen.CursorRow(), 24);
  EXPECT_EQ(kit.win_left, 0);
  EXPECT_EQ(kit.win_top, 0);
  EXPECT_EQ(kit.win_right, 79);
  EXPECT_EQ(kit.win_bottom, 24);
  EXPECT_EQ(kit.text_attr, 0x07);
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(t.rig.screen.CellAt(col, 24).ch, ' ');
}

TEST(EngineErrorBox, NumberWithoutTextAndNoReportFile) {
  EngineRig t;
  kit::Kit kit(t.rig.machine);
  ShowBoxes(t, kit);
  t.rig.files.fault = [](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
    if (op == MemoryDosFiles::Op::kCreate && name == "ENGINE.ERR") return 5;
    return op == MemoryDosFiles::Op::kSeek ? 7 : 0;
  };
  engine::RecordFile f;
  ASSERT_TRUE(RunToHalt([&] { t.engine.MakeFile(f, "A.DAT", 20); }));
  EXPECT_FALSE(t.rig.files.files.count("ENGINE.ERR"));
  ExpectBox(t.rig.screen, "7", "Could not create error file ENGINE.ERR");
}

}  // namespace
}  // namespace app
