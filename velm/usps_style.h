// The postal service's addressing style (--usps): capitals, no punctuation,
// and the standard abbreviations of its addressing standard, Publication 28:
// street suffixes (Appendix C1, every spelling it lists: AVENUE, AVENU, AV
// -> AVE), secondary unit designators (Appendix C2: SUITE -> STE), and the
// directionals (NORTH -> N).
//
// On the delivery line only the words in the places the standard
// abbreviates are touched: the last word of the street name is its suffix
// ("100 AVENUE ROAD" -> "100 AVENUE RD": of two suffix words the second is
// abbreviated), a directional before the name or after the suffix, and the
// word before a unit's number. A street whose name is a suffix or a
// directional word keeps it ("12 NORTH ST", "PARK AVE").
//
// Works on code page 437 text as the records hold it; only ASCII letters and
// marks are changed here, capitals beyond ASCII are left to the address
// block's /U style.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velm {

// The standard abbreviation of a street suffix in any spelling Appendix C1
// lists ("BOULEVARD", "BOULV", "BLVD" -> "BLVD"), of a unit designator
// ("APARTMENT" -> "APT"), of a directional ("SOUTHWEST" -> "SW"); empty for
// any other word. Words are in capitals.
std::string_view StreetSuffixAbbreviation(std::string_view word);
std::string_view UnitDesignatorAbbreviation(std::string_view word);
std::string_view DirectionalAbbreviation(std::string_view word);

// Any line: ASCII letters in capitals, punctuation dropped (the hyphen, the
// slash, "&" and "#" stay: ZIP+4, "1/2", "A&P"), blanks between words single.
std::string UspsPlainLine(std::string_view line);

// A delivery address line ("123 North Main Street, Suite 4" -> "123 N MAIN
// ST STE 4"), or a line of its unit alone ("Apartment 4B" -> "APT 4B").
// "P.O. Box" and "Post Office Box" become "PO BOX".
std::string UspsDeliveryLine(std::string_view line);

// The lines of an address block (in capitals) in the style: each a plain
// line, and the city, state and ZIP code line last: an "ATTN" line below it
// goes to the top, where the standard puts the attention line.
std::vector<std::string> UspsBlock(std::vector<std::string> lines);

}  // namespace velm
