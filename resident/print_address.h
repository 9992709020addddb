// Printing an envelope (F7, F8, F9): the address box pops up with the
// record's address block in it, VELM takes the block off the screen, and the
// box closes again, leaving the screen as it was.
//
// What VELM finds on the text screen during the hand-off:
//
// | place                           | content                                          |
// |---------------------------------|--------------------------------------------------|
// | columns 1-68, rows 15-24        | stored box 6 (MARKER.WIN), black on cyan         |
// | column 2, rows 16-20            | the block's non-blank lines in layout order, one |
// |                                 | per row without gaps, in AddressFg on AddressBg  |
#pragma once

#include <cstdint>

#include "records/address_record.h"
#include "records/program_context.h"
#include "resident/address_block.h"

namespace resident {

constexpr int kAddressBox = 6;  // stored screen MARKER.WIN
constexpr uint16_t kAddressColumn = 2;
constexpr uint16_t kFirstAddressRow = 16;

// Composes the block for `layout` with the run's /U and /A settings, shows
// it in the address box, hands over to VELM and closes the box.
void PrintAddress(records::ProgramContext& ctx, const records::AddressRecord& record,
                  AddressLayout layout);

}  // namespace resident
