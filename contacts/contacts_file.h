// A file of contacts: its format told from its content (never from its
// name), its encoding (text_encoding.h), and every contact in it as the
// address record it becomes (contact_record.h), or why it is not. The
// reader gives them one at a time, so that a file of a hundred thousand
// contacts is never held as contacts all at once (CSV and the export are
// read row by row; a vCard, LDIF or abook file, of the size an address book
// has, is parsed first and made into records one at a time).
//
// Formats: vCard (BEGIN:VCARD), LDIF (dn:, version:), abook's addressbook
// file, VELMDB's own export (lines of eleven quoted fields, as VELMDB.ASC;
// code page 437 when it is not valid UTF-8, as the export writes it), and
// CSV with a header row. A CSV file whose first row names no column this
// program knows has no header row: it is refused, with how to import it.
// Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contacts/contact_record.h"
#include "contacts/csv_contacts.h"

namespace contacts {

struct ContactEntry {
  int line_number = 0;
  std::string who;  // "Ann Lee" (UTF-8), for messages: ContactsReader::Who
  ContactRecord result;
};

using LineProblems = std::vector<std::pair<int, std::string>>;  // line number, what

class ContactsReader {
 public:
  // `bytes` is the whole file; it must outlive the reader.
  explicit ContactsReader(std::string_view bytes);
  ContactsReader(const ContactsReader&) = delete;
  ContactsReader& operator=(const ContactsReader&) = delete;

  const std::string& format() const { return format_; }      // "Google Contacts CSV", "vCard", ...
  const std::string& encoding() const { return encoding_; }  // "UTF-8", "Windows-1252", ...
  // Where each column or property goes, for the dry run: "Last Name -> Last Name".
  const std::vector<std::string>& mapping() const { return mapping_; }
  // Why nothing is read: the file is refused ("" when it is read).
  const std::string& refusal() const { return refusal_; }

  // The next contact into `entry` (`who` left alone); false at the end.
  bool Next(ContactEntry& entry);
  // "Ann Lee", or the company, or "" (UTF-8): the contact Next gave last.
  std::string Who(const ContactEntry& entry) const;
  // The bad lines and cards met so far, in file order, for the caller to
  // report and clear.
  LineProblems& problems() { return problems_; }
  // How much of the file has been read, from 0 to 1.
  double Done() const;

 private:
  bool NextExportLine(ContactEntry& entry);

  enum class Kind { kNothing, kExport, kCsv, kParsed } kind_ = Kind::kNothing;
  std::string format_, encoding_, refusal_;
  std::vector<std::string> mapping_;
  LineProblems problems_;
  std::string converted_;  // the file in UTF-8, where it was not
  std::string_view text_;  // what is read: the bytes, or `converted_`
  std::size_t pos_ = 0;    // the export's next line
  int line_ = 0;           // the export's lines read
  bool export_in_utf8_ = false;
  std::optional<CsvContactsReader> csv_;
  std::vector<Contact> parsed_;  // a vCard, LDIF or abook file's contacts
  std::size_t next_ = 0;         // into parsed_
  Contact contact_;              // the last given, for Who
};

struct ContactsFile {
  std::string format;    // "Google Contacts CSV", "vCard", "LDIF", ...
  std::string encoding;  // "UTF-8", "Windows-1252", ...
  // Where each column or property goes, for the dry run: "Last Name -> Last Name".
  std::vector<std::string> mapping;
  std::vector<ContactEntry> entries;  // in file order
  LineProblems problems;              // bad lines and cards
  // Why nothing was read: the file is refused ("" when it was read).
  std::string refusal;
};

// All of a file's contacts at once (`who` filled in), and its bad lines.
ContactsFile ReadContactsFile(std::string_view bytes);

}  // namespace contacts
