// A whole export file (VELMDB.ASC, or a file in its format) read back into
// records, for the programs that work from it: velm's runs of envelopes and
// labels, and the vCard converter. Pure: the file's bytes in, records and
// the problems found out.
//
// Lines end at CR LF, CR or LF; a Ctrl-Z ends the file (the export's last
// line). Lines of blanks only are passed over. Every other line must be one
// the export could have written: eleven fields between double quotes, `","`
// between them, no double quote inside a field, and no field longer than the
// record keeps (the zip without its dash, the phone without its marks).
// Such a line is read as the import reads it with the positions Title 1,
// First Name 2, Last Name 3, Company 4, Street Address 1 5, ... Ext 11.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/import_state.h"
#include "records/address_record.h"

namespace exchange {

// The export's column of each field, indexed by ImportField.
constexpr FieldOrder kExportFieldOrder = {1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr int kExportFieldCount = 11;

// The largest export file the programs read: an export of a million
// records is some 250 MB, and a line holds at most some 270 bytes, so two
// million records of any length fit.
constexpr std::size_t kLargestExportFile = std::size_t{512} << 20;

struct ExportFileRecord {
  int line_number = 0;  // 1-based
  records::AddressRecord record;
};

struct ExportFileProblem {
  int line_number = 0;
  std::string what;  // "has 9 fields; the export format has 11"
};

struct ExportFileContents {
  std::vector<ExportFileRecord> records;  // in file order
  std::vector<ExportFileProblem> problems;
};

ExportFileContents ReadExportFile(std::string_view bytes);

// The record of one line (without its line end), or the problem with it in
// `problem`.
records::AddressRecord ReadExportLine(std::string_view line, std::string& problem);

}  // namespace exchange
