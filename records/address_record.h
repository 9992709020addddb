// The stored address: every record of VELMDB.DAT from record 1 on. The byte
// layout is the data file's record format, 251 bytes without gaps; a string[n]
// field is one length byte and n character bytes, of which only the first
// (length) mean anything.
//
// | offset | size | field       | meaning                                                    |
// |--------|------|-------------|------------------------------------------------------------|
// | 0      | 4    | Status      | signed 32-bit LE; 0 = in use, else the engine's free link   |
// | 4      | 16   | Title       | string[15], form of address ("Mr.", "Mrs." ...)             |
// | 20     | 26   | LastName    | string[25]                                                 |
// | 46     | 26   | FirstName   | string[25]                                                 |
// | 72     | 41   | Company     | string[40]; keys a record that has no names                 |
// | 113    | 36   | Street1     | string[35]                                                 |
// | 149    | 36   | Street2     | string[35]                                                 |
// | 185    | 26   | City        | string[25]                                                 |
// | 211    | 3    | State       | string[2], state or territory code in capitals              |
// | 214    | 10   | Zip         | string[9], ZIP, ZIP+4 or a postcode beginning with a letter |
// | 224    | 11   | Phone       | string[10], digits only                                     |
// | 235    | 6    | Ext         | string[5], telephone extension, digits                      |
// | 241    | 2    | Tags[0]     | string[1], tag character 1                                  |
// | 243    | 2    | Tags[1]     | string[1], tag character 2                                  |
// | 245    | 2    | Tags[2]     | string[1], tag character 3                                  |
// | 247    | 2    | Tags[3]     | string[1], tag character 4                                  |
// | 249    | 2    | Tags[4]     | string[1], tag character 5                                  |
// | 251    |      | (end)       | also the record length of the data file                     |
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pstring.h"

namespace records {

namespace address_layout {
constexpr std::size_t kStatus = 0;
constexpr std::size_t kTitle = 4;
constexpr std::size_t kLastName = 20;
constexpr std::size_t kFirstName = 46;
constexpr std::size_t kCompany = 72;
constexpr std::size_t kStreet1 = 113;
constexpr std::size_t kStreet2 = 149;
constexpr std::size_t kCity = 185;
constexpr std::size_t kState = 211;
constexpr std::size_t kZip = 214;
constexpr std::size_t kPhone = 224;
constexpr std::size_t kExt = 235;
constexpr std::size_t kTags = 241;  // five string[1] fields, 2 bytes apart
constexpr std::size_t kTagCount = 5;
constexpr std::size_t kSize = 251;
}  // namespace address_layout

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
