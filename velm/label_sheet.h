// Sheets of address labels and how the addresses are set on them.
// Positions are in PostScript points (1/72 in) from the top left corner of
// the sheet, as on the envelope.
//
// | sheet | paper     | labels      | label          | top      | left      | column pitch |
// |-------|-----------|-------------|----------------|----------|-----------|--------------|
// | 5160  | US Letter | 3 x 10 = 30 | 2.625 x 1 in   | 0.5 in   | 0.1875 in | 2.75 in      |
// | L7160 | A4        | 3 x 7 = 21  | 63.5 x 38.1 mm | 15.15 mm | 7.2 mm    | 66.04 mm     |
//
// Rows follow each other without a gap (row pitch = label height) on both.
// The figures are the makers' published templates; on each the grid is
// centred on the paper (5160: 0.1875 + 3 x 2.625 + 2 x 0.125 + 0.1875 = 8.5
// in; L7160: 15.15 + 7 x 38.1 + 15.15 = 297 mm).
//
// Each address is set left-aligned inside its label, kept 0.1 in from the
// label's sides and 0.05 in from its top and bottom, and centred
// vertically. An address that does not fit at the sheet's type size gets
// smaller type until its widest line and all its lines fit: no line is ever
// cut.
#pragma once

#include <string>
#include <vector>

#include "velm/envelope_layout.h"

namespace velm {

struct LabelSheet {
  const char* name;   // as given to --labels
  const char* media;  // lp's name of the paper
  double page_width_pt, page_height_pt;
  int columns, rows;
  double label_width_pt, label_height_pt;
  double left_pt, top_pt;  // the first label's top left corner
  double column_pitch_pt;  // left edge to left edge
  double type_size_pt;     // the address's type size when it fits
  int PerSheet() const { return columns * rows; }
};

// "5160" or "l7160"; nothing for any other name.
const LabelSheet* FindLabelSheet(const std::string& name);

// Where label `slot` (0-based, across then down, counted from the first
// sheet's first label) lies: its sheet (0-based) and top left corner.
struct LabelPlace {
  int sheet = 0;
  double x = 0, y = 0;
};
LabelPlace PlaceLabel(const LabelSheet& sheet, int slot);

// The texts of one address set in the label whose top left corner is (x, y).
// `size_pt` is set to the type size used.
std::vector<PlacedText> SetLabel(const LabelSheet& sheet, double x, double y,
                                 const std::vector<std::string>& lines, const TextMeasure& measure,
                                 double& size_pt);

}  // namespace velm
