// The address block of an envelope: the record's lines in the order one of
// the three layouts asks for, as VELM reads them off the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "records/address_record.h"

namespace resident {

// The layout code is the number of the function key that asks for it.
using AddressLayout = uint16_t;
constexpr AddressLayout kPersonFirstLayout = 7;   // F7: person, company, streets, city
constexpr AddressLayout kCompanyFirstLayout = 8;  // F8: company, person, streets, city
constexpr AddressLayout kAttentionLayout = 9;     // F9: company, streets, city, "ATTN: " person

constexpr std::size_t kAddressLineLength = 70;  // longer lines are cut
constexpr std::size_t kShownAddressLines = 5;

struct AddressBlock {
  // L1 to L6. L1 to L5 are shown top to bottom, each only when it holds more
  // than blanks; L6 is the rearrangement's working line and never shown.
  std::array<std::string, 6> lines;
};

// Trimmed fields, the person line built from title and names, the city line
// with the state's name (or its code: `abbreviated_states`, the /A switch) and
// the ZIP code with its dash, rearranged for `layout` (any code other than 8
// and 9 is taken as 7). `upper_case_style` (/U) writes the state code as
// stored after two blanks, two blanks before the ZIP code, and every line in
// capitals.
AddressBlock ComposeAddressBlock(const records::AddressRecord& record, AddressLayout layout,
                                 bool upper_case_style, bool abbreviated_states);

}  // namespace resident
