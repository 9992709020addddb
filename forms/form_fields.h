// The sixteen fields of the entry form, in their order of movement: the
// template each is shown and edited through and where its first character
// stands (column, row). The count of input positions of each template is the
// length of its record field, so a field read back from the screen fills it.
//
// | no. | field     | column | row |   | no. | field   | column | row |
// |-----|-----------|--------|-----|---|-----|---------|--------|-----|
// | 1   | Title     | 5      | 5   |   | 9   | Zip     | 57     | 17  |
// | 2   | LastName  | 5      | 7   |   | 10  | Phone   | 5      | 19  |
// | 3   | FirstName | 5      | 9   |   | 11  | Ext     | 31     | 19  |
// | 4   | Company   | 5      | 11  |   | 12  | Tags[0] | 43     | 19  |
// | 5   | Street1   | 5      | 13  |   | 13  | Tags[1] | 59     | 19  |
// | 6   | Street2   | 5      | 15  |   | 14  | Tags[2] | 63     | 19  |
// | 7   | City      | 5      | 17  |   | 15  | Tags[3] | 67     | 19  |
// | 8   | State     | 43     | 17  |   | 16  | Tags[4] | 71     | 19  |
#pragma once

#include <cstdint>
#include <string_view>

#include "records/address_record.h"
#include "screen/display.h"

namespace forms {

constexpr int kFormFieldCount = 16;
constexpr int kCityField = 7;
constexpr int kStateField = 8;
constexpr int kZipField = 9;

// Postcodes that begin with a letter take nine free positions; every other
// code is shown as a ZIP code with the dash after its fifth character.
constexpr std::string_view kLetterZipTemplate = "Zip: >>>>>>>>> ";
constexpr std::string_view kUsZipTemplate = "Zip: >>>>>->>>>";

struct FormFieldPlace {
  std::string_view field_template;
  uint16_t column;
  uint16_t row;
};

// Field `number` (1-16) of the form. The Zip template follows the value the
// field holds now, so it is asked for anew every time the field is shown.
FormFieldPlace FormField(int number, const records::AddressRecord& record);

// One EditText call on field `number` of the record with the form's colours
// and status row 25.
void EditFormField(screen::Display& display, char mode, int number, records::AddressRecord& record,
                   uint16_t& exit_code, uint16_t& cursor_index);

}  // namespace forms
