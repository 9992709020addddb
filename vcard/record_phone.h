// A phone number as an address record keeps it: ten digits (a leading +1 or
// 1 dropped), or seven after three blanks, or none (an extension alone), with the extension ("x12",
// "ext. 12", "#12", ";ext=12" of a tel: URI) split off as digits. Pure.
#pragma once

#include <string>
#include <string_view>

namespace vcard {

struct RecordPhone {
  std::string digits;  // as the Phone field keeps them, when `fits`
  std::string ext;     // its digits, however many
  bool fits = false;   // ten digits or seven, or no number but an extension
};

// `value` as written: "(217) 555-1234 x12", "tel:+1-217-555-1234;ext=12".
RecordPhone ReadRecordPhone(std::string_view value);

}  // namespace vcard
