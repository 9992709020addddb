#include "velm/label_sheet.h"

#include <algorithm>

namespace velm {
namespace {

constexpr double kIn = kPointsPerInch;
constexpr double kMm = kPointsPerMm;
constexpr double kSidePadding = 0.1 * kPointsPerInch;
constexpr double kTopPadding = 0.05 * kPointsPerInch;
constexpr double kLineSpacing = 1.15;              // times the type size
constexpr double kAscent = 0.95, kDescent = 0.25;  // of the type size, for the block's height

constexpr double kLetterWidth = 8.5 * kIn, kLetterHeight = 11 * kIn;
constexpr double kA4Width = 210 * kMm, kA4Height = 297 * kMm;

// The table of label_sheet.h, figure for figure.
constexpr LabelSheet kSheets[] = {
    {"5160", "Avery 5160 address labels, 1 x 2 5/8 in", "Letter", "Letter", kLetterWidth,
     kLetterHeight, 3, 10, 2.625 * kIn, 1 * kIn, 0.1875 * kIn, 0.5 * kIn, 2.75 * kIn, 1 * kIn, 10},
    {"8160", "Avery 8160 address labels (inkjet 5160), 1 x 2 5/8 in", "Letter", "Letter",
     kLetterWidth, kLetterHeight, 3, 10, 2.625 * kIn, 1 * kIn, 0.1875 * kIn, 0.5 * kIn, 2.75 * kIn,
     1 * kIn, 10},
    {"5161", "Avery 5161 address labels, 1 x 4 in", "Letter", "Letter", kLetterWidth, kLetterHeight,
     2, 10, 4 * kIn, 1 * kIn, 0.15625 * kIn, 0.5 * kIn, 4.1875 * kIn, 1 * kIn, 11},
    {"5162", "Avery 5162 address labels, 1 1/3 x 4 in", "Letter", "Letter", kLetterWidth,
     kLetterHeight, 2, 7, 4 * kIn, 4.0 / 3 * kIn, 0.15625 * kIn, 5.0 / 6 * kIn, 4.1875 * kIn,
     4.0 / 3 * kIn, 12},
    {"5163", "Avery 5163 shipping labels, 2 x 4 in", "Letter", "Letter", kLetterWidth,
     kLetterHeight, 2, 5, 4 * kIn, 2 * kIn, 0.15625 * kIn, 0.5 * kIn, 4.1875 * kIn, 2 * kIn, 14},
    {"5167", "Avery 5167 return address labels, 1/2 x 1 3/4 in", "Letter", "Letter", kLetterWidth,
     kLetterHeight, 4, 20, 1.75 * kIn, 0.5 * kIn, 0.28125 * kIn, 0.5 * kIn, 2.0625 * kIn, 0.5 * kIn,
     7},
    {"l7159", "Avery L7159 address labels, 63.5 x 33.9 mm", "A4", "A4", kA4Width, kA4Height, 3, 8,
     63.5 * kMm, 33.9 * kMm, 7.2 * kMm, 12.9 * kMm, 66.04 * kMm, 33.9 * kMm, 10},
    {"l7160", "Avery L7160 address labels, 63.5 x 38.1 mm", "A4", "A4", kA4Width, kA4Height, 3, 7,
     63.5 * kMm, 38.1 * kMm, 7.2 * kMm, 15.15 * kMm, 66.04 * kMm, 38.1 * kMm, 11},
    {"l7161", "Avery L7161 address labels, 63.5 x 46.6 mm", "A4", "A4", kA4Width, kA4Height, 3, 6,
     63.5 * kMm, 46.6 * kMm, 7.2 * kMm, 8.7 * kMm, 66.04 * kMm, 46.6 * kMm, 12},
    {"l7162", "Avery L7162 address labels, 99.1 x 33.9 mm", "A4", "A4", kA4Width, kA4Height, 2, 8,
     99.1 * kMm, 33.9 * kMm, 4.65 * kMm, 12.9 * kMm, 101.6 * kMm, 33.9 * kMm, 11},
    {"l7163", "Avery L7163 address labels, 99.1 x 38.1 mm", "A4", "A4", kA4Width, kA4Height, 2, 7,
     99.1 * kMm, 38.1 * kMm, 4.65 * kMm, 15.15 * kMm, 101.6 * kMm, 38.1 * kMm, 12},
    // The LabelWriter's driver names the 30252 by its size in points, portrait.
    {"30252", "Dymo 30252 address labels on a roll, 1 1/8 x 3 1/2 in", "roll", "w79h252", 3.5 * kIn,
     1.125 * kIn, 1, 1, 3.5 * kIn, 1.125 * kIn, 0, 0, 3.5 * kIn, 1.125 * kIn, 11},
};

}  // namespace

std::span<const LabelSheet> LabelSheets() { return kSheets; }

const LabelSheet* FindLabelSheet(const std::string& name) {
  for (const LabelSheet& sheet : kSheets)
    if (name == sheet.name) return &sheet;
  return nullptr;
}

std::string LabelSheetNames() {
  std::string names;
  for (const LabelSheet& sheet : kSheets) {
    if (!names.empty()) names += ", ";
    names += sheet.name;
  }
  return names;
}

LabelPlace PlaceLabel(const LabelSheet& sheet, int slot, LabelOffset offset) {
  const int on_sheet = slot % sheet.PerSheet();
  return {slot / sheet.PerSheet(),
          sheet.left_pt + (on_sheet % sheet.columns) * sheet.column_pitch_pt + offset.x_mm * kMm,
          sheet.top_pt + (on_sheet / sheet.columns) * sheet.row_pitch_pt + offset.y_mm * kMm};
}

std::vector<PlacedText> SetLabel(const LabelSheet& sheet, double x, double y,
                                 const std::vector<std::string>& lines, const TextMeasure& measure,
                                 double& size_pt) {
  std::vector<PlacedText> texts;
  double size = sheet.type_size_pt;
  size_pt = size;
  if (lines.empty()) return texts;

  const double room_width = sheet.label_width_pt - 2 * kSidePadding;
  const double room_height = sheet.label_height_pt - 2 * kTopPadding;
  const auto block_height = [&](double s) {
    return s * (kAscent + (lines.size() - 1) * kLineSpacing + kDescent);
  };
  size = std::min(size, size * room_height / block_height(size));
  double widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, measure(line, size));
  if (widest > room_width) {
    size *= room_width / widest;
    // Widths do not quite scale with the size; step down until every line fits.
    const auto too_wide = [&] {
      for (const std::string& line : lines)
        if (measure(line, size) > room_width) return true;
      return false;
    };
    while (too_wide()) size *= 0.98;
  }
  size_pt = size;

