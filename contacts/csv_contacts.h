// The contacts of a CSV file with a header row (csv_header.h), one per row
// after it. A cell may hold several values joined by " ::: ", as Google
// writes several phones or e-mail addresses of one kind; each counts. Pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contacts/contact.h"
#include "contacts/csv_header.h"

namespace contacts {

struct CsvContacts {
  char separator = ',';
  std::vector<std::string> header;
  CsvLayout layout;
  std::vector<Contact> contacts;
};

// `utf8` is the whole file. An empty file gives no header and no contacts.
CsvContacts ReadCsvContacts(std::string_view utf8);

// The first row of a CSV file and its separator, for telling a header row
// from data before anything else is read.
CsvContacts ReadCsvHeaderOnly(std::string_view utf8);

// The values of a cell: split at " ::: ", each trimmed, empty ones left out.
std::vector<std::string> CellValues(std::string_view cell);

}  // namespace contacts
