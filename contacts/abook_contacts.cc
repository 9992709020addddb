/*
 * Reads an abook addressbook file line by line. A section line whose inside is all digits starts a
 * contact; any other section, such as "[format]", starts a stretch whose key=value lines are
 * passed over. Each non-empty value in a contact section goes to Apply, which fills the name, one
 * home address and the phones, and counts every other key as left out. A contact is finished at
 * the next section or at the end of the text.
 */
#include "contacts/abook_contacts.h"

#include "contacts/text_pieces.h"
#include "text/lines.h"

namespace contacts {
namespace {

// Needs at least three characters, so "[]" is not a section.
bool IsSection(std::string_view line) {
  line = Trim(line);
  return line.size() >= 3 && line.front() == '[' && line.back() == ']';
}

// Takes a line that IsSection accepted: "[0]" and "[12]" are contacts, "[format]" is not.
bool IsContactSection(std::string_view line) {
  line = Trim(line);
  const std::string_view inside = line.substr(1, line.size() - 2);
  return !inside.empty() && inside.find_first_not_of("0123456789") == std::string_view::npos;
}

// Counts the non-blank items of a comma list: "a@x, ,b@y" gives 2 and "" gives 0, since its one
// empty item is not counted.
int CountList(std::string_view value) {
  int n = 0;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find(',', start);
    if (end == std::string_view::npos) end = value.size();
    n += !Trim(value.substr(start, end - start)).empty();
    start = end + 1;
  }
  return n;
}

// Called only with a non-empty value. A repeated key for a phone adds another number, while a
// repeated name or address key overwrites the earlier value. "groups" is ignored without being
// counted.
void Apply(Contact& c, PostalAddress& home, std::string_view key, std::string_view v) {
  const auto phone = [&](Place place, bool mobile, bool fax) {
    c.phones.push_back({place, mobile, fax, std::string(v)});
  };
  const auto street = [&](std::size_t line) {
    if (home.street.size() <= line) home.street.resize(line + 1);
    home.street[line] = v;
  };
  if (key == "name")
    c.formatted_name = v;
  else if (key == "address")
    street(0);
  else if (key == "address2")
    street(1);
  else if (key == "city")
    home.city = v;
  else if (key == "state")
    home.region = v;
  else if (key == "zip")
    home.postal_code = v;
  else if (key == "country")
    home.country = v;
  else if (key == "phone")
    phone(Place::kHome, false, false);
  else if (key == "workphone")
    phone(Place::kWork, false, false);
  else if (key == "mobile")
    phone(Place::kOther, true, false);
  else if (key == "fax")
    phone(Place::kOther, false, true);
  else if (key == "email")
    CountLeftOut(c.left_out, "e-mail addresses", CountList(v));
  else if (key == "nick")
    CountLeftOut(c.left_out, "nicknames");
  else if (key == "url")
    CountLeftOut(c.left_out, "web pages");
  else if (key == "notes")
    CountLeftOut(c.left_out, "notes");
  else if (key == "anniversary")
    CountLeftOut(c.left_out, "anniversaries");
  else if (key != "groups")
    CountLeftOut(c.left_out, "other fields");
}

}  // namespace

// The first line that is neither blank nor a comment decides, unless abook's own header comment
// comes first.
bool LooksLikeAbook(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::string_view line = Trim(text::NextLine(utf8, pos));
    if (line.starts_with("# abook addressbook file")) return true;
    if (line.empty() || line.starts_with("#")) continue;
    return line == "[format]" || (IsSection(line) && IsContactSection(line));
  }
  return false;
}

AbookContacts ReadAbookContacts(std::string_view utf8) {
  AbookContacts out;
  std::size_t pos = 0;
  int number = 0;
  bool in_contact = false;
  Contact c;
  PostalAddress home;
  // Adds the home address only when some part of it is non-empty, then resets both for the next
  // section, contact or not.
  const auto finish = [&] {
    if (in_contact) {
      home.place = Place::kHome;
      bool any = !(home.city + home.region + home.postal_code + home.country).empty();
      for (const std::string& s : home.street) any = any || !s.empty();
      if (any) c.addresses.push_back(std::move(home));
      out.contacts.push_back(std::move(c));
    }
    c = Contact{};
    home = PostalAddress{};
  };
  while (pos < utf8.size()) {
    const std::string_view line = Trim(text::NextLine(utf8, pos));
    ++number;
    if (line.empty() || line.starts_with("#")) continue;
    if (IsSection(line)) {
      finish();
      in_contact = IsContactSection(line);
      // Set for every section; only a contact section's number reaches the output.
      c.line_number = number;
      continue;
    }
    const std::size_t eq = line.find('=');
    // Reported in any section, since this check comes before the contact test.
    if (eq == std::string_view::npos) {
      out.problems.emplace_back(number, "not a key=value line");
      continue;
    }
    if (!in_contact) continue;
    const std::string_view value = Trim(line.substr(eq + 1));
    if (!value.empty()) Apply(c, home, Trim(line.substr(0, eq)), value);
  }
  finish();
  return out;
}

}  // namespace contacts
