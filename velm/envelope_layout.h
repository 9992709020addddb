// Where the texts go on the envelope. Positions are in PostScript points
// (1/72 in) from the top left corner of the envelope; `baseline` is the
// baseline of the text and `x` where its first glyph starts.
//
// The address block follows the postal service's guidance for a No. 10
// envelope: it starts about 4 in from the left edge and 2 in from the top,
// and on other sizes at the same proportions. It moves left when its longest
// line would come closer than 1/2 in to the right edge, and up when it would
// reach into the bottom 5/8 in that is kept clear for the barcode; when it
// cannot fit even at the left margin its type gets smaller. The return
// address sits 3/8 in from the top left corner, 2 pt smaller than the
// address.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "velm/settings.h"

namespace velm {

constexpr double kPointsPerInch = 72;

// Advance width in points of a UTF-8 text set in the layout's font at a size.
using TextMeasure = std::function<double(std::string_view text, double size_pt)>;

struct PlacedText {
  std::string text;
  double x = 0;
  double baseline = 0;
  double size_pt = 0;
};

// A straight line, as the calibration sheet and the proof draw them.
struct PlacedLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width_pt = 0.5;
};

struct EnvelopeLayout {
  double width_pt = 0;
  double height_pt = 0;
  std::vector<PlacedText> texts;  // the return address first, then the address
  std::vector<PlacedLine> lines;  // none on an envelope
};

// Where a run hands each page as it is done: into the PDF, or a test's list.
using PageSink = std::function<void(EnvelopeLayout&&)>;

EnvelopeLayout LayOutEnvelope(const std::vector<std::string>& address, const Settings& settings,
                              const TextMeasure& measure);

}  // namespace velm
