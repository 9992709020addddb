#include "exchange/export_line.h"

#include <algorithm>

#include "records/postcode.h"
#include "records/trim_right.h"

namespace exchange {
namespace {

using records::TrimRight;

// Inserts `text` before the 1-based character `position`, or appends it when
// that lies beyond the end, keeping at most `capacity` characters.
void InsertAt(std::string& s, std::size_t position, std::string_view text, std::size_t capacity) {
  s.insert(std::min(position - 1, s.size()), text);
  if (s.size() > capacity) s.resize(capacity);
}

}  // namespace

std::string ExportZip(std::string_view zip) {
  std::string out(zip);
  if (!records::IsLetterPostcode(zip) && TrimRight(zip).size() > 5) InsertAt(out, 6, "-", 10);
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
  const std::string fields[] = {
      TrimRight(r.Title),   TrimRight(r.FirstName), TrimRight(r.LastName),
      TrimRight(r.Company), TrimRight(r.Street1),   TrimRight(r.Street2),
      TrimRight(r.City),    r.State.str(),          TrimRight(ExportZip(r.Zip)),
      ExportPhone(r.Phone), TrimRight(r.Ext),
  };
  std::string line = "\"";
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0) line += "\",\"";
    line += fields[i];
  }
  line += '"';
  return line;
}

}  // namespace exchange
