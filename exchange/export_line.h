// One address record as a line of the comma-delimited export file. Pure.
//
// The eleven fields, each between double quotes, separated by `","` with no
// blanks around it, nothing escaped (a double quote inside a field is written
// as it stands):
//
// | no. | field     | written as                                                  |
// |-----|-----------|-------------------------------------------------------------|
// | 1   | Title     | trailing blanks removed                                     |
// | 2   | FirstName | trailing blanks removed                                     |
// | 3   | LastName  | trailing blanks removed                                     |
// | 4   | Company   | trailing blanks removed                                     |
// | 5   | Street1   | trailing blanks removed                                     |
// | 6   | Street2   | trailing blanks removed                                     |
// | 7   | City      | trailing blanks removed                                     |
// | 8   | State     | as stored, blanks kept                                      |
// | 9   | Zip       | ExportZip, then trailing blanks removed                     |
// | 10  | Phone     | ExportPhone, blanks kept                                    |
// | 11  | Ext       | trailing blanks removed                                     |
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "records/address_record.h"

namespace exchange {

// The line without its line end.
std::string FormatExportLine(const records::AddressRecord& record);
// Room for the longest line: every field at its longest, the zip's dash, the
// phone's four marks, and the quotes and commas around eleven fields.
inline constexpr std::size_t kExportLineMax = [] {
  using R = records::AddressRecord;
  return decltype(R::Title)::kCapacity + decltype(R::FirstName)::kCapacity +
         decltype(R::LastName)::kCapacity + decltype(R::Company)::kCapacity +
         decltype(R::Street1)::kCapacity + decltype(R::Street2)::kCapacity +
         decltype(R::City)::kCapacity + decltype(R::State)::kCapacity +
         (decltype(R::Zip)::kCapacity + 1) + (decltype(R::Phone)::kCapacity + 4) +
         decltype(R::Ext)::kCapacity + 2 + 3 * 10;
}();
using ExportLineRoom = std::array<char, kExportLineMax>;
// The same in `room`, which an export uses again for every record.
std::string_view FormatExportLine(const records::AddressRecord& record, ExportLineRoom& room);

// The zip as stored (at most the nine characters a record holds), with a "-"
// before the sixth character when it is not a letter postcode and holds more
// than five characters before its trailing blanks: nine digits read as five,
// a dash and four.
std::string ExportZip(std::string_view zip);

// "(", three characters, ") ", three characters, "-", the rest: the stored ten
// characters of a phone as people write them. A shorter phone gets the marks
// that fall beyond its end appended, so an empty one reads "() -".
std::string ExportPhone(std::string_view phone);

}  // namespace exchange
