// When an address in VELMDB and a contact from elsewhere (a card, a line of
// another address book) are the same person at the same place: the same
// name key (trailing blanks aside) and the same ZIP (a ZIP+4 and its five
// digits agree), or, when either has no ZIP, the same first street (case
// and trailing blanks aside). Pure.
#pragma once

#include <string>

#include "records/address_record.h"

namespace cardsync {

// The part two contacts must share before the rest is compared: the name
// key without its trailing blanks, for grouping many contacts at once.
std::string ContactNameKey(const records::AddressRecord& record);

bool SameContact(const records::AddressRecord& a, const records::AddressRecord& b);

}  // namespace cardsync
