#include "records/name_key.h"

#include "formats/name_key.h"

namespace records {

NameKey MakeNameKey(std::string_view first_part, std::string_view second_part) {
  return NameKey(formats::MakeNameKeyText(first_part, second_part).view());
}

NameKey RecordKey(const AddressRecord& record) {
  return NameKey(
      formats::RecordKeyText(record.LastName.view(), record.FirstName.view(), record.Company.view())
          .view());
}

}  // namespace records
