#include "records/name_key.h"

#include <string>

#include "records/trim_right.h"
#include "records/upper_case.h"

namespace records {

NameKey MakeNameKey(std::string_view first_part, std::string_view second_part) {
  const std::string_view a = first_part.substr(0, 15);
  const std::string_view b = second_part.substr(0, 10);
  std::string key = UpperText(a);
  key.append(15 - a.size(), ' ');
  key += UpperText(b);
  return NameKey(key);
}

NameKey RecordKey(const AddressRecord& record) {
  if (!TrimRight(record.LastName).empty() || !TrimRight(record.FirstName).empty()) {
    return MakeNameKey(record.LastName, record.FirstName);
  }
  return MakeNameKey(record.Company, "");
}

}  // namespace records
