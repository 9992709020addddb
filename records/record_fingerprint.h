// A fingerprint of what an address says: the fields a contact shares with
// other address books (title, names, company, streets, city, state, ZIP,
// phone and extension), each without its trailing blanks. Tags and the bytes
// past a field's length do not count, so a record read by the form and
// saved unchanged keeps its fingerprint, and a new tag is no change of the
// contact.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/address_record.h"

namespace records {

uint64_t ContactFingerprint(const AddressRecord& record);
// The same hash (FNV-1a, 64 bits) over any bytes.
uint64_t BytesFingerprint(std::string_view bytes);

// Sixteen lower-case hex digits, and back (nullopt-free: false when `text`
// is not one).
std::string FingerprintText(uint64_t fingerprint);
bool ParseFingerprint(std::string_view text, uint64_t& fingerprint);

}  // namespace records
