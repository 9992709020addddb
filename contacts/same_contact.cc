#include "contacts/same_contact.h"

#include "records/name_key.h"
#include "records/trim_right.h"
#include "records/upper_case.h"

namespace contacts {

std::string SameContactKey(const records::AddressRecord& record) {
  std::string key = records::TrimRight(records::RecordKey(record).view());
  key += '\0';
  std::string zip;
  for (const char c : record.Zip.view())
    if (c != ' ' && c != '-') zip += records::UpperChar(c);
  if (zip.size() > 5 && zip.find_first_not_of("0123456789") == std::string::npos) zip.resize(5);
  if (!zip.empty()) return key + "Z" + zip;
  std::string street;
  bool gap = false;
  for (const char c : record.Street1.view()) {
    if (c == ' ') {
      gap = true;
      continue;
    }
    if (gap && !street.empty()) street += ' ';
    gap = false;
    street += records::UpperChar(c);
  }
  return key + "S" + street;
}

}  // namespace contacts
