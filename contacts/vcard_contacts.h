// The contacts of a vCard file (2.1, 3.0 or 4.0; vcard/vcard.h reads it),
// with what each card holds that no record field takes counted: e-mail
// addresses, notes, birthdays, web pages, nicknames, job titles, chat
// addresses. Pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contacts/contact.h"
#include "vcard/vcard.h"

namespace contacts {

struct VcardContacts {
  std::vector<Contact> contacts;
  std::vector<std::pair<int, std::string>> problems;  // line number, what
};

VcardContacts ReadVcardContacts(std::string_view bytes);

// One parsed card as a contact: its addresses and phones in the card's
// order, each with the place its types give (vcard/taken_parts.h), so that
// the record takes the ADR and TEL the card editor rewrites. What the
// card's other properties hold is not counted: only the whole file's lines
// show them.
Contact CardContact(vcard::Card card);

// True when the text's first content is a BEGIN:VCARD line.
bool LooksLikeVcard(std::string_view utf8);

}  // namespace contacts
