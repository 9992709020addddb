// Case of ASCII letters only: names of columns, types, options and units are
// ASCII, and a letter beyond it must come out as it went in.
#pragma once

#include <string>
#include <string_view>

namespace text {

// ASCII letters in lower case; every other byte as it stands.
inline std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace text
