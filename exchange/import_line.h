// One line of a comma-delimited address file into an address record. Pure:
// the line's characters in, the record out.
//
// The line format is the export's: every field between double quotes, the
// three characters `","` between fields, nothing escaped:
//   "Mr.","John","Smith","","1 Main St","","Springfield","IL","62701","(217) 555-1234",""
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "exchange/import_state.h"
#include "records/address_record.h"

namespace exchange {

// A field of the file keeps at most this many characters; the rest of it is
// skipped and the next field is read from its own place.
constexpr std::size_t kImportSlotWidth = 40;
// Columns a line can be split into: slot 0 is never filled (position 0).
constexpr int kImportSlotCount = 12;

// Splits the first `field_count` fields off the line and fills each field of
// the record from the column `positions` names for it, cut to its width. A
// position of 0, beyond the columns read, or outside 1-11 gives an empty
// field. The zip loses its first "-", the phone goes through NormalizePhone
// and loses its trailing blanks. Values stand as they are between the quotes,
// blanks included. A double quote inside a field (from the second on) ends it
// early and shifts the rest of the line. Status and tags stay 0 and empty.
records::AddressRecord ParseImportLine(std::string_view line, const FieldOrder& positions,
                                       int field_count);

// The phone without blanks, "(", ")" and "-"; seven characters left (a number
// without area code) get three blanks in front, where the area code stands.
std::string NormalizePhone(std::string_view text);

// True when the line holds `","` anywhere: the least a line must have to be read.
bool LooksDelimited(std::string_view line);

}  // namespace exchange
