// A file of contacts read whole: its format told from its content (never
// from its name), its encoding (text_encoding.h), and every contact in it
// as the address record it becomes (contact_record.h), or why it is not.
//
// Formats: vCard (BEGIN:VCARD), LDIF (dn:, version:), abook's addressbook
// file, VELMDB's own export (lines of eleven quoted fields, as VELMDB.ASC;
// code page 437 when it is not valid UTF-8, as the export writes it), and
// CSV with a header row. A CSV file whose first row names no column this
// program knows has no header row: it is refused, with how to import it.
// Pure.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contacts/contact_record.h"

namespace contacts {

struct ContactEntry {
  int line_number = 0;
  std::string who;  // "Ann Lee" (UTF-8), for messages
  ContactRecord result;
};

struct ContactsFile {
  std::string format;    // "Google Contacts CSV", "vCard", "LDIF", ...
  std::string encoding;  // "UTF-8", "Windows-1252", ...
  // Where each column or property goes, for the dry run: "Last Name -> Last Name".
  std::vector<std::string> mapping;
  std::vector<ContactEntry> entries;                  // in file order
  std::vector<std::pair<int, std::string>> problems;  // bad lines and cards
  // Why nothing was read: the file is refused ("" when it was read).
  std::string refusal;
};

ContactsFile ReadContactsFile(std::string_view bytes);

}  // namespace contacts
