// The program's EnvelopePrinter: VELM, handed the address on the emulated
// text screen. The address box pops up with the record's address block in
// it, VELM takes the block off the screen (hand_to_printer.h: a resident VELM
// through its command routine, else the velm program), and the box closes
// again, leaving the screen as it was. Everything of the hand-off to VELM is
// behind this class.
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
#include <string>

#include "formats/address_page.h"
#include "pc/console_output.h"
#include "records/address_block.h"
#include "records/address_record.h"
#include "resident/print_address.h"
#include "screen/display.h"

namespace resident {

constexpr screen::StoredBox kAddressBox = screen::StoredBox::kAddressMarker;
// Where the block stands in the box (formats/address_page.h).
constexpr uint16_t kAddressColumn = formats::kAddressColumn;
constexpr uint16_t kFirstAddressRow = formats::kFirstAddressRow;
// What velm says goes inside the box under the block (rows 16-20), off the
// frame, where it is read before the box closes: columns 3-66, rows 21-23.
// Its last line stays on row 25 afterwards, for as long as the screen keeps it.
constexpr pc::ConsoleArea kReportArea{3, 21, 66, 23};
constexpr uint16_t kReportRow = 25;

// The /U and /A settings of the run, which shape every printed address.
struct PrintStyle {
  bool UpperCaseStyle = false;     // /U: printed addresses in capitals
  bool AbbreviatedStates = false;  // /A: state codes not expanded to names
};

// The envelope printing of one run: the print style and whether the next
// start of velm is the run's first.
class VelmPrinter final : public EnvelopePrinter {
 public:
  explicit VelmPrinter(screen::Display& display, PrintStyle print_style = {})
      : style(print_style), display_(display) {}

  // Composes the block for `layout` in the run's style, shows it in the
  // address box, hands over to VELM and closes the box.
  void PrintAddress(const records::AddressRecord& record, records::AddressLayout layout) override;

  // The hand-off alone (hand_to_printer.cc).
  void HandToPrinter();

  bool FirstExecPending() const { return first_exec_pending_; }
  // The last line the velm program said at the last hand-off (code page
  // 437), empty when it said nothing or was not run.
  const std::string& LastReport() const { return last_report_; }

  PrintStyle style;

 private:
  screen::Display& display_;
  bool first_exec_pending_ = true;  // the next start of velm passes "/C"
  std::string last_report_;
};

}  // namespace resident
