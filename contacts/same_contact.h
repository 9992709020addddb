// When a contact and a stored record are the same person at the same place:
// the same name key (the index's key of the record, without its trailing
// blanks) and the same ZIP (in capitals, blanks and dashes aside; its first
// five digits for a US code) or, where both have no ZIP, the same first
// street line (in capitals, blanks collapsed). A key, so that many contacts
// are matched through a table: the import's duplicate check and the pairing
// of velmdb --sync match by this one rule.
#pragma once

#include <string>

#include "records/address_record.h"

namespace contacts {

// Equal for two records exactly when they match.
std::string SameContactKey(const records::AddressRecord& record);
// The same into `key`, whose room is used again (a key per contact of a
// large import).
void MakeSameContactKey(const records::AddressRecord& record, std::string& key);

inline bool SameContact(const records::AddressRecord& a, const records::AddressRecord& b) {
  return SameContactKey(a) == SameContactKey(b);
}

}  // namespace contacts
