#include "frontends/colour_pairs.h"

#include <gtest/gtest.h>

#include <set>

namespace frontends {
namespace {

// Every combination the screens could show, on the terminals people have:
// each gets a pair the terminal has, combinations that look different keep
// different pairs, and a bright foreground is bright (its own colour or bold).
TEST(ColourPairs, EveryCombinationKeepsItsContrastOnEveryTerminal) {
  const struct {
    const char* what;
    int colours, pairs;
    bool bold_for_bright;
  } terminals[] = {
      {"xterm, screen, linux", 8, 64, true},
      {"xterm-16color", 16, 256, false},
      {"xterm-256color", 256, 65536, false},
  };
  for (const auto& t : terminals) {
    SCOPED_TRACE(t.what);
    ColourPairs pairs(t.colours, t.pairs);
    std::set<std::pair<short, short>> seen_colours;
    std::set<short> seen_pairs;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg) {
        const ColourPairs::Look look = pairs.For(fg, bg);
        EXPECT_GE(look.pair, 0);
        EXPECT_LT(look.pair, t.pairs);
        EXPECT_EQ(look.bold, t.bold_for_bright && fg >= 8) << fg << "/" << bg;
        EXPECT_EQ(look.bg, kTerminalColour[bg]);
        // A pair stands for one combination of terminal colours only.
        if (seen_colours.insert({look.fg, look.bg}).second) {
          EXPECT_TRUE(seen_pairs.insert(look.pair).second) << fg << "/" << bg;
        }
      }
    EXPECT_EQ(seen_colours.size(), t.bold_for_bright ? 64u : 128u);
  }
}

TEST(ColourPairs, APairIsDefinedOnceAndLightGreyOnBlackIsTheDefault) {
  ColourPairs pairs(8, 64);
  const ColourPairs::Look bar = pairs.For(0, 3);  // black on cyan: the menu bar
  EXPECT_TRUE(bar.fresh);
  EXPECT_EQ(bar.pair, 1);
  EXPECT_EQ(bar.fg, 0);
  EXPECT_EQ(bar.bg, 6);
  EXPECT_FALSE(pairs.For(0, 3).fresh);
  EXPECT_EQ(pairs.For(0, 3).pair, 1);
  EXPECT_EQ(pairs.For(7, 0).pair, 0);
  EXPECT_FALSE(pairs.For(7, 0).fresh);
  const ColourPairs::Look bright_white = pairs.For(15, 0);  // bold light grey on black
  EXPECT_EQ(bright_white.pair, 0);
  EXPECT_TRUE(bright_white.bold);
}

TEST(ColourPairs, FewerPairsThanCombinationsFallBackToBoldAndThenTheDefault) {
  ColourPairs pairs(16, 3);  // pairs 1 and 2 only
  EXPECT_EQ(pairs.For(1, 0).pair, 1);
  EXPECT_EQ(pairs.For(9, 0).pair, 2);                       // bright blue in its own colour
  const ColourPairs::Look bright_green = pairs.For(10, 0);  // none left: plain green, bold
  EXPECT_TRUE(bright_green.bold);
  EXPECT_EQ(bright_green.pair, 0);  // and no pair for plain green either
  EXPECT_EQ(pairs.For(1, 0).pair, 1);
}

}  // namespace
}  // namespace frontends
