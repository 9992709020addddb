/*
 * Reads LDIF text line by line, joining continued lines into logical ones and parsing each into a
 * lower-case name and a decoded value for an EntryReader. A blank line, and the end of the text,
 * close an entry: End turns its attributes into one Contact, or into a problem when an objectClass
 * marks it as a group. Problems carry the number of the line where their logical line starts.
 * LooksLikeLdif looks only at the first line that is neither blank nor a comment.
 */
#include "contacts/ldif_contacts.h"

#include "contacts/text_pieces.h"
#include "text/ascii_case.h"
#include "text/lines.h"

namespace contacts {
namespace {

struct Attribute {
  int line_number = 0;
  std::string name;  // lower case
  std::string value;
};

// Gathers the attributes of the entry being read and turns them into a contact at End; it appends
// to the LdifContacts it was given, which must outlive it.
class EntryReader {
 public:
  explicit EntryReader(LdifContacts& out) : out_(out) {}

  void Add(Attribute a) { attributes_.push_back(std::move(a)); }

  void End() {
    // Runs of blank lines make no empty contacts.
    if (attributes_.empty()) return;
    Contact c;
    c.line_number = attributes_.front().line_number;
    PostalAddress work, home;
    work.place = Place::kWork;
    home.place = Place::kHome;
    // list comes from objectClass values; birthday folds the birth year, month and day into one
    // left-out count.
    bool list = false, birthday = false;
    const auto street = [](PostalAddress& a, std::size_t line, const std::string& v) {
      if (a.street.size() <= line) a.street.resize(line + 1);
      a.street[line] = v;
    };
    const auto phone = [&](Place place, bool mobile, bool fax, const std::string& v) {
      c.phones.push_back({place, mobile, fax, v});
    };
    for (const Attribute& a : attributes_) {
      const std::string& n = a.name;
      const std::string& v = a.value;
      // Checked before the empty test: an objectclass of groupofnames on any line of the entry
      // marks all of it as a list.
      if (n == "objectclass") {
        list = list || text::AsciiLower(v) == "groupofnames";
        continue;
      }
      // Empty values, among them those of ":<" references, which are cleared when read, add
      // nothing.
      if (v.empty() || n == "dn" || n == "modifytimestamp" || n == "changetype" ||
          n == "mozillausehtmlmail" || n == "version")
        continue;
      // cn wins over displayName in either order, since displayName fills the formatted name only
      // while it is empty. The plain LDAP address attributes fill the work address and the
      // mozillaHome ones the home address; a second street line alone leaves an empty first line
      // before it. Any name not listed is counted under other fields, once per line.
      if (n == "givenname")
        c.given = v;
      else if (n == "sn")
        c.family = v;
      else if (n == "cn")
        c.formatted_name = v;
      else if (n == "displayname") {
        if (c.formatted_name.empty()) c.formatted_name = v;
      } else if (n == "o" || n == "company")
        c.organization = v;
      else if (n == "street" || n == "postaladdress")
        street(work, 0, v);
      else if (n == "mozillaworkstreet2")
        street(work, 1, v);
      else if (n == "l" || n == "locality")
        work.city = v;
      else if (n == "st")
        work.region = v;
      else if (n == "postalcode")
        work.postal_code = v;
      else if (n == "c" || n == "countryname")
        work.country = v;
      else if (n == "mozillahomestreet")
        street(home, 0, v);
      else if (n == "mozillahomestreet2")
        street(home, 1, v);
      else if (n == "mozillahomelocalityname")
        home.city = v;
      else if (n == "mozillahomestate")
        home.region = v;
      else if (n == "mozillahomepostalcode")
        home.postal_code = v;
      else if (n == "mozillahomecountryname")
        home.country = v;
      else if (n == "telephonenumber")
        phone(Place::kWork, false, false, v);
      else if (n == "homephone")
        phone(Place::kHome, false, false, v);
      else if (n == "mobile" || n == "cellphone")
        phone(Place::kOther, true, false, v);
      else if (n == "facsimiletelephonenumber" || n == "fax")
        phone(Place::kOther, false, true, v);
      else if (n == "pager" || n == "pagerphone")
        CountLeftOut(c.left_out, "other phone numbers");
      else if (n == "mail" || n == "mozillasecondemail")
        CountLeftOut(c.left_out, "e-mail addresses");
      else if (n == "mozillanickname" || n == "xmozillanickname")
        CountLeftOut(c.left_out, "nicknames");
      else if (n == "description")
        CountLeftOut(c.left_out, "notes");
      else if (n == "title")
        CountLeftOut(c.left_out, "job titles");
      else if (n == "ou" || n == "department")
        CountLeftOut(c.left_out, "departments");
      else if (n == "birthyear" || n == "birthmonth" || n == "birthday")
        birthday = true;
      else if (n == "mozillaworkurl" || n == "mozillahomeurl" || n == "workurl" || n == "homeurl")
        CountLeftOut(c.left_out, "web pages");
      else if (n == "nsaimid")
        CountLeftOut(c.left_out, "chat addresses");
      else
        CountLeftOut(c.left_out, "other fields");
    }
    // Counted once however many of the three birth attributes appear.
    if (birthday) CountLeftOut(c.left_out, "birthdays");
    // An address is kept only when some part is non-empty; work comes before home.
    for (PostalAddress* a : {&work, &home}) {
      bool any = !(a->city + a->region + a->postal_code + a->country).empty();
      for (const std::string& s : a->street) any = any || !s.empty();
      if (any) c.addresses.push_back(std::move(*a));
    }
    if (list)
      out_.problems.emplace_back(c.line_number, "a mailing list, not a contact: skipped");
    else
      out_.contacts.push_back(std::move(c));
    // Cleared so the same reader takes the next entry.
    attributes_.clear();
  }

