// The contacts readers on any bytes: a CSV file with its header row, an
// LDIF file, abook's addressbook file, and whatever the format detection
// makes of them (vCard and VELMDB's export included).
//
// Input: the bytes of a contacts file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "contacts/abook_contacts.h"
#include "contacts/contacts_file.h"
#include "contacts/csv_contacts.h"
#include "contacts/ldif_contacts.h"
#include "fuzz/fuzz_check.h"

namespace {

// Every contact's line lies in the file, in order.
template <typename Contacts>
void CheckLines(const Contacts& contacts, int lines) {
  int last = 0;
  for (const auto& c : contacts) {
    fuzz::Check(c.line_number >= last && c.line_number <= lines, "contact line number");
    last = c.line_number;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int lines = 1 + static_cast<int>(size);

  const contacts::CsvContacts csv = contacts::ReadCsvContacts(bytes);
  CheckLines(csv.contacts, lines);
  fuzz::Check(csv.layout.columns.size() == csv.header.size(), "a column without its name");
  CheckLines(contacts::ReadLdifContacts(bytes).contacts, lines);
  CheckLines(contacts::ReadAbookContacts(bytes).contacts, lines);

  const contacts::ContactsFile file = contacts::ReadContactsFile(bytes);
  fuzz::Check(file.refusal.empty() || file.entries.empty(), "a refused file gave contacts");
  for (const contacts::ContactEntry& e : file.entries) {
    fuzz::Check(e.result.written != !e.result.skip_reason.empty(), "written and skipped");
    for (const auto& [kind, count] : e.result.left_out)
      fuzz::Check(!kind.empty() && count > 0, "an empty count of what was not kept");
  }
  fuzz::Check(contacts::ReadContactsFile(bytes).entries.size() == file.entries.size(),
              "not repeatable");
  return 0;
}
