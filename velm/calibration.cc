#include "velm/calibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velm {
namespace {

constexpr double kMm = kPointsPerMm;
constexpr double kHairline = 0.3;
constexpr double kCaptionSize = 5;

void Line(EnvelopeLayout& page, double x1, double y1, double x2, double y2) {
  page.lines.push_back({x1, y1, x2, y2, kHairline});
}

// Ticks every millimetre along both arms of the cross at (cx, cy).
void Cross(EnvelopeLayout& page, double cx, double cy, double half_width, double half_height) {
  Line(page, cx - half_width, cy, cx + half_width, cy);
  Line(page, cx, cy - half_height, cx, cy + half_height);
  for (int mm = 1; mm * kMm <= std::max(half_width, half_height); ++mm) {
    const double tick = (mm % 5 == 0 ? 1.2 : 0.6) * kMm;
    for (const int side : {-1, 1}) {
      if (mm * kMm <= half_width)
        Line(page, cx + side * mm * kMm, cy - tick, cx + side * mm * kMm, cy + tick);
      if (mm * kMm <= half_height)
        Line(page, cx - tick, cy + side * mm * kMm, cx + tick, cy + side * mm * kMm);
    }
  }
}

// Millimetre ticks from the page's top edge, numbered every centimetre
// below them.
void TopRuler(EnvelopeLayout& page) {
  for (int mm = 1; mm * kMm < page.width_pt; ++mm) {
    const double at = mm * kMm;
    Line(page, at, 0, at, (mm % 10 == 0 ? 6 : mm % 5 == 0 ? 4.5 : 3) * kMm);
    if (mm % 10 == 0)
      page.texts.push_back({std::to_string(mm / 10), at + 0.5 * kMm, 7.5 * kMm, kCaptionSize});
  }
}

// Millimetre ticks from the page's left edge, which keep out of the first
// column of labels (`room` is the space left of it, 4 mm on some stocks): the
// centimetre numbers end just before the column, centred on their marks,
// their ticks lead up to them, and the other ticks are short enough to leave
// the numbers clear.
void LeftRuler(EnvelopeLayout& page, double room) {
  constexpr double kGap = 0.4 * kMm;
  // DejaVu Sans's figures are 0.64 em wide; narrower ones end further left.
  constexpr double kFigureWidth = 0.64 * kCaptionSize;
  const auto number_x = [&](int cm) {
    return std::max(room - kGap - std::to_string(cm).size() * kFigureWidth, kGap);
  };
  for (int mm = 1; mm * kMm < page.height_pt; ++mm) {
    const double at = mm * kMm;
    double tick = std::max(std::min((mm % 5 == 0 ? 3 : 2) * kMm, room - kGap), kMm);
    if (mm % 10 == 0) {
      tick = std::max(number_x(mm / 10) - kGap, kMm);
      page.texts.push_back(
          {std::to_string(mm / 10), number_x(mm / 10), at + 0.36 * kCaptionSize, kCaptionSize});
    } else if (mm >= 9 && (mm % 10 == 1 || mm % 10 == 9)) {  // beside a number
      tick = std::min(tick, std::max(number_x((mm + 1) / 10) - kGap, kMm));
    }
    Line(page, 0, at, tick, at);
  }
}

}  // namespace

EnvelopeLayout CalibrationPage(const LabelSheet& sheet, LabelOffset offset) {
  EnvelopeLayout page{sheet.page_width_pt, sheet.page_height_pt, {}, {}};
  for (int slot = 0; slot < sheet.PerSheet(); ++slot) {
    const LabelPlace p = PlaceLabel(sheet, slot, offset);
    const double w = sheet.label_width_pt, h = sheet.label_height_pt;
    Line(page, p.x, p.y, p.x + w, p.y);
    Line(page, p.x + w, p.y, p.x + w, p.y + h);
    Line(page, p.x + w, p.y + h, p.x, p.y + h);
    Line(page, p.x, p.y + h, p.x, p.y);
    Cross(page, p.x + w / 2, p.y + h / 2, std::min(10 * kMm, w / 2 - kMm),
          std::min(10 * kMm, h / 2 - kMm));
  }
  TopRuler(page);
  // Clear of the labels on the sheet and of their outlines as printed.
  LeftRuler(page, std::min(sheet.left_pt, PlaceLabel(sheet, 0, offset).x));
  // What was printed, in the first label's lower left corner.
  char caption[160];
  std::snprintf(caption, sizeof caption, "%s, offset %+.1f %+.1f mm (right, down)", sheet.name,
                offset.x_mm, offset.y_mm);
  const LabelPlace first = PlaceLabel(sheet, 0, offset);
  page.texts.push_back({caption, first.x + 0.05 * kPointsPerInch,
                        first.y + sheet.label_height_pt - 0.05 * kPointsPerInch, kCaptionSize});
  return page;
}

}  // namespace velm
