#include "kit/pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit_rig.h"
#include "pc/bios.h"
#include "pc/halt.h"

namespace kit {
namespace {

const std::vector<std::string> kStates = {"AB Alberta",
                                          "AK Alaska",
                                          "AL Alabama",
                                          "AR Arkansas",
                                          "AS American Samoa",
                                          "AZ Arizona",
                                          "AU Australia",
                                          "BC British Columbia",
                                          "BE Belgium",
                                          "CA California",
                                          "CO Colorado",
                                          "CT Connecticut",
                                          "DC Dist of Columbia",
                                          "DE Delaware",
                                          "DK Denmark",
                                          "FL Florida",
                                          "FM Federated States of Microne",
                                          "FR France",
                                          "GA Georgia",
                                          "GR Germany",
                                          "NB New Brunswick",
                                          "NC North Carolina",
                                          "ND North Dakota",
                                          "NE Nebraska",
                                          "OH Ohio",
                                          "OK Oklahoma",
                                          "ON Ontario",
                                          "OR Oregon",
                                          "PA Pennsylvania",
                                          "WY Wyoming"};
constexpr int kCount = 30;

// The state list's window: 8,7 to 73,19, two columns of 32, eleven rows.
PickListLayout StateLayout() {
  PickListLayout l;
  l.left = 8, l.top = 7, l.right = 73, l.bottom = 19;
  l.columns = 2;
  l.title = " Abbreviated State & Territory Names ";
  l.colours = {31, 30, 112, 113, 27, 114};
  return l;
}

TEST(PickList, KeysMoveTheHighlightAndEnterOrEscGiveIt) {
  struct Case {
    int initial;
    const char* keys;
    int choice;
  } cases[] = {
      {1, "<Esc>", 1},
      {5, "<Esc>", 5},
      {1, "<Enter>", 1},
      {1, "<Down><Enter>", 3},
      {1, "<Right><Enter>", 2},
      {1, "<Left><Up><Enter>", 1},
      {4, "<Left><Esc>", 3},
      {4, "<Up><Esc>", 2},
      {29, "<Down><Esc>", 29},
      {30, "<Right><Esc>", 30},
      {1, "<End><Esc>", kCount},
      {9, "<Home><Esc>", 1},
      {1, "<PgDn><Esc>", 23},
      {1, "<PgDn><PgDn><Esc>", kCount},
      {25, "<PgUp><Esc>", 3},
      {5, "<PgUp><Esc>", 1},
      {6, "<PgUp><Esc>", 2},
      {0, "<Esc>", 1},
      {99, "<Esc>", kCount},
      // One-letter search: the next entry after the highlight, in capitals, wrapping.
      {1, "N<Esc>", 21},
      {1, "NN<Esc>", 22},
      {1, "n<Esc>", 21},
      {24, "N<Esc>", 21},
      {21, "A<Esc>", 1},
      {2, "A<Esc>", 3},
      {3, "Q<Esc>", 3},
      {1, "w<Enter>", kCount},
  };
  for (const Case& c : cases) {
    testing::KitRig rig(c.keys);
    const PickResult r = PickList(rig.kit, kStates, StateLayout(), c.initial);
    EXPECT_EQ(r.choice, c.choice) << c.initial << " " << c.keys;
    EXPECT_EQ(rig.screen.KeysLeft(), 0u) << c.keys;
  }
}

TEST(PickList, LetterSearchCanBeSwitchedOff) {
  testing::KitRig rig("N<Enter>");
  PickListLayout layout = StateLayout();
  layout.letter_search = false;
  EXPECT_EQ(PickList(rig.kit, kStates, layout, 2).choice, 2);
}

TEST(PickList, TheKeyThatClosedItComesBack) {
  testing::KitRig esc("<Esc>"), enter("<Enter>");
  EXPECT_EQ(PickList(esc.kit, kStates, StateLayout(), 1).key, 0x011B);
  EXPECT_EQ(PickList(enter.kit, kStates, StateLayout(), 1).key, 0x1C0D);
}

// Runs the list until the key script runs out, leaving it on screen.
void ShowUntilKeysRunOut(testing::KitRig& rig, const std::vector<std::string>& items,
                         const PickListLayout& layout, int initial,
                         const std::vector<bool>& alternate = {}) {
  try {
    PickList(rig.kit, items, layout, initial, alternate);
    ADD_FAILURE() << "the list closed";
  } catch (const pc::HaltRequest& halt) {
    EXPECT_EQ(halt.code, frontends::kScriptExhaustedExit);
  }
}

TEST(PickList, DrawsAFramedTitledWindowInTwoColumns) {
  testing::KitRig rig("<Down>");
  ShowUntilKeysRunOut(rig, kStates, StateLayout(), 1);
  const auto& s = rig.screen;
  EXPECT_EQ(s.CellAt(8, 7).ch, 0xC9);
  EXPECT_EQ(s.CellAt(73, 7).ch, 0xBB);
  EXPECT_EQ(s.CellAt(8, 19).ch, 0xC8);
  EXPECT_EQ(s.CellAt(73, 19).ch, 0xBC);
  EXPECT_EQ(s.CellAt(8, 12).ch, 0xBA);
  EXPECT_EQ(s.CellAt(8, 7).attr, 30);
  EXPECT_EQ(s.CellAt(73, 12).attr, 30);
  // The title, centred in the top border.
  const std::string title = " Abbreviated State & Territory Names ";
  const int title_col = 9 + (64 - static_cast<int>(title.size())) / 2;
  EXPECT_EQ(s.RowText(7).substr(title_col - 1, title.size()), title);
  EXPECT_EQ(s.CellAt(title_col, 7).attr, 112);
  // Entry 1 and 2 side by side, 32 columns each; entry 3 (highlighted) below entry 1.
  EXPECT_EQ(s.RowText(8).substr(8, 64),
            " AB Alberta" + std::string(21, ' ') + " AK Alaska" + std::string(22, ' '));
  EXPECT_EQ(s.CellAt(9, 8).attr, 31);
  EXPECT_EQ(s.CellAt(72, 8).attr, 31);
  EXPECT_EQ(s.RowText(9).substr(8, 11), " AL Alabama");
  for (int col = 9; col <= 40; ++col) EXPECT_EQ(s.CellAt(col, 9).attr, 113) << col;
  EXPECT_EQ(s.CellAt(41, 9).attr, 31);
  // An entry that fills its 30 characters still fits.
  EXPECT_EQ(s.RowText(16).substr(8, 32), " FM Federated States of Microne ");
  // Eleven rows: entries 21 and 22 on the last of them, nothing further.
  EXPECT_EQ(s.RowText(18).substr(8, 18), " NB New Brunswick ");
  EXPECT_EQ(s.CellAt(19, 19).ch, 0xCD);
  EXPECT_TRUE(s.CursorHidden());
}

TEST(PickList, ScrollsByRowsToKeepTheHighlightInView) {
  testing::KitRig rig("<End>");
  ShowUntilKeysRunOut(rig, kStates, StateLayout(), 1);
  // 15 rows of entries, 11 shown: rows 5 to 15 (entries 9 to 30).
  EXPECT_EQ(rig.screen.RowText(8).substr(8, 11), " BE Belgium");
  EXPECT_EQ(rig.screen.RowText(18).substr(40, 12), " WY Wyoming ");
  EXPECT_EQ(rig.screen.CellAt(41, 18).attr, 113);

  testing::KitRig back("<End><Home>");
  ShowUntilKeysRunOut(back, kStates, StateLayout(), 1);
  EXPECT_EQ(back.screen.RowText(8).substr(8, 11), " AB Alberta");

  testing::KitRig start("");  // a highlight far down opens scrolled to it
  ShowUntilKeysRunOut(start, kStates, StateLayout(), 29);
  EXPECT_EQ(start.screen.RowText(18).substr(8, 15), " PA Pennsylvani");
}

TEST(PickList, AlternateEntriesUseTheLastTwoColours) {
  testing::KitRig rig("<Right>");
  std::vector<bool> alternate(kCount, false);
  alternate[1] = alternate[2] = true;
  ShowUntilKeysRunOut(rig, kStates, StateLayout(), 1, alternate);
  EXPECT_EQ(rig.screen.CellAt(9, 8).attr, 31);    // entry 1, ordinary
  EXPECT_EQ(rig.screen.CellAt(41, 8).attr, 114);  // entry 2, alternate and highlighted
  EXPECT_EQ(rig.screen.CellAt(9, 9).attr, 27);    // entry 3, alternate
}

TEST(PickList, ALongEntryIsCutAndShownWholeInTheBottomBorderWhileHighlighted) {
  PickListLayout narrow;
  narrow.left = 1, narrow.top = 1, narrow.right = 12, narrow.bottom = 5;
  const std::vector<std::string> items = {"short", "a-rather-long-name.csv"};
  testing::KitRig rig("<Down>");
  ShowUntilKeysRunOut(rig, items, narrow, 1);
  EXPECT_EQ(rig.screen.RowText(3).substr(1, 10), " a-rather~");
  EXPECT_EQ(rig.screen.RowText(5).substr(0, 12), "\xC8\xCD a-rathe\xCD\xBC");

  testing::KitRig first("");
  ShowUntilKeysRunOut(first, items, narrow, 1);
  EXPECT_EQ(first.screen.RowText(5).substr(0, 12), "\xC8" + std::string(10, '\xCD') + "\xBC");
}

TEST(PickList, PutsBackTheScreenAndTheCursor) {
  testing::KitRig rig("<Down>N<Enter>");
  pc::Memory& mem = rig.machine.memory;
  const pc::FarPtr video = rig.machine.VideoSegmentStart();
  for (uint16_t i = 0; i < 2000; ++i)
    mem.SetWord(video + static_cast<uint16_t>(2 * i),
                static_cast<uint16_t>((i % 251) << 8 | (i % 93 + 33)));
  mem.SetByte(pc::bios::kCursorPositions, 17);
  mem.SetByte(pc::bios::kCursorPositions + 1, 9);
  const std::string before = rig.screen.Dump();
  std::vector<uint8_t> attrs_before;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) attrs_before.push_back(rig.screen.CellAt(col, row).attr);

  EXPECT_EQ(PickList(rig.kit, kStates, StateLayout(), 1).choice, 21);
  EXPECT_EQ(rig.screen.Dump(), before);
  std::size_t i = 0;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      EXPECT_EQ(rig.screen.CellAt(col, row).attr, attrs_before[i++]);
  EXPECT_EQ(rig.screen.CursorCol(), 18);
  EXPECT_EQ(rig.screen.CursorRow(), 10);
  EXPECT_FALSE(rig.screen.CursorHidden());
}

TEST(PickList, AnEmptyListClosesWithNothingChosen) {
  testing::KitRig rig("<Down>x<Enter>");
  EXPECT_EQ(PickList(rig.kit, {}, StateLayout(), 1).choice, 0);
}

TEST(PickList, CtrlBreakEndsTheProgram) {
  testing::KitRig rig("<CtrlBreak>");
  try {
    PickList(rig.kit, kStates, StateLayout(), 1);
    ADD_FAILURE() << "no halt";
  } catch (const pc::HaltRequest& halt) {
    EXPECT_EQ(halt.code, 255);
  }
}

}  // namespace
}  // namespace kit
