// Address records as a CSV file (RFC 4180) in UTF-8 with a byte order mark,
// under the column names of Outlook's export, which Google Contacts and
// Outlook both import without a mapping. A record with a company gives its
// address and phone as the business ones, any other as the home ones: the
// import reads them back in the same place. The phone is written as people
// write it, its extension after " x". Read back by ReadContactsFile, the
// file gives the same records (without their tags, which no column holds,
// and without trailing blanks). Pure.
#pragma once

#include <string>

#include "records/address_record.h"

namespace contacts {

// The header row, CR LF ended, after the byte order mark.
std::string CsvExportHeader();
// One record's row, CR LF ended, appended to `out`.
void AppendCsvExportRow(const records::AddressRecord& record, std::string& out);

}  // namespace contacts
