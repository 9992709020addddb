#include "vcard/taken_parts.h"

#include "vcard/record_phone.h"

namespace vcard {
namespace {

bool HasType(const std::vector<std::string>& types, std::string_view type) {
  for (const std::string& t : types)
    if (t == type) return true;
  return false;
}

bool Blank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

Place PlaceOf(const std::vector<std::string>& types) {
  if (HasType(types, "work")) return Place::kWork;
  if (HasType(types, "home")) return Place::kHome;
  return Place::kOther;
}

AddressTraits TraitsOf(const Address& a) {
  bool street = !Blank(a.extended) || !Blank(a.po_box);
  for (const std::string& line : a.street) street = street || !Blank(line);
  return {PlaceOf(a.types), street};
}

PhoneTraits TraitsOf(const Phone& p) {
  return {PlaceOf(p.types),
          HasType(p.types, "cell") || HasType(p.types, "mobile") || HasType(p.types, "iphone"),
          HasType(p.types, "fax"), HasType(p.types, "pager")};
}

bool IsCompany(const Card& card) { return !Blank(card.organization); }

TakenParts PartsTaken(const Card& card) {
  const bool company = IsCompany(card);
  const auto traits = [](const auto& x) { return TraitsOf(x); };
  return {TakenAddress(card.addresses, company, traits),
          TakenPhone(card.phones, company, traits,
                     [](const Phone& p) { return ReadRecordPhone(p.value).fits; })};
}

}  // namespace vcard
