#include "forms/record_operations.h"

namespace forms {

void AddAddress(screen::Display& display, resident::EnvelopePrinter& printer,
                book::AddressBook& book, FormState& form, AddState& add,
                records::AddressRecord& record) {
  bool abort = false;
  record = records::AddressRecord{};
  record.City = add.LastCity;
  record.State = add.LastState;
  EditAddress(display, printer, form, record, abort, false);
  if (abort) {
    display.screen.ClearWorkArea();
  } else {
    add.LastCity = record.City;
    add.LastState = record.State;
    book.Add(record);
  }
  book.NoteChange();
}

}  // namespace forms
