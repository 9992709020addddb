#include "velm/envelope_layout.h"

#include <algorithm>

namespace velm {
namespace {

constexpr double kNo10Width = 9.5, kNo10Height = 4.125;
constexpr double kNo10AddressLeft = 4.0, kNo10AddressTop = 2.0;
constexpr double kSideMargin = 0.5 * kPointsPerInch;
constexpr double kBarcodeClearZone = 0.625 * kPointsPerInch;
constexpr double kReturnMargin = 0.375 * kPointsPerInch;
constexpr double kLineSpacing = 1.2;  // times the type size
constexpr double kDescent = 0.25;     // below the last baseline, times the size

void PlaceLines(const std::vector<std::string>& lines, double x, double first_baseline, double size,
                std::vector<PlacedText>& out) {
  double baseline = first_baseline;
  for (const std::string& line : lines) {
    out.push_back({line, x, baseline, size});
    baseline += size * kLineSpacing;
  }
}

}  // namespace

EnvelopeLayout LayOutEnvelope(const std::vector<std::string>& address, const Settings& settings,
                              const TextMeasure& measure) {
  EnvelopeLayout layout;
  layout.width_pt = settings.width_in * kPointsPerInch;
  layout.height_pt = settings.height_in * kPointsPerInch;

  const double return_size = std::max(settings.font_size_pt - 2, 6.0);
  PlaceLines(settings.return_address, kReturnMargin, kReturnMargin + return_size, return_size,
             layout.texts);
  if (address.empty()) return layout;

  double size = settings.font_size_pt;
  double widest = 0;
  for (const std::string& line : address) widest = std::max(widest, measure(line, size));
  const double right_limit = layout.width_pt - kSideMargin;
  double left = layout.width_pt * (kNo10AddressLeft / kNo10Width);
  if (left + widest > right_limit) left = std::max(kSideMargin, right_limit - widest);
  if (left + widest > right_limit) size *= (right_limit - left) / widest;

  // From the top of the first line's type to below the last line's.
  const double height = size + (address.size() - 1) * size * kLineSpacing + size * kDescent;
  const double bottom_limit = layout.height_pt - kBarcodeClearZone;
  double top = layout.height_pt * (kNo10AddressTop / kNo10Height);
  if (top + height > bottom_limit) top = std::max(kReturnMargin, bottom_limit - height);
  PlaceLines(address, left, top + size, size, layout.texts);
  return layout;
}

}  // namespace velm
