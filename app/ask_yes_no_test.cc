#include "app/ask_yes_no.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/headless_rig.h"
#include "screen/palette.h"

namespace app {
namespace {

TEST(AskYesNo, EachFormAnswersAndClearsAsItAlwaysHas) {
  struct Case {
    const char* what;
    QuestionForm form;
    const char* keys;
    bool yes;
    std::size_t keys_left;
  };
  const Case cases[] = {
      {"Y/N: other keys are ignored", QuestionForm::kYesOrNo, "x<Enter>ny", false, 1},
      {"Y/N: either case", QuestionForm::kYesOrNo, "y", true, 0},
      {"any other: the first key answers", QuestionForm::kYesOrAnyOther, "xy", false, 1},
      {"any other: either case", QuestionForm::kYesOrAnyOther, "y", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frontends::HeadlessRig rig(c.keys);
    screen::Display display(rig.machine);
    display.out.ScreenSetup();
    display.screen.palette = screen::kColourPalette;
    EXPECT_EQ(AskYesNo(display, c.form, "Go on (Y/N)  ", "Above"), c.yes);
    EXPECT_EQ(rig.screen.KeysLeft(), c.keys_left);
    EXPECT_EQ(rig.screen.bells(), 1);
    EXPECT_EQ(rig.screen.RowText(24), std::string(80, ' '));
    EXPECT_EQ(rig.screen.RowText(25), std::string(80, ' '));
    if (c.form == QuestionForm::kYesOrNo) {
      EXPECT_EQ(rig.screen.CellAt(2, 25).attr, 0x00);  // blanked in colour 0 on 0
      EXPECT_EQ(rig.screen.CursorCol(), 16);           // after the blanks
    } else {
      EXPECT_EQ(rig.screen.CellAt(2, 25).attr, 0x0E);  // cleared in TextFg on TextBg
      EXPECT_EQ(rig.screen.CursorCol(), 1);
    }
  }
}

}  // namespace
}  // namespace app
