// The entry form's F2: fills City and State of the address being edited from
// its ZIP code through the ZIP directory, and shows the two fields again.
// Nothing happens when there is no directory to ask; its failures are never
// reported (an unknown code shows as an empty city and a blank state).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "records/address_record.h"
#include "resident/zip_directory.h"
#include "screen/field_editor.h"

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

// Shows the record's City and State again where the form keeps them.
using ZipRedisplay = std::function<void(records::AddressRecord&)>;

// What the entry form's redraw needs: its field editor, the form's colours
// and its ExitCode and CursorIndex variables, which the redraw passes on to
// the editor.
struct ZipFormFields {
  screen::FieldEditor& editor;
  screen::FieldColours colours;
  uint16_t& ExitCode;
  uint16_t& CursorIndex;
};

// The entry form's redraw: City and State by EditText in mode "W" (display
// only) at their places, status row 25. The form's variables must outlive it.
ZipRedisplay FormRedisplay(const ZipFormFields& form);

// The ZIP code is the first five characters of Zip as a number (0 when they
// are none); City gets the directory's city cut to 25 characters (empty on
// failure: the old city is lost), State its two-letter code (two blanks on
// failure).
void LookUpZip(ZipDirectory& directory, records::AddressRecord& record,
               const ZipRedisplay& redisplay);

}  // namespace resident
