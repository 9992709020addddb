/*
 * Builds the match key: the name key without trailing blanks, a NUL, then a marker followed by the
 * normalised ZIP ('Z') or, when that comes out empty, the first street line ('S'). The two markers
 * keep a ZIP key from equalling a street key.
 */
#include "contacts/same_contact.h"

#include "records/name_key.h"
#include "records/trim_right.h"
#include "records/upper_case.h"

namespace contacts {

std::string SameContactKey(const records::AddressRecord& record) {
  std::string key;
  MakeSameContactKey(record, key);
  return key;
}

void MakeSameContactKey(const records::AddressRecord& record, std::string& key) {
  const records::NameKey name = records::RecordKey(record);
  key.assign(records::TrimmedRight(name.view()));
  key += '\0';
  const std::size_t zip_at = key.size() + 1;
  key += 'Z';
  for (const char c : record.Zip.view())
    if (c != ' ' && c != '-') key += records::UpperChar(c);
  const std::string_view zip = std::string_view(key).substr(zip_at);
  // Only an all-digit code longer than five is cut: 12345-6789 becomes 123456789, then 12345;
  // K1A0B1 stays whole.
  if (zip.size() > 5 && zip.find_first_not_of("0123456789") == std::string_view::npos)
    key.resize(zip_at + 5);
  // With no ZIP character the marker is the last character and becomes S.
  if (key.size() > zip_at) return;
  key.back() = 'S';
  bool gap = false;
  for (const char c : record.Street1.view()) {
    if (c == ' ') {
      gap = true;
      continue;
    }
    // A blank is written only between two words, so "1  Main st " gives "1 MAIN ST".
    if (gap && key.size() > zip_at) key += ' ';
    gap = false;
    key += records::UpperChar(c);
  }
}

}  // namespace contacts
