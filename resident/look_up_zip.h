// The entry form's F2: fills City and State of the address being edited from
// its ZIP code through ZIPKEY, and shows the two fields again. Nothing
// happens when ZIPKEY is not resident; ZIPKEY's failures are never reported
// (an unknown code shows as an empty city and a blank state).
#pragma once

#include <functional>
#include <string_view>

#include "records/address_record.h"
#include "resident/zip_key.h"

namespace resident {

// Where the entry form shows City and State, for the display-only redraw
// (field mode "W") after a lookup: template, column and row.
struct ZipFieldPlace {
  std::string_view field_template;
  int column;
  int row;
};
constexpr ZipFieldPlace kZipCityPlace{"City: |||||||||||||||||||||||||", 5, 17};
constexpr ZipFieldPlace kZipStatePlace{"State: >>", 43, 17};

// Shows the record's City and State again where the form keeps them; the
// entry form supplies it (its field editor, colours, exit code and cursor).
using ZipRedisplay = std::function<void(const records::AddressRecord&)>;

// The ZIP code is the first five characters of Zip as a number (0 when they
// are none); City gets ZIPKEY's city cut to 25 characters (empty on failure:
// the old city is lost), State its two-letter code (two blanks on failure).
void LookUpZip(ZipKeyLink& link, records::AddressRecord& record, const ZipRedisplay& redisplay);

}  // namespace resident
