// The Import command of the main menu: the field-order screen, the file
// prompt, then every line of the file added as a new record to the data file
// and the name index, until the file ends (its physical end or a Ctrl-Z) or a
// line without `","` stops the reading with "THIS IS NOT A PROPER FILE".
// Records added before such a line stay. Text-file read failures end the
// program with the run-time error.
#pragma once

#include "book/address_book.h"
#include "exchange/import_state.h"
#include "pc/text_file.h"
#include "records/address_record.h"
#include "screen/display.h"

namespace transfer {

// Lines longer than this are cut and the rest of them skipped. It holds the
// longest line the export writes (every field full: 263 characters), so that
// an exported file reads back whole.
constexpr std::size_t kImportLineMax = 512;

// The whole command. `state` is kept by the caller for the run; `record` is
// the menu's record buffer, which afterwards holds the last record read (all
// zero bytes when the last line read was refused).
void ImportAddresses(screen::Display& display, book::AddressBook& book,
                     exchange::ImportState& state, records::AddressRecord& record);

// The file prompt and, unless it was left with Esc, the reading.
void ReadImportFile(screen::Display& display, book::AddressBook& book, exchange::ImportState& state,
                    records::AddressRecord& record);

}  // namespace transfer
