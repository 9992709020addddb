// Trailing blanks off a text: fields filled by the entry form carry every
// input position, blanks included, so most comparisons and displays trim first.
#pragma once

#include <string>
#include <string_view>

namespace records {

// The text cut to 80 characters, then without its trailing blanks (20h only:
// tabs and other white space stay, and so do leading blanks).
std::string TrimRight(std::string_view text);
// The same as a view into `text`.
std::string_view TrimmedRight(std::string_view text);

}  // namespace records
