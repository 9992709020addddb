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

// Millimetre ticks from the page's top edge (across) or left edge (down),
// numbered every centimetre.
void Ruler(EnvelopeLayout& page, bool across) {
  const double length = across ? page.width_pt : page.height_pt;
  for (int mm = 1; mm * kMm < length; ++mm) {
    const double at = mm * kMm;
    const double tick = (mm % 10 == 0 ? 6 : mm % 5 == 0 ? 4.5 : 3) * kMm;
    if (across)
      Line(page, at, 0, at, tick);
    else
      Line(page, 0, at, tick, at);
    if (mm % 10 == 0) {
      const std::string number = std::to_string(mm / 10);
      if (across)
        page.texts.push_back({number, at + 0.5 * kMm, 7.5 * kMm, kCaptionSize});
      else
        page.texts.push_back({number, 7 * kMm, at + kCaptionSize / 2, kCaptionSize});
    }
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
  Ruler(page, true);
  Ruler(page, false);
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
