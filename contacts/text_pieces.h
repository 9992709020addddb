// The small text steps every contacts reader takes on UTF-8 values.
#pragma once

#include <string>
#include <string_view>

namespace contacts {

// Without blanks, tabs and line ends at either end; a view into `s`.
inline std::string_view Trim(std::string_view s) {
  // A loop, not find_first_not_of: a search of the four characters for
  // every character costs more than the values (a few per cell) are long.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t a = 0, b = s.size();
  while (a < b && blank(s[a])) ++a;
  while (b > a && blank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

}  // namespace contacts
