// The import's line parser on any line, with any column numbers and count.
//
// Input: 11 bytes of column numbers (signed, so 0, negatives and numbers past
// the columns all occur), 1 byte of field count, then the line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/import_line.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  constexpr std::size_t kHead = exchange::kImportFieldTotal + 1;
  if (size < kHead) return 0;
  exchange::FieldOrder positions{};
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<int8_t>(data[i]);
  const int field_count = static_cast<int8_t>(data[kHead - 1]);
  const std::string_view line(reinterpret_cast<const char*>(data + kHead), size - kHead);

  const records::AddressRecord r = exchange::ParseImportLine(line, positions, field_count);
  // Nothing is read when no column is counted.
  if (field_count <= 0) fuzz::Check(r.LastName.empty() && r.City.empty(), "field read at count 0");
  // Every field text stands somewhere in the line (the zip and the phone are reshaped).
  for (std::string_view field : {r.Title.view(), r.LastName.view(), r.FirstName.view(),
                                 r.Company.view(), r.City.view(), r.Ext.view()})
    fuzz::Check(line.find(field) != std::string_view::npos, "a field not taken from the line");

  const std::string phone = exchange::NormalizePhone(line.substr(0, 40));
  const std::size_t first_mark = phone.find_first_of(" ()-", phone.size() == 10 ? 3 : 0);
  fuzz::Check(first_mark == std::string::npos, "a phone mark left after normalising");
  exchange::LooksDelimited(line);
  return 0;
}
