#include "exchange/export_line.h"

#include <algorithm>
#include <cstring>

#include "records/postcode.h"
#include "records/trim_right.h"

namespace exchange {
namespace {

constexpr std::size_t kZipRoom = 10, kPhoneRoom = 14;
static_assert(kZipRoom == decltype(records::AddressRecord::Zip)::kCapacity + 1);
static_assert(kPhoneRoom == decltype(records::AddressRecord::Phone)::kCapacity + 4);

// Inserts `text` before the 1-based character `position` of the `size`
// characters at `s`, or appends it when that lies beyond the end, keeping at
// most `capacity` characters; gives the new size. `s` has room for the
// characters before the cut.
std::size_t InsertAt(char* s, std::size_t size, std::size_t position, std::string_view text,
                     std::size_t capacity) {
  const std::size_t at = std::min(position - 1, size);
  std::memmove(s + at + text.size(), s + at, size - at);
  std::memcpy(s + at, text.data(), text.size());
  return std::min(size + text.size(), capacity);
}

std::size_t PutText(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return text.size();
}

// The export form of a zip into `out` (kZipRoom characters); gives its size.
std::size_t PutZip(std::string_view zip, char* out) {
  zip = zip.substr(0, kZipRoom - 1);  // what a record holds
  if (records::IsLetterPostcode(zip) || records::TrimmedRight(zip).size() <= 5)
    return PutText(out, zip);
  PutText(out, zip.substr(0, 5));
  out[5] = '-';
  return 6 + PutText(out + 6, zip.substr(5, kZipRoom - 6));
}

// The export form of a phone into `out` (room for kPhoneRoom + 2 characters,
// the most an insertion holds before its cut); gives its size.
std::size_t PutPhone(std::string_view phone, char* out) {
  std::size_t size = PutText(out, phone.substr(0, kPhoneRoom));
  size = InsertAt(out, size, 1, "(", kPhoneRoom);
  size = InsertAt(out, size, 5, ") ", kPhoneRoom);
  return InsertAt(out, size, 10, "-", kPhoneRoom);
}

}  // namespace

std::string ExportZip(std::string_view zip) {
  char out[kZipRoom];
  return std::string(out, PutZip(zip, out));
}

std::string ExportPhone(std::string_view phone) {
  char out[kPhoneRoom + 2];
  return std::string(out, PutPhone(phone, out));
}

std::string FormatExportLine(const records::AddressRecord& r) {
  ExportLineRoom room;
  return std::string(FormatExportLine(r, room));
}

std::string_view FormatExportLine(const records::AddressRecord& r, ExportLineRoom& room) {
  using records::TrimmedRight;
  char zip[kZipRoom], phone[kPhoneRoom + 2];
  const std::string_view fields[] = {
      TrimmedRight(r.Title),
      TrimmedRight(r.FirstName),
      TrimmedRight(r.LastName),
      TrimmedRight(r.Company),
      TrimmedRight(r.Street1),
      TrimmedRight(r.Street2),
      TrimmedRight(r.City),
      r.State.view(),
      TrimmedRight(std::string_view(zip, PutZip(r.Zip, zip))),
      std::string_view(phone, PutPhone(r.Phone, phone)),
      TrimmedRight(r.Ext),
  };
  char* out = room.data();
  *out++ = '"';
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0) out += PutText(out, "\",\"");
    out += PutText(out, fields[i]);
  }
  *out++ = '"';
  return {room.data(), static_cast<std::size_t>(out - room.data())};
}

}  // namespace exchange
