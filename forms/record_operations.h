// The four record operations behind the menus: Add, the search that starts a
// browse, Edit and Delete. Each changes the data base through the address
// book, which keeps the data file and the name index in step, and counts
// itself with NoteChange, also when the user backs out, so the files are
// brought up to date on disk every fifth time.
#pragma once

#include <cstdint>
#include <string>

#include "book/address_book.h"
#include "forms/entry_form.h"
#include "records/address_record.h"
#include "resident/print_address.h"
#include "screen/display.h"
#include "text/pstring.h"

namespace forms {

// The city and state of the last address saved by Add, offered in the next
// new address. Kept for the run; an aborted Add leaves them alone.
struct AddState {
  text::PString<25> LastCity;
  text::PString<2> LastState;
};

// A new address through the form: stored and indexed unless aborted with
// Esc (then the work area is cleared); a saved one stays on the screen.
void AddAddress(screen::Display& display, resident::EnvelopePrinter& printer,
                book::AddressBook& book, FormState& form, AddState& add,
                records::AddressRecord& record);

// The find screen and the search: asks for a last and a first name (F10
// searches) and positions the index on the first entry whose key is not less
// than theirs, or on the last entry when every key is smaller, leaving its
// record number and key. With no record in use it only beeps and returns
// false.
bool FindFirst(screen::Display& display, book::AddressBook& book, int32_t& CurrentRecNo,
               std::string& CurrentKey);

// The form over the browse's current record; unless aborted it is written
// back, and re-keyed when its key changed (which clears the index position).
// F7-F9 print during the edit. The record is shown as it stands afterwards.
void EditCurrent(screen::Display& display, resident::EnvelopePrinter& printer,
                 book::AddressBook& book, FormState& form, records::AddressRecord& record,
                 int32_t& CurrentRecNo, std::string& CurrentKey);

// Asks for "D" on row 25; when given, removes the current record's index
// entry and then the record, and positions the browse on the entry that
// followed it (or on the last entry). A record whose entry is missing stays.
void DeleteCurrent(screen::Display& display, book::AddressBook& book,
                   const records::AddressRecord& record, int32_t& CurrentRecNo,
                   std::string& CurrentKey);

}  // namespace forms
