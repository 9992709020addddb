#include "forms/record_operations.h"
#include "records/name_key.h"

namespace forms {

void EditCurrent(screen::Display& display, resident::EnvelopePrinter& printer,
                 book::AddressBook& book, FormState& form, records::AddressRecord& record,
                 int32_t& CurrentRecNo, std::string& CurrentKey) {
  bool abort = false;
  const records::AddressRecord before = record;
  EditAddress(display, printer, form, record, abort, true);
  if (!abort) {
    book.Replace(CurrentRecNo, before, record);
    CurrentKey = records::RecordKey(record).str();
  }
  ShowAddress(display, record);
  book.NoteChange();
}

}  // namespace forms
