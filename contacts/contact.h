// A contact as address books and phones keep it, read from any of the files
// VELMDB imports (CSV, vCard, LDIF, abook), before it becomes an address
// record. Texts are UTF-8. What the record cannot hold is not carried, only
// counted by kind ("e-mail addresses", "notes"), so the import can say what
// it did not keep.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vcard/taken_parts.h"

namespace contacts {

// Whose an address or a phone is.
using Place = vcard::Place;

struct PostalAddress {
  Place place = Place::kOther;
  std::vector<std::string> street;  // its lines, in order
  std::string po_box, extended, city, region, postal_code, country;
  // The address as one text, where a file gives nothing else (Google's
  // "Formatted" column alone).
  std::string formatted;
};

struct PhoneNumber {
  Place place = Place::kOther;
  bool mobile = false;
  bool fax = false;
  std::string value;  // as written: "(217) 555-1234 x12", "tel:+1-217-555-1234;ext=12"
};

// Counts of what a file held that no record field takes, by the plural
// noun the report uses.
using LeftOut = std::map<std::string, int>;

struct Contact {
  int line_number = 0;  // where it starts in its file, for messages
  std::string prefix, given, additional, family, suffix;
  std::string formatted_name;  // "Ann B. Lee": the name when the parts are missing
  std::string organization;
  std::vector<PostalAddress> addresses;
  std::vector<PhoneNumber> phones;
  LeftOut left_out;
};

// Adds `count` (when positive) to `kind` of `left_out`.
inline void CountLeftOut(LeftOut& left_out, const std::string& kind, int count = 1) {
  if (count > 0) left_out[kind] += count;
}

}  // namespace contacts
