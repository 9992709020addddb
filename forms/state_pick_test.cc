#include "forms/state_pick.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/kit_rig.h"
#include "screen/field_editor_test_rig.h"

namespace forms {
namespace {

const kit::PickColours kColours{0x1E, 0x1F, 0x1E, 0x71, 0x1E, 0x71};

TEST(PickState, FirstHighlightsAlbertaAndThenTheLastChoice) {
  kit::testing::KitRig rig("<Esc>" + std::string(13, 'N') + "<Enter><Esc>");
  uint16_t choice = 1;
  EXPECT_EQ(PickState(rig.kit, kColours, choice), "AB Alberta");  // Esc at once
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(PickState(rig.kit, kColours, choice), "NY New York");  // N 13 times
  EXPECT_EQ(choice, 55);
  EXPECT_EQ(PickState(rig.kit, kColours, choice), "NY New York");  // kept for the run
  EXPECT_EQ(choice, 55);
}

TEST(PickState, TypingALetterMovesToTheNextCodeBeginningWithIt) {
  kit::testing::KitRig rig("N<Enter>N<Enter>w<Esc>");
  uint16_t choice = 1;
  EXPECT_EQ(PickState(rig.kit, kColours, choice), "NB New Brunswick");
  EXPECT_EQ(PickState(rig.kit, kColours, choice), "NC North Carolina");
  EXPECT_EQ(PickState(rig.kit, kColours, choice), "WA Washington");  // in capitals
}

TEST(PickState, ShowsTheTitledListInTwoColumnsAndPutsTheScreenBack) {
  screen::WatchedRig rig("<Esc>");
  const std::string before = rig.screen.Dump();
  std::string during, first_row;
  rig.watched.on_key = [&] {
    during = rig.screen.Dump();
    first_row = rig.screen.RowText(8);
  };
  uint16_t choice = 8;
  EXPECT_EQ(PickState(rig.out.kit, kColours, choice), "BC British Columbia");
  EXPECT_EQ(choice, 8);
  EXPECT_NE(during.find(" Abbreviated State & Territory Names "), std::string::npos);
  // Two entries side by side on the list's first row, inside the frame.
  const std::size_t ab = first_row.find("AB Alberta");
  const std::size_t ak = first_row.find("AK Alaska");
  ASSERT_NE(ab, std::string::npos);
  ASSERT_NE(ak, std::string::npos);
  EXPECT_GE(ab, 8u);       // right of the frame at column 8
  EXPECT_GE(ak, ab + 32);  // in the second column
  EXPECT_LE(ak + 9, 72u);  // left of the frame at column 73
  EXPECT_EQ(rig.screen.Dump(), before);
}

}  // namespace
}  // namespace forms
