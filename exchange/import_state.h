// What the import keeps between its screens and from one import to the next:
// the column of the text file that each address field stands in, chosen on
// the field-order screen and shown again the next time in the same run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace exchange {

// The eleven address fields in the order of the field-order screen.
enum ImportField : std::size_t {
  kTitleField,
  kLastNameField,
  kFirstNameField,
  kCompanyField,
  kStreet1Field,
  kStreet2Field,
  kCityField,
  kStateField,
  kZipField,
  kPhoneField,
  kExtField,
  kImportFieldTotal
};

// Column 1, 2, 3 ... of each field in the file, indexed by ImportField; 0:
// the field is not in the file.
using FieldOrder = std::array<int16_t, kImportFieldTotal>;

struct ImportState {
  FieldOrder FieldPositions{};  // all 0 at start-up
  int ImportFieldCount = 0;     // how many positions are above 0: the columns read per line
  bool Aborted = false;         // the user left a screen of this import with Esc
};

// How many positions are above 0.
int CountImportFields(const FieldOrder& positions);

}  // namespace exchange
