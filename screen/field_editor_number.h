// The text rules of number fields: what is read back from the input cells,
// and the decimal conversion that turns that text into a number. Pure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

// From the characters of a number field's input cells, in order: a "-" that
// comes before the first digit, then every digit; blanks, the other accepted
// characters and later "-" signs are dropped. Nothing left gives "0".
std::string NumberReadBack(std::string_view cells);

// The usual decimal conversion: an optional sign and one or more digits that
// fit a signed 32-bit number. Returns 0 and sets `value`, or the 1-based
// position of the first character that spoils the conversion (the length
// plus one when the text ends too early).
uint16_t DecimalValue(std::string_view text, int32_t& value);

}  // namespace screen
