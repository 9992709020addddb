#include "forms/form_fields.h"

#include <array>

#include "records/postcode.h"

namespace forms {

using records::AddressRecord;

namespace {

constexpr uint16_t kStatusRow = 25;

// Zip's place; its template is chosen by value.
constexpr std::array<FormFieldPlace, kFormFieldCount> kPlaces{{
    {"Title (Mr., Mrs. etc.): |||||||||||||||", 5, 5},
    {"Last Name: |||||||||||||||||||||||||", 5, 7},
    {"First Name: |||||||||||||||||||||||||", 5, 9},
    {"Company: ||||||||||||||||||||||||||||||||||||||||", 5, 11},
    {"Street Address 1: |||||||||||||||||||||||||||||||||||", 5, 13},
    {"Street Address 2: |||||||||||||||||||||||||||||||||||", 5, 15},
    {"City: |||||||||||||||||||||||||", 5, 17},
    {"State: >>", 43, 17},
    {kUsZipTemplate, 57, 17},
    {"Phone No: (&&&) &&&-&&&&", 5, 19},
    {"Ext: &&&&&", 31, 19},
    {"Tag fields: 1=>", 43, 19},
    {"2=>", 59, 19},
    {"3=>", 63, 19},
    {"4=>", 67, 19},
    {"5=>", 71, 19},
}};

// Calls visit with the record field behind form field `number`.
template <typename Visit>
void VisitField(AddressRecord& r, int number, Visit&& visit) {
  switch (number) {
    case 1:
      return visit(r.Title);
    case 2:
      return visit(r.LastName);
    case 3:
      return visit(r.FirstName);
    case 4:
      return visit(r.Company);
    case 5:
      return visit(r.Street1);
    case 6:
      return visit(r.Street2);
    case 7:
      return visit(r.City);
    case 8:
      return visit(r.State);
    case 9:
      return visit(r.Zip);
    case 10:
      return visit(r.Phone);
    case 11:
      return visit(r.Ext);
    default:
      return visit(r.Tags[static_cast<std::size_t>(number - 12)]);
  }
}

}  // namespace

FormFieldPlace FormField(int number, const AddressRecord& record) {
  FormFieldPlace place = kPlaces[static_cast<std::size_t>(number - 1)];
  if (number == kZipField && records::IsLetterPostcode(record.Zip))
    place.field_template = kLetterZipTemplate;
  return place;
}

void EditFormField(screen::Display& display, char mode, int number, AddressRecord& record,
                   uint16_t& exit_code, uint16_t& cursor_index) {
  const FormFieldPlace place = FormField(number, record);
  const screen::FieldEdit edit{
      mode,        place.column, place.row, kStatusRow, screen::FormColours(display.palette()),
      cursor_index};
  VisitField(record, number, [&](auto& field) {
    const screen::FieldResult result = display.editor.EditText(edit, field, place.field_template);
    exit_code = result.exit_code;
    cursor_index = result.cursor_index;
  });
}

}  // namespace forms
