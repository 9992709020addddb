// Writing an address record back into a card that holds more than the
// record: only the properties VELMDB owns change, everything else stays as
// it was, byte for byte (EMAIL, NOTE, PHOTO, CATEGORIES, a second ADR, X-
// properties, the card's VERSION, the folding and line ends of untouched
// lines). Pure: bytes in, bytes out.
//
// The owned properties, by the part of the record they carry:
//   name     N and FN (the title is N's prefix)
//   company  ORG's first component (a department after it stays)
//   address  the ADR the record was read from (taken_parts.h chooses it):
//            its street, city, region and postal code; its country, group
//            and parameters stay, but a LABEL parameter, which repeats the
//            old address, goes
//   phone    the TEL the record was read from (taken_parts.h): its value
//            and VALUE parameter; its TYPE and other parameters stay
// A part the record no longer holds takes its property out; a part the card
// did not have yet is added before END:VCARD. REV is set whenever anything
// changed. Only the parts marked changed are touched, so a value the record
// could not hold whole (a foreign phone number) is never cut in the card.
#pragma once

#include <string>
#include <string_view>

namespace vcard {

struct OwnedParts {
  bool name = false, company = false, address = false, phone = false;
  bool any() const { return name || company || address || phone; }
};

// `card`: one card as its file holds it. `fresh`: a card made from the
// record (its N, FN, ORG, ADR and TEL are taken). `rev`: the REV value
// ("20260102T030405Z"). Nothing changed: `card` as it is.
std::string EditCard(std::string_view card, std::string_view fresh, OwnedParts changed,
                     std::string_view rev);

}  // namespace vcard
