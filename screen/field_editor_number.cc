#include "screen/field_editor_number.h"

namespace screen {

std::string NumberReadBack(std::string_view cells) {
  std::string out;
  bool seen_digit = false;
  bool seen_minus = false;
  for (char c : cells) {
    if (c >= '0' && c <= '9') {
      out += c;
      seen_digit = true;
    } else if (c == '-' && !seen_digit && !seen_minus) {
      out.insert(out.begin(), '-');
      seen_minus = true;
    }
  }
  return out.empty() ? "0" : out;
}

uint16_t DecimalValue(std::string_view text, int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return static_cast<uint16_t>(i + 1);
  int64_t magnitude = 0;
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return static_cast<uint16_t>(i + 1);
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return static_cast<uint16_t>(i + 1);
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return 0;
}

}  // namespace screen
