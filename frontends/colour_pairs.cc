#include "frontends/colour_pairs.h"

namespace frontends {

ColourPairs::Look ColourPairs::For(int fg, int bg) {
  Look look;
  const bool bright = (fg & 8) != 0;
  // A bright foreground in its own colour where the terminal has 16; drawn
  // bold in the plain colour otherwise.
  look.bold = bright && colours_ < 16;
  look.fg = static_cast<short>(kTerminalColour[fg & 7] + (bright && !look.bold ? 8 : 0));
  look.bg = kTerminalColour[bg & 7];
  if (look.fg == kTerminalColour[7] && look.bg == kTerminalColour[0]) return look;  // pair 0
  const auto key = std::make_pair(look.fg, look.bg);
  if (const auto it = given_.find(key); it != given_.end()) {
    look.pair = it->second;
    return look;
  }
  const int next = static_cast<int>(given_.size()) + 1;
  if (next >= pairs_) {
    // None left (a terminal with fewer pairs than the screens use): the
    // plain colour of a bright foreground, drawn bold, may have one.
    if (!look.bold && bright) {
      Look plain = For(fg & 7, bg);
      plain.bold = true;
      return plain;
    }
    return look;  // the default pair: legible, if not in colour
  }
  look.pair = static_cast<short>(next);
  look.fresh = true;
  given_.emplace(key, look.pair);
  return look;
}

}  // namespace frontends
