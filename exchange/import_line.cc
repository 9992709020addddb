#include "exchange/import_line.h"

#include <algorithm>
#include <array>

#include "records/trim_right.h"

namespace exchange {
namespace {

constexpr std::string_view kSeparator = "\",\"";

// A field's text as the slot keeps it: a view into the line, which outlives
// the slots, so no field is copied before it reaches the record.
std::string_view Slot(std::string_view field) { return field.substr(0, kImportSlotWidth); }

}  // namespace

bool LooksDelimited(std::string_view line) {
  return line.find(kSeparator) != std::string_view::npos;
}

records::AddressRecord ParseImportLine(std::string_view line, const FieldOrder& positions,
                                       int field_count) {
  // Slots live for one line only, so nothing of an earlier line or an earlier
  // import can show through a position that is not read this time.
  std::array<std::string_view, kImportSlotCount> slots{};
  std::string_view rest = line;
  if (field_count >= 1) {
    rest.remove_prefix(std::min<std::size_t>(1, rest.size()));  // the opening quote, untested
    const std::size_t end = rest.find(kSeparator);
    if (end == std::string_view::npos) {
      rest = {};
    } else {
      slots[1] = Slot(rest.substr(0, end));
      rest.remove_prefix(end + kSeparator.size());
    }
  }
  for (int i = 2; i <= std::min(field_count, kImportSlotCount - 1); ++i) {
    const std::size_t end = rest.find('"');
    if (end == std::string_view::npos) {
      rest = {};
      continue;
    }
    slots[i] = Slot(rest.substr(0, end));
    // The field, its closing quote, the comma and the next opening quote.
    rest.remove_prefix(std::min(end + kSeparator.size(), rest.size()));
  }

  const auto column = [&](ImportField field) -> std::string_view {
    const int p = positions[field];
    return p >= 0 && p < kImportSlotCount ? slots[p] : std::string_view();
  };
  records::AddressRecord r;
  r.Title = column(kTitleField);
  r.LastName = column(kLastNameField);
  r.FirstName = column(kFirstNameField);
  r.Company = column(kCompanyField);
  r.Street1 = column(kStreet1Field);
  r.Street2 = column(kStreet2Field);
  r.City = column(kCityField);
  r.State = column(kStateField);
  std::string zip(column(kZipField));
  if (const std::size_t dash = zip.find('-'); dash != std::string::npos) zip.erase(dash, 1);
  r.Zip = zip;
  r.Phone = records::TrimRight(NormalizePhone(column(kPhoneField)));
  r.Ext = column(kExtField);
  return r;
}

std::string NormalizePhone(std::string_view text) {
  std::string digits;
  for (const char c : text)
    if (c != ' ' && c != '(' && c != ')' && c != '-') digits += c;
  if (digits.size() == 7) digits.insert(0, 3, ' ');
  return digits;
}

}  // namespace exchange
