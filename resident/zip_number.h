// The number conversion the ZIP lookup applies to the ZIP field: the
// conversion of the language the program was written in, so that the same
// field text looks up the same number it always did.
#pragma once

#include <cstdint>
#include <string_view>

namespace resident {

// Leading blanks are skipped; then an optional "+" or "-", then either
// decimal digits or "$" and hexadecimal digits (either case), up to the last
// character: anything after the digits, trailing blanks included, spoils it.
// True with `value` set, or false when the text is no number (or does not fit a
// signed 32-bit number), leaving `value` alone.
bool ParseLongInt(std::string_view text, int32_t& value);

// The number that the first five characters of a ZIP field stand for, 0 when
// they are no number (a letter postcode, or a short code padded with blanks).
int32_t ZipNumber(std::string_view zip_field);

}  // namespace resident
