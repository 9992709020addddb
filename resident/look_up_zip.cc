#include "resident/look_up_zip.h"

#include <optional>
#include <string>

#include "resident/zip_number.h"

namespace resident {

namespace {

// One field shown display-only. Through a plain string: the editor's own
// overload for record fields does not compile for them yet.
template <std::size_t N>
void ShowField(const ZipFormFields& form, const ZipFieldPlace& place, text::PString<N>& field) {
  constexpr uint16_t kStatusRow = 25;
  std::string value = field.str();
  const screen::FieldEdit edit{'W',
                               static_cast<uint16_t>(place.column),
                               static_cast<uint16_t>(place.row),
                               kStatusRow,
                               form.colours,
                               form.CursorIndex};
  const screen::FieldResult result = form.editor.EditText(edit, value, place.field_template);
  form.ExitCode = result.exit_code;
  form.CursorIndex = result.cursor_index;
  if (value != field.view()) field.Assign(value);
}

}  // namespace

ZipRedisplay FormRedisplay(const ZipFormFields& form) {
  return [form](records::AddressRecord& record) {
    ShowField(form, kZipCityPlace, record.City);
    ShowField(form, kZipStatePlace, record.State);
  };
}

void LookUpZip(ZipDirectory& directory, records::AddressRecord& record,
               const ZipRedisplay& redisplay) {
  const std::optional<CityAndState> found = directory.Lookup(ZipNumber(record.Zip));
  if (!found) return;
  record.City.Assign(found->city);
  record.State.Assign(found->state);
  if (redisplay) redisplay(record);
}

}  // namespace resident
