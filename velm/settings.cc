#include "velm/settings.h"

#include <charconv>
#include <optional>

#include "text/ascii_case.h"
#include "text/cp437.h"
#include "velm/label_sheet.h"

namespace velm {
namespace {

// velm.conf is plain UTF-8 text, one setting per line:
//
//   # a comment: lines whose first non-blank character is "#"
//   return_address = Jane Sender        one line of the return address;
//   return_address = 12 Main Street     repeat the key for each line (at
//   return_address = Springfield, IL    most 6), in order, top to bottom
//   width_in = 9.5                      envelope width in inches (3-20)
//   height_in = 4.125                   envelope height in inches (2-12)
//   font = DejaVu Sans                  font family of all text
//   font_size = 12                      address size in points (6-36)
//   printer = none                      "" default printer, "none" save
//                                       to a PDF file, or a queue name
//   media = Env10                       lp's media option; "none" omits it
//   label_offset = 1.5 -0.5             labels' shift in mm, right and down
//   label_offset.5160 = 0 1             the same for one stock only
//
// Blanks around keys and values are dropped; a "#" after a value is part of
// it ("Apt #4"). Blank lines are ignored. A line that is not understood is
// reported and skipped, so one mistake does not lose the other settings.

std::string_view Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::optional<double> Number(std::string_view s, double low, double high) {
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Written so that "nan", which compares false with everything, is refused too.
  if (ec != std::errc() || end != s.data() + s.size() || !(v >= low && v <= high))
    return std::nullopt;
  return v;
}

// The text with every malformed UTF-8 sequence replaced by U+FFFD, so that
// a file saved in another encoding still prints.
std::string ValidUtf8(std::string_view text) {
  const std::string in(text);
  std::string out;
  for (std::size_t pos = 0; pos < in.size();) {
    char32_t c = text::DecodeUtf8(in, pos);
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    text::AppendUtf8(out, c);
  }
  return out;
}

}  // namespace

std::optional<LabelOffset> ParseLabelOffset(std::string_view text) {
  const std::size_t cut = text.find_first_of(" \t,");
  if (cut == std::string_view::npos) return std::nullopt;
  const std::string_view rest = Trim(text.substr(cut + 1));
  const auto x = Number(Trim(text.substr(0, cut)), -kLargestLabelOffsetMm, kLargestLabelOffsetMm);
  const auto y = Number(rest, -kLargestLabelOffsetMm, kLargestLabelOffsetMm);
  if (!x || !y) return std::nullopt;
  return LabelOffset{*x, *y};
}

LabelOffset Settings::OffsetFor(std::string_view stock) const {
  for (const auto& [name, offset] : stock_offsets)
    if (name == stock) return offset;
  return label_offset;
}

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  Settings& s = parsed.settings;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int line_no = 0;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    const std::string_view raw = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    ++line_no;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;

    auto problem = [&](const std::string& what) {
      parsed.problems.push_back("velm.conf line " + std::to_string(line_no) + ": " + what);
    };
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      problem("expected key = value");
      continue;
    }
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    auto number = [&](double& field, double low, double high) {
      if (const auto v = Number(value, low, high))
        field = *v;
      else
        problem(std::string(key) + " must be a number from " + std::to_string(int(low)) + " to " +
                std::to_string(int(high)));
    };

    if (key == "return_address") {
      if (static_cast<int>(s.return_address.size()) < kMaxReturnAddressLines)
        s.return_address.push_back(ValidUtf8(value));
      else
        problem("at most " + std::to_string(kMaxReturnAddressLines) + " return_address lines");
    } else if (key == "width_in") {
      number(s.width_in, 3, 20);
    } else if (key == "height_in") {
      number(s.height_in, 2, 12);
    } else if (key == "font_size") {
      number(s.font_size_pt, 6, 36);
    } else if (key == "font") {
      if (value.empty())
        problem("font needs a family name");
      else
        s.font = ValidUtf8(value);
    } else if (key == "printer") {
      s.printer = value;
    } else if (key == "media") {
      s.media = value;
    } else if (key == "label_offset" || key.starts_with("label_offset.")) {
      const std::optional<LabelOffset> offset = ParseLabelOffset(value);
      if (!offset) {
        problem(std::string(key) +
                " must be two numbers of millimetres from -25 to 25 (right, down)");
      } else if (key == "label_offset") {
        s.label_offset = *offset;
      } else if (std::string stock = text::AsciiLower(key.substr(key.find('.') + 1));
                 !FindLabelSheet(stock)) {
        problem("no label stock \"" + stock + "\" (the stocks: " + LabelSheetNames() + ")");
      } else {
        std::erase_if(s.stock_offsets, [&](const auto& entry) { return entry.first == stock; });
        s.stock_offsets.emplace_back(std::move(stock), *offset);
      }
    } else {
      problem("unknown key \"" + std::string(key) + "\"");
    }
  }
  return parsed;
}

}  // namespace velm
