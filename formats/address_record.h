// The stored address: every record of VELMDB.DAT from record 1 on, 251 bytes without gaps. A
// string[n] field is one length byte and n character bytes, of which only the first (length)
// mean anything; a length byte above n cannot come from VELMDB and reads as n.
//
// | offset | size | field       | meaning                                                    |
// |--------|------|-------------|------------------------------------------------------------|
// | 0      | 4    | Status      | int32; 0 = in use, else the free chain's link              |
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

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace formats {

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

// Capacity n of the string[n] field at each offset.
constexpr std::size_t kLastNameCapacity = kFirstName - kLastName - 1;  // 25
constexpr std::size_t kFirstNameCapacity = kCompany - kFirstName - 1;  // 25
constexpr std::size_t kCompanyCapacity = kStreet1 - kCompany - 1;      // 40
}  // namespace address_layout

// The characters of the string[capacity] field at `field`, its length cut to the capacity.
inline std::string_view StoredString(const uint8_t* field, std::size_t capacity) {
  return {reinterpret_cast<const char*>(field + 1), std::min<std::size_t>(field[0], capacity)};
}

}  // namespace formats
