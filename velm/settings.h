// velm's settings, read from velm.conf (in $XDG_CONFIG_HOME/velmdb, else in the data folder).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velm {

struct Settings {
  // Sender's lines, top to bottom, printed small in the top left corner.
  std::vector<std::string> return_address;
  // A No. 10 envelope unless said otherwise.
  double width_in = 9.5;
  double height_in = 4.125;
  std::string font = "DejaVu Sans";
  double font_size_pt = 12;
  // "" prints on the default printer when there is one and saves otherwise;
  // "none" always saves; anything else names the print queue to use.
  std::string printer;
  // The lp media option; "" picks Env10 for a No. 10 envelope and a custom
  // size otherwise, "none" passes no media option.
  std::string media;
};

struct ParsedSettings {
  Settings settings;
  // "velm.conf line N: ..." for each line that was not understood; the
  // setting keeps its default then.
  std::vector<std::string> problems;
};

constexpr int kMaxReturnAddressLines = 6;

ParsedSettings ParseSettings(std::string_view text);

}  // namespace velm
