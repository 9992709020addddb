// The stored address: every record of VELMDB.DAT from record 1 on. The byte
// layout is the data file's record format, 251 bytes without gaps: the table in
// formats/address_record.h, which dbreset --check reads too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/address_record.h"
#include "platform/pstring.h"

namespace records {

namespace address_layout = formats::address_layout;

constexpr std::size_t kAddressRecordSize = address_layout::kSize;
using AddressRecordBytes = std::array<uint8_t, kAddressRecordSize>;

struct AddressRecord {
  int32_t Status = 0;
  platform::PString<15> Title;
  platform::PString<25> LastName;
  platform::PString<25> FirstName;
  platform::PString<40> Company;
  platform::PString<35> Street1;
  platform::PString<35> Street2;
  platform::PString<25> City;
  platform::PString<2> State;
  platform::PString<9> Zip;
  platform::PString<10> Phone;
  platform::PString<5> Ext;
  std::array<platform::PString<1>, address_layout::kTagCount> Tags;  // Tags[0] is tag 1

  // The record as it lies in the data file. Bytes past each field's length
  // travel unchanged, so a record read and written back stays byte-identical.
  void ToBytes(std::span<uint8_t, kAddressRecordSize> out) const;
  AddressRecordBytes ToBytes() const;
  void FromBytes(std::span<const uint8_t, kAddressRecordSize> in);
  static AddressRecord Parse(std::span<const uint8_t, kAddressRecordSize> in);
};

}  // namespace records