  double baseline = y + (sheet.label_height_pt - block_height(size)) / 2 + size * kAscent;
  for (const std::string& line : lines) {
    texts.push_back({line, x + kSidePadding, baseline, size});
    baseline += size * kLineSpacing;
  }
  return texts;
}

int SetLabelRun(const LabelSheet& sheet, int skip, LabelOffset offset, std::size_t count,
                const std::function<std::vector<std::string>(std::size_t)>& lines_at,
                const TextMeasure& measure, const PageSink& page,
                const std::function<void(std::size_t, double)>& small_type) {
  constexpr double kSmallestComfortableType = 6;
  EnvelopeLayout sheet_page{sheet.page_width_pt, sheet.page_height_pt, {}, {}};
  int pages = 0, sheet_number = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const LabelPlace place = PlaceLabel(sheet, skip + static_cast<int>(i), offset);
    if (place.sheet != sheet_number) {
      page(std::move(sheet_page));
      ++pages;
      sheet_page = {sheet.page_width_pt, sheet.page_height_pt, {}, {}};
      sheet_number = place.sheet;
    }
    double size = 0;
    for (PlacedText& text : SetLabel(sheet, place.x, place.y, lines_at(i), measure, size))
      sheet_page.texts.push_back(std::move(text));
    if (size < kSmallestComfortableType) small_type(i, size);
  }
  page(std::move(sheet_page));
  return pages + 1;
}

}  // namespace velm
