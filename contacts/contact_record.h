// A contact as an address record, by the rules every import shares:
//
// - Name: Title from the prefix; First Name the given and middle names;
//   Last Name the family name and suffix; without name parts, the full name
//   split at its last blank (unless it is the company's). A contact with
//   neither a name nor a company is not written.
// - Address: the one vcard/taken_parts.h chooses (a company's work address,
//   a private person's home address first; the first with a street).
//   Its street lines (with the extended address and the PO box) go into
//   Street Address 1 and 2 (the lines after the first joined by ", "). A
//   state or territory name becomes its code through the state table
//   ("Washington" becomes WA); another region goes after the city when it
//   fits. A US ZIP keeps its five or nine digits; another postcode stays as
//   written. A country other than the US goes where the record has room:
//   the State field as its code when the state table has it and the field
//   is free, else after the city, else into an empty Street Address 2.
// - Phone: the one vcard/taken_parts.h chooses (never a fax). Ten digits
//   (a leading +1 or 1 dropped) or seven, the extension ("x12", "ext. 12",
//   ";ext=12") split off into Ext (vcard/record_phone.h).
// - Text goes into code page 437 (text/transliterate.h); double quotes,
//   which the export format cannot hold, become apostrophes; a value longer
//   than its field is cut, with a note.
//
// What the record has no room for (the other addresses and phones, a
// country without room, a phone of more digits) is counted in `left_out`
// with what the contact itself brought.
#pragma once

#include <string>
#include <vector>

#include "contacts/contact.h"
#include "records/address_record.h"

namespace contacts {

struct ContactRecord {
  bool written = false;
  std::string skip_reason;  // when not written
  records::AddressRecord record;
  std::vector<std::string> notes;  // cut, moved or replaced, one per thing
  LeftOut left_out;
};

ContactRecord ContactToRecord(const Contact& contact);
// The same into `out`, whatever it held, its room used again (a record per
// contact of a large file).
void ContactToRecord(const Contact& contact, ContactRecord& out);

// The state table's code for a region ("Washington", "District of
// Columbia", "QC"), in capitals, or the region itself when it is a code of
// one or two characters ("wa", "ZZ"); empty otherwise.
std::string StateCodeOf(std::string_view region_cp437);

// "Ann Lee", or the company, or "" (UTF-8), for messages.
std::string DescribeContact(const Contact& contact);

}  // namespace contacts
