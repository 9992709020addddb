// vCards read into the parts an address book keeps. Pure: the file's bytes
// in, cards out; every text is UTF-8.
//
// Read: N, FN, ORG, ADR and TEL, each with its TYPE parameters, from vCard
// 2.1, 3.0 and 4.0 as phones, mail programs and contact services write them:
// folded lines, backslash escapes (\n \, \; \\), quoted-printable values and
// CHARSET parameters of 2.1 (UTF-8, ISO-8859-1, Windows-1252; a value without
// a charset is UTF-8 when it is valid UTF-8 and Windows-1252 otherwise),
// grouped properties (`item1.ADR`, with the group's X-ABLABEL naming its
// type). Everything else in a card is passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vcard {

struct Address {
  std::vector<std::string> types;   // lower case: "work", "home", "postal", "pref" ...
  std::string po_box, extended;     // components 1 and 2
  std::vector<std::string> street;  // component 3, a list (lines of it split too)
  std::string locality, region, postal_code, country;
};

struct Phone {
  std::vector<std::string> types;  // lower case: "work", "voice", "cell", "fax" ...
  std::string value;               // as written: "tel:+1-555-555-1234;ext=5" or "(555) 555-1234"
};

struct Card {
  int line_number = 0;  // of its BEGIN:VCARD line
  std::string version;  // "2.1", "3.0", "4.0" or as written
  // N: family, given, additional, prefixes, suffixes (each list joined by " ").
  std::string family, given, additional, prefix, suffix;
  bool has_n = false;
  std::string formatted_name;  // FN
  std::string organization;    // ORG's first component
  std::vector<Address> addresses;
  std::vector<Phone> phones;
};

struct Problem {
  int line_number = 0;
  std::string what;
};

struct ParsedCards {
  std::vector<Card> cards;
  // A BEGIN:VCARD without its END:VCARD, text outside any card.
  std::vector<Problem> problems;
};

ParsedCards ParseVcards(std::string_view bytes);

// The text value of a property: quoted-printable decoded, turned into UTF-8
// from `charset`, and split into components at unescaped ";" (`structured`),
// each split into list items at unescaped "," (`lists`; not in 2.1, which
// does not escape commas), backslash escapes undone.
std::vector<std::vector<std::string>> DecodeValue(std::string_view raw, bool quoted_printable,
                                                  std::string_view charset, bool structured,
                                                  bool lists);

// Quoted-printable to bytes ("=C3=A9" to "é"; a "=" not followed by two hex
// digits stays).
std::string DecodeQuotedPrintable(std::string_view text);
// Bytes in a charset to UTF-8; "" charset: UTF-8 when valid, else Windows-1252.
std::string ToUtf8(std::string_view bytes, std::string_view charset);

}  // namespace vcard
