// velm's settings, read from velm.conf (in $XDG_CONFIG_HOME/velmdb, else in the data folder).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velm {

// How far a printer puts a label sheet off its place: millimetres to the
// right and down (negative: left and up).
struct LabelOffset {
  double x_mm = 0, y_mm = 0;
  bool operator==(const LabelOffset&) const = default;
};

// The largest offset velm.conf and --offset take, either way, in millimetres:
// more is no printer's slip but a wrong stock.
constexpr double kLargestLabelOffsetMm = 25;

// "1.5 -0.5" or "1.5,-0.5": the offset, or nothing when it is not two numbers
// within the limit.
std::optional<LabelOffset> ParseLabelOffset(std::string_view text);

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
  // label_offset = X Y, for every stock; label_offset.STOCK = X Y for one.
  LabelOffset label_offset;
  std::vector<std::pair<std::string, LabelOffset>> stock_offsets;

  // The offset for the stock named `stock` ("5160"): its own when set, else
  // label_offset.
  LabelOffset OffsetFor(std::string_view stock) const;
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
