// The data-entry form: all sixteen fields of an address on the work area,
// shown first and then edited one after another until F10 (save) or Esc
// (abort). Up, Down and Enter move between the fields, wrapping round; a
// State code that is not in the state table forces the pick list before the
// field can be left; F1 gives help (the pick list on State), F2 fills City and
// State from the ZIP directory, and F7-F9 print the address as typed so far
// when the caller allows it.
#pragma once

#include <cstdint>

#include "records/address_record.h"
#include "resident/print_address.h"
#include "resident/zip_directory.h"
#include "screen/display.h"

namespace forms {

// What the form keeps while it runs; the program keeps one for the whole run.
struct FormState {
  uint16_t ExitCode = 0;     // scan code of the key that ended the last edit
  uint16_t CursorIndex = 1;  // input position the last edit ended on
  // What F2 asks; without one, F2 does nothing.
  resident::ZipDirectory* zip_directory = nullptr;
  uint16_t StateChoice = 1;  // the state pick list's last highlight
};

// Runs the form over the record, which holds everything typed afterwards,
// whether saved or not. Esc sets `abort`; F10 leaves it alone. On leaving,
// the status lines are cleared and the bars redrawn; the fields stay shown.
// F7-F9 print through `printer` when `print_permission` is given.
void EditAddress(screen::Display& display, resident::EnvelopePrinter& printer, FormState& form,
                 records::AddressRecord& record, bool& abort, bool print_permission);

// The sixteen fields display-only, with the form's templates at the form's
// places; nothing else on the screen is touched.
void ShowAddress(screen::Display& display, const records::AddressRecord& record);

}  // namespace forms
