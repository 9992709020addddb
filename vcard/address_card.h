// Address records and vCards, both ways.
//
// Out (vCard 4.0, RFC 6350, or 3.0, RFC 2426): UID when one is given, N
// (last name; first name; ; title), FN (the person line of the envelope, or
// the company), ORG, ADR (street 1 and 2 as the street's list, city, region,
// postal code; TYPE work when the record has a company, else home), TEL and
// REV when one is given. In 4.0 the phone is a tel: URI with the extension
// as ";ext=" (ten digits as +1-AAA-BBB-CCCC, seven with phone-context=+1); in
// 3.0, which has no URI phones, it is text ("+1-217-555-1234 ext. 12"), and
// N is always written, since 3.0 requires it. Lines end with CR LF and fold
// at 75 octets.
//
// In: the name from N, or from FN split at its last blank when there is no
// N; the ADR and TEL taken_parts.h chooses (the one rule of every import and
// of the sync: a company's work address and phone first, a private person's
// home ones first; the first address with a street; a phone of ten or seven
// digits, never a fax). Text goes into code page 437 (transliterate.h). A
// region that is no two-letter code but a name in the state table becomes
// its code; another region is added to the city when it fits. A field longer than the record keeps
// is cut, and said so.
#pragma once

#include <string>
#include <vector>

#include "records/address_record.h"
#include "vcard/vcard.h"

namespace vcard {

struct CardStyle {
  enum class Version { k30, k40 };
  Version version = Version::k40;
  std::string uid;  // none when empty
  std::string rev;  // "20261213T101500Z"; none when empty
};

// One card, CR LF line ends.
std::string RecordToVcard(const records::AddressRecord& record, const CardStyle& style = {});

// A UID that names the same person in every run: a UUID made from the
// record's last name, first name and company, so that a card written again
// after an address or phone change replaces the one before. `occurrence`
// tells apart records with the same three (the second John Smith of a run
// is occurrence 1).
std::string StableUid(const records::AddressRecord& record, int occurrence = 0);

struct CardRecord {
  bool written = false;
  std::string skip_reason;         // when not written: "no name and no company"
  records::AddressRecord record;   // when written
  std::vector<std::string> notes;  // what was cut, replaced or left out
};

CardRecord CardToRecord(const Card& card);

// "card at line 12 (Ann Lee)" for messages.
std::string DescribeCard(const Card& card);

}  // namespace vcard
