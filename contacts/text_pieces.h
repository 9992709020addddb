// The small text steps every contacts reader takes on UTF-8 values.
#pragma once

#include <string>
#include <string_view>

namespace contacts {

// Without blanks, tabs and line ends at either end; a view into `s`.
inline std::string_view Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// ASCII letters in lower case; the rest as it stands.
inline std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace contacts
