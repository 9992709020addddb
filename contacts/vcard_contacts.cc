#include "contacts/vcard_contacts.h"

#include <map>

#include "vcard/content_line.h"
#include "vcard/taken_parts.h"
#include "vcard/vcard.h"

namespace contacts {
namespace {

// The kind a property is counted as when a card holds it; "" for what is
// read into the record or says nothing about the contact.
const char* LeftOutKind(std::string_view name) {
  static const std::map<std::string_view, const char*> kKinds = {
      {"EMAIL", "e-mail addresses"},  {"NOTE", "notes"},
      {"BDAY", "birthdays"},          {"ANNIVERSARY", "anniversaries"},
      {"URL", "web pages"},           {"NICKNAME", "nicknames"},
      {"TITLE", "job titles"},        {"ROLE", "job titles"},
      {"IMPP", "chat addresses"},     {"X-AIM", "chat addresses"},
      {"X-JABBER", "chat addresses"}, {"X-SKYPE", "chat addresses"},
      {"RELATED", "relations"},
  };
  const auto it = kKinds.find(name);
  return it == kKinds.end() ? "" : it->second;
}

}  // namespace

Contact CardContact(vcard::Card card) {
  Contact c;
  c.line_number = card.line_number;
  c.prefix = std::move(card.prefix);
  c.given = std::move(card.given);
  c.additional = std::move(card.additional);
  c.family = std::move(card.family);
  c.suffix = std::move(card.suffix);
  c.formatted_name = std::move(card.formatted_name);
  c.organization = std::move(card.organization);
  for (vcard::Address& a : card.addresses) {
    PostalAddress p;
    p.place = vcard::PlaceOf(a.types);
    p.street = std::move(a.street);
    p.po_box = std::move(a.po_box);
    p.extended = std::move(a.extended);
    p.city = std::move(a.locality);
    p.region = std::move(a.region);
    p.postal_code = std::move(a.postal_code);
    p.country = std::move(a.country);
    c.addresses.push_back(std::move(p));
  }
  for (vcard::Phone& t : card.phones) {
    const vcard::PhoneTraits traits = vcard::TraitsOf(t);
    if (traits.pager) {
      CountLeftOut(c.left_out, "other phone numbers");
      continue;
    }
    c.phones.push_back({traits.place, traits.mobile, traits.fax, std::move(t.value)});
  }
  return c;
}

bool LooksLikeVcard(std::string_view utf8) {
  const std::size_t start = utf8.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  return vcard::AsciiUpper(utf8.substr(start, 11)) == "BEGIN:VCARD";
}

VcardContacts ReadVcardContacts(std::string_view bytes) {
  VcardContacts out;
  // What each card (by the line of its BEGIN) holds beyond the record.
  std::map<int, LeftOut> left_out;
  {
    vcard::ContentLineReader reader(bytes);
    vcard::ContentLine line;
    int card = 0;
    while (reader.Next(line)) {
      if (line.name == "BEGIN" && vcard::AsciiUpper(line.value) == "VCARD") card = line.line_number;
      if (const char* kind = LeftOutKind(line.name); *kind && !line.value.empty())
        CountLeftOut(left_out[card], kind);
    }
  }
  vcard::ParsedCards parsed = vcard::ParseVcards(bytes);
  for (const vcard::Problem& p : parsed.problems) out.problems.emplace_back(p.line_number, p.what);
  for (vcard::Card& card : parsed.cards) {
    const int line_number = card.line_number;
    Contact c = CardContact(std::move(card));
    if (const auto it = left_out.find(line_number); it != left_out.end())
      for (const auto& [kind, count] : it->second) CountLeftOut(c.left_out, kind, count);
    out.contacts.push_back(std::move(c));
  }
  return out;
}

}  // namespace contacts
