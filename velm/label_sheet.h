// The label stocks velm prints on, and how the addresses are set on them.
// Positions are in PostScript points (1/72 in) from the top left corner of
// the page, as on the envelope.
//
// | stock | paper     | labels       | label            | top       | left       | pitch across x
// down |
// |-------|-----------|--------------|------------------|-----------|------------|---------------------|
// | 5160  | US Letter | 3 x 10 = 30  | 2 5/8 x 1 in     | 0.5 in    | 0.1875 in  | 2.75 x 1 in | |
// 8160  | US Letter | as 5160 (the inkjet version) | | 5161  | US Letter | 2 x 10 = 20  | 4 x 1 in
// | 0.5 in    | 0.15625 in | 4.1875 x 1 in       | | 5162  | US Letter | 2 x 7 = 14   | 4 x 1 1/3
// in     | 0.8333 in | 0.15625 in | 4.1875 x 1 1/3 in   | | 5163  | US Letter | 2 x 5 = 10   | 4 x
// 2 in         | 0.5 in    | 0.15625 in | 4.1875 x 2 in       | | 5167  | US Letter | 4 x 20 = 80
// | 1 3/4 x 1/2 in   | 0.5 in    | 0.28125 in | 2.0625 x 0.5 in     | | L7159 | A4        | 3 x 8 =
// 24   | 63.5 x 33.9 mm   | 12.9 mm   | 7.2 mm     | 66.04 x 33.9 mm     | | L7160 | A4        | 3
// x 7 = 21   | 63.5 x 38.1 mm   | 15.15 mm  | 7.2 mm     | 66.04 x 38.1 mm     | | L7161 | A4 | 3 x
// 6 = 18   | 63.5 x 46.6 mm   | 8.7 mm    | 7.2 mm     | 66.04 x 46.6 mm     | | L7162 | A4 | 2 x 8
// = 16   | 99.1 x 33.9 mm   | 12.9 mm   | 4.65 mm    | 101.6 x 33.9 mm     | | L7163 | A4        |
// 2 x 7 = 14   | 99.1 x 38.1 mm   | 15.15 mm  | 4.65 mm    | 101.6 x 38.1 mm     | | 30252 | roll
// | 1 a page     | 3 1/2 x 1 1/8 in | 0         | 0          | -                   |
//
// The figures are the makers' published templates. On every sheet the grid
// is centred on the paper (5161: 0.15625 + 4 + 0.1875 + 4 + 0.15625 = 8.5
// in; L7162: 12.9 + 8 x 33.9 + 12.9 = 297 mm), and rows follow each other
// without a gap. The Dymo 30252 is a roll for a LabelWriter: each label is
// a page of its own, 3 1/2 in wide, as the printer's driver takes it.
//
// Each address is set left-aligned inside its label, kept 0.1 in from the
// label's sides and 0.05 in from its top and bottom, and centred
// vertically. An address that does not fit at the stock's type size gets
// smaller type until its widest line and all its lines fit: no line is ever
// cut.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "velm/envelope_layout.h"

namespace velm {

constexpr double kPointsPerMm = kPointsPerInch / 25.4;

struct LabelSheet {
  const char* name;         // as given to --labels, lower case
  const char* description;  // what --labels list says of it
  const char* paper;        // "Letter", "A4" or "roll"
  const char* media;        // lp's name of the paper
  double page_width_pt, page_height_pt;
  int columns, rows;
  double label_width_pt, label_height_pt;
  double left_pt, top_pt;  // the first label's top left corner
  double column_pitch_pt;  // left edge to left edge
  double row_pitch_pt;     // top edge to top edge
  double type_size_pt;     // the address's type size when it fits
  int PerSheet() const { return columns * rows; }
};

// Every stock, in the order --labels list shows them.
std::span<const LabelSheet> LabelSheets();

// The stock of that name (lower case: "5160", "l7160", "30252"); nothing for
// any other name.
const LabelSheet* FindLabelSheet(const std::string& name);

// "5160, 8160, 5161, ..." for messages.
std::string LabelSheetNames();

// Where label `slot` (0-based, across then down, counted from the first
// sheet's first label) lies: its sheet (0-based) and top left corner, moved
// by `offset`.
struct LabelPlace {
  int sheet = 0;
  double x = 0, y = 0;
};
LabelPlace PlaceLabel(const LabelSheet& sheet, int slot, LabelOffset offset = {});

// The texts of one address set in the label whose top left corner is (x, y).
// `size_pt` is set to the type size used.
std::vector<PlacedText> SetLabel(const LabelSheet& sheet, double x, double y,
                                 const std::vector<std::string>& lines, const TextMeasure& measure,
                                 double& size_pt);

// Sets `count` addresses on labels of `sheet`, from label `skip` of the first
// sheet on, moved by `offset`; lines_at(i) gives the i-th address's lines.
// Each sheet goes to `page` when it is full (the last when the run ends),
// and small_type(i, size) is told of every address set in type below 6 pt.
// The number of pages.
int SetLabelRun(const LabelSheet& sheet, int skip, LabelOffset offset, std::size_t count,
                const std::function<std::vector<std::string>(std::size_t)>& lines_at,
                const TextMeasure& measure, const PageSink& page,
                const std::function<void(std::size_t, double)>& small_type);

}  // namespace velm
