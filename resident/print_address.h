// Printing an envelope (F7, F8, F9), as the entry form and the browse ask
// for it: PrintAddress with the record on screen and the layout of the key.
// In the program that is VELM, handed the address on the text screen
// (VelmPrinter, velm_printer.h); nothing above this folder knows how.
#pragma once

#include <cstdint>
#include <optional>

#include "records/address_block.h"
#include "records/address_record.h"

namespace resident {

// The layout a key asks for (by scan code: F7, F8, F9), or nothing.
std::optional<records::AddressLayout> LayoutForKey(uint16_t scan_code);

class EnvelopePrinter {
 public:
  virtual ~EnvelopePrinter() = default;

  // An envelope for `record` in `layout`; the screen is as it was afterwards.
  virtual void PrintAddress(const records::AddressRecord& record,
                            records::AddressLayout layout) = 0;
};

}  // namespace resident
