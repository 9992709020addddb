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

// Of several names that are `wanted` to DOS, the one taken: the least in
// byte order, so that the choice never depends on the order a folder lists
// its entries in. Empty when none is.
template <typename Names>
std::string_view PickCaseless(const Names& names, std::string_view wanted) {
  std::string_view found;
  bool any = false;
  for (const auto& candidate : names) {
    const std::string_view name(candidate);
    if (SameNameIgnoringCase(name, wanted) && (!any || name < found)) {
      found = name;
      any = true;
    }
  }
  return found;
}

}  // namespace formats
