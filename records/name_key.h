// The index key of an address (its rule: formats/name_key.h, shared with
// dbreset --check). VELMDB.IXN holds one (key, record number) entry per record
// in use, duplicates allowed.
#pragma once

#include <string_view>

#include "records/address_record.h"
#include "text/pstring.h"

namespace records {

using NameKey = text::PString<25>;
constexpr std::size_t kNameKeyLength = 25;

// Nothing is trimmed: blanks inside the characters taken stay in the key.
NameKey MakeNameKey(std::string_view first_part, std::string_view second_part);
// Last name and first name (untrimmed) while either holds more than blanks;
// otherwise the company alone.
NameKey RecordKey(const AddressRecord& record);

}  // namespace records
