#include "resident/print_address.h"

#include "pc/pc_keys.h"

namespace resident {

std::optional<records::AddressLayout> LayoutForKey(uint16_t scan_code) {
  switch (scan_code) {
    case pc::scan::kF7:
      return records::AddressLayout::kPersonFirst;
    case pc::scan::kF8:
      return records::AddressLayout::kCompanyFirst;
    case pc::scan::kF9:
      return records::AddressLayout::kAttention;
    default:
      return std::nullopt;
  }
}

}  // namespace resident
