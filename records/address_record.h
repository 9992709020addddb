// The stored address: every record of VELMDB.DAT from record 1 on. The byte
// layout is the data file's record format, 251 bytes without gaps: the table in
// formats/address_record.h, which dbreset --check reads too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/address_record.h"
#include "text/pstring.h"

namespace records {

namespace address_layout = formats::address_layout;

constexpr std::size_t kAddressRecordSize = address_layout::kSize;
using AddressRecordBytes = std::array<uint8_t, kAddressRecordSize>;

struct AddressRecord {
  int32_t Status = 0;
  text::PString<15> Title;
  text::PString<25> LastName;
  text::PString<25> FirstName;
  text::PString<40> Company;
  text::PString<35> Street1;
  text::PString<35> Street2;
  text::PString<25> City;
  text::PString<2> State;
  text::PString<9> Zip;
  text::PString<10> Phone;
  text::PString<5> Ext;
  std::array<text::PString<1>, address_layout::kTagCount> Tags;  // Tags[0] is tag 1

  // The record as it lies in the data file. Bytes past each field's length
  // travel unchanged, so a record read and written back stays byte-identical.
  void ToBytes(std::span<uint8_t, kAddressRecordSize> out) const;
  AddressRecordBytes ToBytes() const;
  void FromBytes(std::span<const uint8_t, kAddressRecordSize> in);
  static AddressRecord Parse(std::span<const uint8_t, kAddressRecordSize> in);
};

}  // namespace records
