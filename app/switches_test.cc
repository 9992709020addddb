#include "app/switches.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Switches, FoundAnywhereInEitherCase) {
  const Switches s = ReadSwitches({"/s/A"}, "/home/u/");
  EXPECT_TRUE(s.NoSound);
  EXPECT_TRUE(s.AbbreviatedStates);
  EXPECT_FALSE(s.UpperCaseStyle);
  EXPECT_FALSE(s.ForceMonochrome);
  EXPECT_EQ(s.DatabaseBase, "/home/u/VELMDB");

  const Switches t = ReadSwitches({"x/u", "junk/m"}, "/p/");
  EXPECT_TRUE(t.UpperCaseStyle);
  EXPECT_TRUE(t.ForceMonochrome);
  EXPECT_EQ(t.CommandLine, "x/ujunk/m");
}

TEST(Switches, DatabaseNameFromTheFirstParameter) {
  EXPECT_EQ(ReadSwitches({"/FCUSTOMERLIST"}, "/p/").DatabaseBase, "/p/CUSTOMER");
  EXPECT_EQ(ReadSwitches({"/fclub"}, "/p/").DatabaseBase, "/p/club");
  // /M first, /F second: the name still comes from parameter 1, which has none.
  const Switches s = ReadSwitches({"/M", "/Fclub"}, "/p/");
  EXPECT_TRUE(s.ForceMonochrome);
  EXPECT_EQ(s.DatabaseBase, "/p/");
}

TEST(Switches, NothingPastTheEightiethCharacterIsSeen) {
  const std::string filler(79, 'x');
  const Switches s = ReadSwitches({filler, "/S"}, "/p/");
  EXPECT_EQ(s.CommandLine.size(), 80u);
  EXPECT_FALSE(s.NoSound);  // only "/" made it into the line
  EXPECT_TRUE(ReadSwitches({std::string(78, 'x'), "/S"}, "/p/").NoSound);
}

}  // namespace
}  // namespace app
