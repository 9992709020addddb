// File names compared the way DOS compared them: letters without regard to case. ASCII only,
// whatever the locale: the names of this system's files are plain ASCII, and a name that
// differs in any other byte is another file. velmdb's file service and dbreset both find
// VELMDB.DAT as velmdb.dat through this one comparison.
#pragma once

#include <algorithm>
#include <string_view>

namespace formats {

inline constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace formats
