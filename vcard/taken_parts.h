// Which of a contact's addresses and which of its phones an address record
// takes. One rule for every way a contact becomes a record (velmdb --import
// of any file, velmdb --sync, velmdb-vcard from-vcf) and for the card
// editor, which rewrites the ADR and TEL the record was read from: with two
// rules a card read by one and met by the other maps to another ZIP and is
// taken for someone new.
//
// - Address: a company's (a contact with an organisation) work address
//   first, then other, then home; a private person's home first, then other,
//   then work; of these the first with a street, else the first.
// - Phone: a company's work phone first, a private person's home phone
//   first, then mobile and the others; never a fax or a pager; of these the
//   first the record can hold (record_phone.h).
//
// Pure.
#pragma once

#include <string>
#include <vector>

#include "vcard/vcard.h"

namespace vcard {

// Whose an address or a phone is.
enum class Place { kWork, kHome, kOther };

struct AddressTraits {
  Place place = Place::kOther;
  bool has_street = false;  // a street line, an extended address or a PO box
};

struct PhoneTraits {
  Place place = Place::kOther;
  bool mobile = false;
  bool fax = false;
  bool pager = false;
};

inline int AddressRank(Place place, bool company) {
  switch (place) {
    case Place::kWork:
      return company ? 0 : 2;
    case Place::kOther:
      return 1;
    case Place::kHome:
      return company ? 2 : 0;
  }
  return 1;
}

inline int PhoneRank(const PhoneTraits& p, bool company) {
  if (p.mobile) return company ? 2 : 1;
  switch (p.place) {
    case Place::kWork:
      return company ? 0 : 3;
    case Place::kHome:
      return company ? 3 : 0;
    case Place::kOther:
      break;
  }
  return company ? 1 : 2;
}

// The index of the address taken of `addresses`, or -1 when there is none;
// `traits(a)` gives an address's AddressTraits.
template <class Range, class TraitsOf>
int TakenAddress(const Range& addresses, bool company, TraitsOf traits) {
  int i = 0, first = -1, with_street = -1, first_rank = 0, street_rank = 0;
  for (const auto& a : addresses) {
    const AddressTraits t = traits(a);
    const int rank = AddressRank(t.place, company);
    if (first < 0 || rank < first_rank) first = i, first_rank = rank;
    if (t.has_street && (with_street < 0 || rank < street_rank))
      with_street = i, street_rank = rank;
    ++i;
  }
  return with_street >= 0 ? with_street : first;
}

// The index of the phone taken of `phones`, or -1 when there is none;
// `traits(p)` gives a phone's PhoneTraits, `fits(p)` whether the record can
// hold its number (asked only of a phone that would be taken).
template <class Range, class TraitsOf, class Fits>
int TakenPhone(const Range& phones, bool company, TraitsOf traits, Fits fits) {
  int i = -1, taken = -1, taken_rank = 0;
  for (const auto& p : phones) {
    ++i;
    const PhoneTraits t = traits(p);
    if (t.fax || t.pager) continue;
    const int rank = PhoneRank(t, company);
    if (taken >= 0 && rank >= taken_rank) continue;
    if (fits(p)) taken = i, taken_rank = rank;
  }
  return taken;
}

// A card's properties as the rule sees them.
Place PlaceOf(const std::vector<std::string>& types);
AddressTraits TraitsOf(const Address& address);
PhoneTraits TraitsOf(const Phone& phone);
// True when the card names an organisation: its addresses and phones are
// then chosen as a company's.
bool IsCompany(const Card& card);

// Indexes into the card's `addresses` and `phones`; -1 for none.
struct TakenParts {
  int address = -1;
  int phone = -1;
};
TakenParts PartsTaken(const Card& card);

}  // namespace vcard
