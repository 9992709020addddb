// The address block of an envelope: the record's lines in the order one of
// the three layouts asks for, as VELM reads them off the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/address_page.h"
#include "records/address_record.h"

namespace records {

// The three layouts, each asked for by its function key.
enum class AddressLayout : uint8_t {
  kPersonFirst,   // F7: person, company, streets, city
  kCompanyFirst,  // F8: company, person, streets, city
  kAttention,     // F9: company, streets, city, "ATTN: " person
};
constexpr AddressLayout kPersonFirstLayout = AddressLayout::kPersonFirst;
constexpr AddressLayout kCompanyFirstLayout = AddressLayout::kCompanyFirst;
constexpr AddressLayout kAttentionLayout = AddressLayout::kAttention;

// As many lines as the envelope hand-off's address box has rows, each as
// long as a line there may run (formats/address_page.h); longer lines are cut.
constexpr std::size_t kAddressLineLength = formats::kLongestAddressLine;
constexpr std::size_t kShownAddressLines = formats::kLastAddressRow - formats::kFirstAddressRow + 1;

struct AddressBlock {
  // L1 to L6. L1 to L5 are shown top to bottom, each only when it holds more
  // than blanks; L6 is the rearrangement's working line and never shown.
  std::array<std::string, 6> lines;
};

// Trimmed fields, the person line built from title and names, the city line
// with the state's name (or its code: `abbreviated_states`, the /A switch) and
// the ZIP code with its dash, rearranged for `layout`. `upper_case_style` (/U) writes the state
// code as stored after two blanks, two blanks before the ZIP code, and every line in capitals.
AddressBlock ComposeAddressBlock(const records::AddressRecord& record, AddressLayout layout,
                                 bool upper_case_style, bool abbreviated_states);

}  // namespace records
