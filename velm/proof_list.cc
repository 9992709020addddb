#include "velm/proof_list.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "records/trim_right.h"
#include "velm/address_check.h"
#include "velm/label_sheet.h"

namespace velm {
namespace {

// The part of the page both A4 and Letter have, less the margins.
constexpr double kCommonWidth = 210 * kPointsPerMm, kCommonHeight = 11 * kPointsPerInch;
constexpr double kMargin = 15 * kPointsPerMm;

constexpr double kHeadingSize = 10, kAddressSize = 9, kFindingSize = 8, kCountSize = 8;
constexpr double kLeading = 1.25;  // line pitch, times the type size
constexpr double kEntryGap = 5;
constexpr double kNumberWidth = 44;  // "1234567." at 9 pt, and room
constexpr double kAddressWidth = 270;
// DejaVu Sans runs about this wide on average, of the type size, and
// Helvetica, the proof's usual font, narrower: enough to tell a line that
// would reach the findings' column without measuring each.
constexpr double kAverageAdvance = 0.62;

std::vector<std::string> Wrap(const std::string& text, std::size_t columns) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > columns) {
    std::size_t cut = rest.rfind(' ', columns);
    if (cut == std::string::npos || cut == 0) cut = columns;
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
  }
  lines.push_back(rest);
  return lines;
}

class ProofPages {
 public:
  ProofPages(std::string heading, ProofPaper paper, const PageSink& sink)
      : sink_(sink),
        heading_(std::move(heading)),
        paper_(paper),
        left_((paper.width_pt - kCommonWidth) / 2 + kMargin),
        top_((paper.height_pt - kCommonHeight) / 2 + kMargin),
        width_(kCommonWidth - 2 * kMargin),
        bottom_(top_ + kCommonHeight - 2 * kMargin) {}

  double left() const { return left_; }
  double width() const { return width_; }

  // The baseline of a block `height` high on this page, or on a new one.
  double Room(double height) {
    if (pages_ == 0 || y_ + height > bottom_) NewPage();
    const double at = y_;
    y_ += height;
    return at;
  }
  void Text(std::string text, double x, double baseline, double size) {
    page_.texts.push_back({std::move(text), x, baseline, size});
  }
  void Rule(double x1, double y, double x2) { page_.lines.push_back({x1, y, x2, y, 0.4}); }

  void Finish() {
    if (pages_ > 0) sink_(std::move(page_));
  }

 private:
  void NewPage() {
    if (pages_ > 0) sink_(std::move(page_));
    ++pages_;
    page_ = {paper_.width_pt, paper_.height_pt, {}, {}};
    Text("Page " + std::to_string(pages_), left_ + width_ - 40, bottom_ + kMargin / 2, kCountSize);
    y_ = top_;
    Text(heading_, left_, y_ + kHeadingSize, kHeadingSize);
    y_ += kHeadingSize * kLeading + 4;
    Rule(left_, y_, left_ + width_);
    y_ += 6;
  }

  const PageSink& sink_;
  std::string heading_;
  ProofPaper paper_;
  double left_, top_, width_, bottom_;
  double y_ = 0;
  int pages_ = 0;
  EnvelopeLayout page_;
};

void LayOutCounts(ProofPages& pages, const std::string& title,
                  const std::map<std::string, int>& counts) {
  constexpr double kCellWidth = 84;
  const int across = static_cast<int>(pages.width() / kCellWidth);
  const double pitch = kCountSize * kLeading;
  const double at = pages.Room(kHeadingSize * kLeading * 2);
  pages.Text(title, pages.left(), at + kHeadingSize * 2, kHeadingSize);
  int column = 0;
  double row = 0;
  for (const auto& [key, count] : counts) {
    if (column == 0) row = pages.Room(pitch);
    pages.Text(key + "  " + std::to_string(count), pages.left() + column * kCellWidth,
               row + kCountSize, kCountSize);
    column = (column + 1) % across;
  }
}

}  // namespace

void LayOutProof(const std::string& heading, std::size_t count,
                 const std::function<ProofEntry(std::size_t)>& entry_at, ProofPaper paper,
                 const PageSink& page) {
  ProofPages pages(heading, paper, page);
  const double findings_x = pages.left() + kNumberWidth + kAddressWidth + 8;
  const double findings_width = pages.width() - (findings_x - pages.left());
  const std::size_t finding_columns =
      static_cast<std::size_t>(findings_width / (kFindingSize * 0.55));
  const double pitch = kAddressSize * kLeading;
  std::map<std::string, int> by_state, by_prefix, by_zip;
  int findings = 0;

  for (std::size_t i = 0; i < count; ++i) {
    const ProofEntry entry = entry_at(i);
    std::vector<std::string> finding;
    bool below = false;  // the finding under the address: a line reaches its column
    if (!entry.finding.empty()) {
      ++findings;
      finding = Wrap("CHECK: " + entry.finding, finding_columns);
      for (const std::string& line : entry.lines)
        below = below || line.size() * kAverageAdvance * kAddressSize > kAddressWidth;
    }
    const std::size_t rows =
        below ? entry.lines.size() + finding.size() : std::max(entry.lines.size(), finding.size());
    double y = pages.Room(std::max<std::size_t>(rows, 1) * pitch + kEntryGap);
    pages.Text(std::to_string(i + 1) + ".", pages.left(), y + kAddressSize, kAddressSize);
    double line_y = y + kAddressSize;
    for (const std::string& line : entry.lines) {
      pages.Text(line, pages.left() + kNumberWidth, line_y, kAddressSize);
      line_y += pitch;
    }
    double finding_y = below ? line_y : y + kAddressSize;
    const double finding_x = below ? pages.left() + kNumberWidth : findings_x;
    for (std::string& line : finding) {
      pages.Text(std::move(line), finding_x, finding_y, kFindingSize);
      finding_y += pitch;
    }

    if (!entry.record) continue;
    std::string state = records::TrimRight(entry.record->State);
    for (char& c : state)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    ++by_state[state.empty() ? "(none)" : state];
    if (const std::optional<int32_t> zip = UsZip(*entry.record)) {
      char five[8];
      std::snprintf(five, sizeof five, "%05d", static_cast<int>(*zip));
      ++by_zip[five];
      ++by_prefix[std::string(five, 3)];
    } else {
      ++by_zip["no US ZIP"];
      ++by_prefix["no US ZIP"];
    }
  }

  const double at = pages.Room(kHeadingSize * kLeading * 2);
  pages.Text(std::to_string(count) + " addresses, " + std::to_string(findings) +
                 " with something to check.",
             pages.left(), at + kHeadingSize * 2, kHeadingSize);
  if (!by_state.empty()) {
    LayOutCounts(pages, "Addresses per state", by_state);
    LayOutCounts(pages, "Addresses per three-digit ZIP prefix", by_prefix);
    LayOutCounts(pages, "Addresses per ZIP code", by_zip);
  }
  pages.Finish();
}

}  // namespace velm
