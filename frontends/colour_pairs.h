// How the PC's 16 foreground and 8 background colours are shown on a
// terminal, whatever it offers: 8 colours and 64 pairs (TERM=xterm, screen,
// linux), 16 colours, or 256. A pair is given to each combination the
// screen actually shows, the first time it shows it, so that every screen
// keeps its contrast even where pairs are few; a bright foreground the
// terminal has no colour for is drawn bold.
#pragma once

#include <map>
#include <utility>

namespace frontends {

// The PC's colour numbers (0 black, 1 blue, ... 7 light grey, 8-15 their
// bright forms) to the terminal's (curses puts red at 1, blue at 4).
constexpr short kTerminalColour[8] = {0 /*black*/, 4 /*blue*/,    2 /*green*/,  6 /*cyan*/,
                                      1 /*red*/,   5 /*magenta*/, 3 /*yellow*/, 7 /*white*/};

class ColourPairs {
 public:
  // `colours` and `pairs` as the terminal reports them. Pair 0 is the
  // terminal's default pair, made light grey on black by the caller.
  ColourPairs(int colours, int pairs) : colours_(colours), pairs_(pairs) {}

  struct Look {
    short pair = 0;
    bool bold = false;
    // A pair not used before: the caller defines it with these colours.
    bool fresh = false;
    short fg = 0, bg = 0;
  };
  // The look of a PC foreground (0-15) on a PC background (0-7).
  Look For(int fg, int bg);

 private:
  int colours_;
  int pairs_;
  std::map<std::pair<short, short>, short> given_;  // terminal (fg, bg) -> pair
};

}  // namespace frontends
