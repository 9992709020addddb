// The contacts of an LDIF file as Thunderbird writes its address book
// (RFC 2849: entries separated by blank lines, "name: value" lines, a value
// in base64 after "::", a line that starts with a blank continuing the one
// before). Work address: street, mozillaWorkStreet2, l, st, postalCode, c;
// home address: mozillaHome...; phones: telephoneNumber (work), homePhone,
// mobile, facsimileTelephoneNumber (fax). Mailing lists (groupOfNames) are
// no contacts. Pure.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contacts/contact.h"

namespace contacts {

struct LdifContacts {
  std::vector<Contact> contacts;
  std::vector<std::pair<int, std::string>> problems;  // line number, what
};

LdifContacts ReadLdifContacts(std::string_view utf8);

// True when the first line that is no comment starts an LDIF entry or names
// its version ("dn:", "version:").
bool LooksLikeLdif(std::string_view utf8);

// Base64 (RFC 4648) to bytes; blanks and line ends are passed over; false
// for any other character outside the alphabet.
bool DecodeBase64(std::string_view text, std::string& out);

}  // namespace contacts
