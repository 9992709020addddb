// The contacts of abook's addressbook file: "[N]" sections of "key=value"
// lines (name, email, address, address2, city, state, zip, country, phone,
// workphone, fax, mobile, nick, url, notes ...), after a "[format]"
// section. The address is the person's home. Pure.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contacts/contact.h"

namespace contacts {

struct AbookContacts {
  std::vector<Contact> contacts;
  std::vector<std::pair<int, std::string>> problems;  // line number, what
};

AbookContacts ReadAbookContacts(std::string_view utf8);

// True for abook's first comment line or a "[format]" or "[0]" section
// before anything else.
bool LooksLikeAbook(std::string_view utf8);

}  // namespace contacts
