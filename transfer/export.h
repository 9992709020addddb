// The Export command of the main menu: every record whose tags carry the
// scan tag (all of them for "*"), in name-index order, one line each in the
// format of export_line.h, into DatabaseBase + ".ASC", which is replaced.
// The file ends with a line holding only Ctrl-Z. Esc stops the walk; what was
// written stays and the file is ended and closed as usual. The new file takes
// the name only once it is complete: a failure (a full disk, an engine error)
// leaves the old export as it was, says so on row 25 and ends the program with
// the run-time error.
#pragma once

#include <cstdint>
#include <string_view>

#include "book/address_book.h"
#include "pc/text_file.h"
#include "screen/display.h"

namespace transfer {

// The whole command: the records carrying `tag`, in name order, to the data
// base's export file. The caller has cleared the work area and hidden the
// cursor. The message on row 13 shows its asterisks while a record is looked
// at and loses them once its line is written.
void ExportAddresses(screen::Display& display, book::AddressBook& book, std::string_view tag);

}  // namespace transfer
