#include "exchange/export_line.h"

#include <algorithm>

#include "records/postcode.h"
#include "records/trim_right.h"

namespace exchange {
namespace {

// Inserts `text` before the 1-based character `position`, or appends it when
// that lies beyond the end, keeping at most `capacity` characters.
void InsertAt(std::string& s, std::size_t position, std::string_view text, std::size_t capacity) {
  s.insert(std::min(position - 1, s.size()), text);
  if (s.size() > capacity) s.resize(capacity);
}

}  // namespace

std::string ExportZip(std::string_view zip) {
  std::string out(zip);
  if (!records::IsLetterPostcode(zip) && records::TrimmedRight(zip).size() > 5)
    InsertAt(out, 6, "-", 10);
  return out;
}

std::string ExportPhone(std::string_view phone) {
  constexpr std::size_t kCapacity = 14;
  std::string out(phone.substr(0, kCapacity));
  InsertAt(out, 1, "(", kCapacity);
  InsertAt(out, 5, ") ", kCapacity);
  InsertAt(out, 10, "-", kCapacity);
  return out;
}

std::string FormatExportLine(const records::AddressRecord& r) {
  using records::TrimmedRight;
  // Every export goes through here once per record: the fields are views
  // into the record, appended to one string.
  const std::string zip = ExportZip(r.Zip), phone = ExportPhone(r.Phone);
  const std::string_view fields[] = {
      TrimmedRight(r.Title),    TrimmedRight(r.FirstName),
      TrimmedRight(r.LastName), TrimmedRight(r.Company),
      TrimmedRight(r.Street1),  TrimmedRight(r.Street2),
      TrimmedRight(r.City),     r.State.view(),
      TrimmedRight(zip),        phone,
      TrimmedRight(r.Ext),
  };
  std::size_t size = 2 + 3 * (std::size(fields) - 1);
  for (std::string_view f : fields) size += f.size();
  std::string line;
  line.reserve(size);
  line += '"';
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0) line += "\",\"";
    line += fields[i];
  }
  line += '"';
  return line;
}

}  // namespace exchange
