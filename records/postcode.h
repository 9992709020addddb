// Postal codes that begin with a letter (Canadian and other foreign codes)
// are shown and exported without the ZIP code's hyphen.
#pragma once

#include <string_view>

namespace records {

// True when the code holds more than blanks and its first character (as
// stored, so a leading blank counts) is a capital A-Z.
bool IsLetterPostcode(std::string_view code);

}  // namespace records
