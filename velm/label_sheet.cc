#include "velm/label_sheet.h"

#include <algorithm>
#include <array>

namespace velm {
namespace {

constexpr double kMm = kPointsPerInch / 25.4;
constexpr double kSidePadding = 0.1 * kPointsPerInch;
constexpr double kTopPadding = 0.05 * kPointsPerInch;
constexpr double kLineSpacing = 1.15;              // times the type size
constexpr double kAscent = 0.95, kDescent = 0.25;  // of the type size, for the block's height

constexpr std::array<LabelSheet, 2> kSheets = {{
    {"5160", "Letter", 8.5 * kPointsPerInch, 11 * kPointsPerInch, 3, 10, 2.625 * kPointsPerInch,
     1 * kPointsPerInch, 0.1875 * kPointsPerInch, 0.5 * kPointsPerInch, 2.75 * kPointsPerInch, 10},
    {"l7160", "A4", 210 * kMm, 297 * kMm, 3, 7, 63.5 * kMm, 38.1 * kMm, 7.2 * kMm, 15.15 * kMm,
     66.04 * kMm, 11},
}};

}  // namespace

const LabelSheet* FindLabelSheet(const std::string& name) {
  for (const LabelSheet& sheet : kSheets)
    if (name == sheet.name) return &sheet;
  return nullptr;
}

LabelPlace PlaceLabel(const LabelSheet& sheet, int slot) {
  const int on_sheet = slot % sheet.PerSheet();
  return {slot / sheet.PerSheet(),
          sheet.left_pt + (on_sheet % sheet.columns) * sheet.column_pitch_pt,
          sheet.top_pt + (on_sheet / sheet.columns) * sheet.label_height_pt};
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

}  // namespace velm
