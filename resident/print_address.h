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
#include "resident/address_block.h"
#include "screen/display.h"

namespace resident {

constexpr int kAddressBox = 6;  // stored screen MARKER.WIN
constexpr uint16_t kAddressColumn = 2;
constexpr uint16_t kFirstAddressRow = 16;

// The /U and /A settings of the run, which shape every printed address.
struct PrintStyle {
  bool UpperCaseStyle = false;     // /U: printed addresses in capitals
  bool AbbreviatedStates = false;  // /A: state codes not expanded to names
};

// The envelope printing of one run: the print style and whether the next
// start of velm is the run's first.
class EnvelopePrinter {
 public:
  explicit EnvelopePrinter(screen::Display& display, PrintStyle print_style = {})
      : style(print_style), display_(display) {}

  // Composes the block for `layout` in the run's style, shows it in the
  // address box, hands over to VELM and closes the box.
  void PrintAddress(const records::AddressRecord& record, AddressLayout layout);

  // The hand-off alone (hand_to_printer.cc).
  void HandToPrinter();

  bool FirstExecPending() const { return first_exec_pending_; }

  PrintStyle style;

 private:
  screen::Display& display_;
  bool first_exec_pending_ = true;  // the next start of velm passes "/C"
};

}  // namespace resident