 private:
  LdifContacts& out_;
  std::vector<Attribute> attributes_;
};

// The value of a base64 alphabet character, 0 to 63, or -1 for any other.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

bool DecodeBase64(std::string_view text, std::string& out) {
  out.clear();
  unsigned bits = 0;
  int count = 0;
  for (const char c : text) {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
    if (c == '=') break;
    const int s = Sextet(c);
    if (s < 0) return false;
    // Bits pushed out of the top by the shift are ones already emitted; at most 14 are ever
    // pending.
    bits = (bits << 6) | static_cast<unsigned>(s);
    count += 6;
    // A byte is emitted whenever eight bits are pending: sextets 19 and 16 make 12 bits, giving
    // byte (19 << 6 | 16) >> 4 = 77 and leaving 4. Bits left over at the end or at the first '='
    // are dropped, and nothing after '=' is read.
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return true;
}

bool LooksLikeLdif(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::string_view line = text::NextLine(utf8, pos);
    if (Trim(line).empty() || line.starts_with("#")) continue;
    // The first eight characters are lowered, enough for either prefix.
    const std::string lower = text::AsciiLower(line.substr(0, 8));
    return lower.starts_with("dn:") || lower.starts_with("version:");
  }
  return false;
}

LdifContacts ReadLdifContacts(std::string_view utf8) {
  LdifContacts out;
  EntryReader entry(out);
  std::size_t pos = 0;
  int number = 0;
  // The logical line being gathered, with the number of its first line.
  std::string logical;
  int logical_number = 0;
  // Turns the gathered logical line, if any, into an attribute and clears it, so a second call
  // does nothing.
  const auto take = [&] {
    if (logical.empty()) return;
    const std::size_t colon = logical.find(':');
    // A line with no colon, or with nothing before it, is reported with up to 40 of its characters
    // and dropped.
    if (colon == std::string::npos || colon == 0) {
      out.problems.emplace_back(logical_number, "not an LDIF line: " + logical.substr(0, 40));
    } else {
      Attribute a;
      a.line_number = logical_number;
      a.name = text::AsciiLower(Trim(logical.substr(0, colon)));
      if (const std::size_t semi = a.name.find(';'); semi != std::string::npos)
        a.name.resize(semi);  // options such as ";lang-de"
      std::string_view rest = std::string_view(logical).substr(colon + 1);
      // A failed decode is reported, yet the attribute is still added with the bytes decoded
      // before the bad character.
      if (rest.starts_with(":")) {
        if (!DecodeBase64(rest.substr(1), a.value))
          out.problems.emplace_back(logical_number, "bad base64 value of " + a.name);
      } else if (rest.starts_with("<")) {
        a.value.clear();  // a value by reference is not fetched
      } else {
        a.value = Trim(rest);
      }
      // A version line with a value goes into the entry and End passes it over; one without a
      // value is dropped here.
      if (a.name != "version" || !a.value.empty()) entry.Add(std::move(a));
    }
    logical.clear();
  };
  while (pos < utf8.size()) {
    const std::string_view line = text::NextLine(utf8, pos);
    ++number;
    // The continuation joins the logical line without its leading blank, and the logical line
    // keeps the number of its first line.
    if (line.starts_with(" ")) {
      logical.append(line.substr(1));
      continue;
    }
    // Any line that does not continue the logical one completes it, so it is taken before the
    // comment and blank checks.
    take();
    if (line.starts_with("#")) continue;
    if (Trim(line).empty()) {
      entry.End();
      continue;
    }
    logical = line;
    logical_number = number;
  }
  // Flushes the last line and entry when the text ends without a blank line.
  take();
  entry.End();
  return out;
}

}  // namespace contacts
