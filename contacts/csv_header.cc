/*
 * Maps the names in a CSV header row to a layout: each column gets a role, and address and phone
 * columns also get a group index into layout.addresses or layout.phones. Each name is tried in
 * turn as a numbered "Thing N - Part" name, a person or organisation name, a special phone, and
 * finally a place word followed by an address or phone part. Anything left over counts as other
 * fields. A LayoutBuilder used across the whole row maps group keys to indices, so columns naming
 * the same place or number share one group. ReadCsvHeader also guesses the exporter and counts
 * recognised columns for IsHeaderRow, and DescribeColumn turns a column back into words.
 */
#include "contacts/csv_header.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

namespace contacts {
namespace {

// Lower case, letters and digits only, every run of anything else one
// blank: "E-mail 2 Address" and "e_mail 2 address" read alike.
std::string Normal(std::string_view name) {
  // A gap is marked only after something has been written, and a blank is written only before the
  // next letter or digit, so leading and trailing separators add nothing. Non-ASCII bytes act as
  // separators too, and "__Home  ZIP__" gives "home zip".
  std::string out;
  bool gap = false;
  for (const char c : name) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    if (!alnum) {
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// One header name in normal form and the column it makes: a role, the street line for street
// parts, and the kind for left-out roles.
struct Synonym {
  const char* name;  // normal form
  Role role;
  int line = 0;
  const char* left_out = nullptr;
};

// Parts of a person and their organisation, named on their own.
constexpr Synonym kNames[] = {
    {"title", Role::kPrefix},
    {"name prefix", Role::kPrefix},
    {"prefix", Role::kPrefix},
    {"salutation", Role::kPrefix},
    {"honorific", Role::kPrefix},
    {"first name", Role::kGiven},
    {"firstname", Role::kGiven},
    {"first", Role::kGiven},
    {"given name", Role::kGiven},
    {"givenname", Role::kGiven},
    {"forename", Role::kGiven},
    {"middle name", Role::kAdditional},
    {"middle", Role::kAdditional},
    {"additional name", Role::kAdditional},
    {"last name", Role::kFamily},
    {"lastname", Role::kFamily},
    {"last", Role::kFamily},
    {"surname", Role::kFamily},
    {"family name", Role::kFamily},
    {"familyname", Role::kFamily},
    {"suffix", Role::kSuffix},
    {"name suffix", Role::kSuffix},
    {"name", Role::kFullName},
    {"full name", Role::kFullName},
    {"fullname", Role::kFullName},
    {"display name", Role::kFullName},
    {"displayname", Role::kFullName},
    {"contact name", Role::kFullName},
    {"contact", Role::kFullName},
    {"company", Role::kOrganization},
    {"company name", Role::kOrganization},
    {"organization", Role::kOrganization},
    {"organisation", Role::kOrganization},
    {"organization name", Role::kOrganization},
    {"organisation name", Role::kOrganization},
    {"business name", Role::kOrganization},
    {"employer", Role::kOrganization},
    {"org", Role::kOrganization},
    {"email", Role::kLeftOut, 0, "e-mail addresses"},
    {"e mail", Role::kLeftOut, 0, "e-mail addresses"},
    {"email address", Role::kLeftOut, 0, "e-mail addresses"},
    {"e mail address", Role::kLeftOut, 0, "e-mail addresses"},
    {"e mail 2 address", Role::kLeftOut, 0, "e-mail addresses"},
    {"e mail 3 address", Role::kLeftOut, 0, "e-mail addresses"},
    {"primary email", Role::kLeftOut, 0, "e-mail addresses"},
    {"secondary email", Role::kLeftOut, 0, "e-mail addresses"},
    {"mail", Role::kLeftOut, 0, "e-mail addresses"},
    {"email 1", Role::kLeftOut, 0, "e-mail addresses"},
    {"email 2", Role::kLeftOut, 0, "e-mail addresses"},
    {"notes", Role::kLeftOut, 0, "notes"},
    {"note", Role::kLeftOut, 0, "notes"},
    {"comments", Role::kLeftOut, 0, "notes"},
    {"comment", Role::kLeftOut, 0, "notes"},
    {"description", Role::kLeftOut, 0, "notes"},
    {"birthday", Role::kLeftOut, 0, "birthdays"},
    {"birth date", Role::kLeftOut, 0, "birthdays"},
    {"birthdate", Role::kLeftOut, 0, "birthdays"},
    {"date of birth", Role::kLeftOut, 0, "birthdays"},
    {"birth year", Role::kLeftOut, 0, "birthdays"},
    {"birth month", Role::kLeftOut, 0, "birthdays"},
    {"birth day", Role::kLeftOut, 0, "birthdays"},
    {"anniversary", Role::kLeftOut, 0, "anniversaries"},
    {"web page", Role::kLeftOut, 0, "web pages"},
    {"web page 1", Role::kLeftOut, 0, "web pages"},
    {"web page 2", Role::kLeftOut, 0, "web pages"},
    {"website", Role::kLeftOut, 0, "web pages"},
    {"url", Role::kLeftOut, 0, "web pages"},
    {"home page", Role::kLeftOut, 0, "web pages"},
    {"nickname", Role::kLeftOut, 0, "nicknames"},
    {"nick", Role::kLeftOut, 0, "nicknames"},
    {"job title", Role::kLeftOut, 0, "job titles"},
    {"organization title", Role::kLeftOut, 0, "job titles"},
    {"position", Role::kLeftOut, 0, "job titles"},
    {"occupation", Role::kLeftOut, 0, "job titles"},
    {"profession", Role::kLeftOut, 0, "job titles"},
    {"department", Role::kLeftOut, 0, "departments"},
    {"organization department", Role::kLeftOut, 0, "departments"},
    // Marks and links that say nothing of the contact itself.
    {"group membership", Role::kIgnored},
    {"labels", Role::kIgnored},
    {"photo", Role::kIgnored},
    {"file as", Role::kIgnored},
    {"e mail type", Role::kIgnored},
    {"e mail 2 type", Role::kIgnored},
    {"e mail 3 type", Role::kIgnored},
    {"e mail display name", Role::kIgnored},
    {"e mail 2 display name", Role::kIgnored},
    {"e mail 3 display name", Role::kIgnored},
    {"sensitivity", Role::kIgnored},
    {"priority", Role::kIgnored},
    {"private", Role::kIgnored},
    {"gender", Role::kIgnored},
    {"modifytimestamp", Role::kIgnored},
};

// Parts of an address or a phone, after the place that may begin the name.
constexpr Synonym kParts[] = {
    {"street", Role::kStreet, 0},
    {"street 1", Role::kStreet, 0},
    {"street address", Role::kStreet, 0},
    {"street address 1", Role::kStreet, 0},
    {"address", Role::kStreet, 0},
    {"address 1", Role::kStreet, 0},
    {"address1", Role::kStreet, 0},
    {"address line 1", Role::kStreet, 0},
    {"line 1", Role::kStreet, 0},
    {"street 2", Role::kStreet, 1},
    {"street address 2", Role::kStreet, 1},
    {"address 2", Role::kStreet, 1},
    {"address2", Role::kStreet, 1},
    {"address line 2", Role::kStreet, 1},
    {"line 2", Role::kStreet, 1},
    {"street 3", Role::kStreet, 2},
    {"street address 3", Role::kStreet, 2},
    {"address 3", Role::kStreet, 2},
    {"address3", Role::kStreet, 2},
    {"address line 3", Role::kStreet, 2},
    {"line 3", Role::kStreet, 2},
    {"po box", Role::kPoBox},
    {"p o box", Role::kPoBox},
    {"pobox", Role::kPoBox},
    {"address po box", Role::kPoBox},
    {"post office box", Role::kPoBox},
    {"extended address", Role::kExtended},
    {"city", Role::kCity},
    {"town", Role::kCity},
    {"locality", Role::kCity},
    {"state", Role::kRegion},
    {"province", Role::kRegion},
    {"region", Role::kRegion},
    {"state province", Role::kRegion},
    {"zip", Role::kPostalCode},
    {"zip code", Role::kPostalCode},
    {"zipcode", Role::kPostalCode},
    {"postal code", Role::kPostalCode},
    {"postalcode", Role::kPostalCode},
    {"postcode", Role::kPostalCode},
    {"post code", Role::kPostalCode},
    {"zip postal code", Role::kPostalCode},
    {"country", Role::kCountry},
    {"country region", Role::kCountry},
    {"country name", Role::kCountry},
    {"formatted", Role::kFormatted},
    {"formatted address", Role::kFormatted},
    {"label", Role::kAddressLabel},
    {"type", Role::kAddressLabel},
    {"phone", Role::kPhone},
    {"phone 1", Role::kPhone},
    {"phone 2", Role::kPhone},
    {"phone number", Role::kPhone},
    {"telephone", Role::kPhone},
    {"telephone number", Role::kPhone},
    {"tel", Role::kPhone},
    {"main phone", Role::kPhone},
    {"primary phone", Role::kPhone},
};

// Place words that may begin a column name. The first matching word in this order wins. In
// PlaceOfLabel, words of Place::kOther never decide.
constexpr struct {
  const char* word;
  Place place;
} kPlaces[] = {
    {"business", Place::kWork}, {"work", Place::kWork},   {"office", Place::kWork},
    {"company", Place::kWork},  {"home", Place::kHome},   {"private", Place::kHome},
    {"personal", Place::kHome}, {"other", Place::kOther}, {"mailing", Place::kOther},
    {"postal", Place::kOther},
};

// Phones that are reached in another way than a call to the person.
constexpr const char* kOtherPhones[] = {"pager",         "pager number", "car phone",
                                        "radio phone",   "isdn",         "telex",
                                        "tty tdd phone", "callback",     "assistant s phone"};

Column OfRole(Role role, int group = -1) {
  Column c;
  c.role = role;
  c.group = group;
  return c;
}

Column LeftOutAs(const char* kind) {
  Column c;
  c.role = Role::kLeftOut;
  c.left_out = kind;
  return c;
}

// Linear search for an exact match of the normal form.
const Synonym* Find(std::span<const Synonym> table, std::string_view normal) {
  for (const Synonym& s : table)
    if (normal == s.name) return &s;
  return nullptr;
}

// Reads the header names one at a time into Columns and adds address and phone groups to the
// layout as new keys appear. One builder must serve a whole header, so that its columns share
// group keys.
class LayoutBuilder {
 public:
  explicit LayoutBuilder(CsvLayout& layout) : layout_(layout) {}

  Column Read(std::string_view raw) {
    const std::string normal = Normal(raw);
    // Empty names, and the readings of a name (they repeat it).
    if (normal.empty() || normal.starts_with("phonetic ") ||
        normal.find("yomi") != std::string::npos)
      return {};
    // Numbered names are tested on the raw text, because they need the " - " separator that Normal
    // would erase.
    if (auto c = Numbered(raw)) return *c;
    if (const Synonym* s = Find(kNames, normal)) return FromSynonym(*s);
    // "Mobile Phone", "Business Fax", "Home Phone 2" ...
    if (auto c = SpecialPhone(normal)) return *c;
    Place place = Place::kOther;
    std::string key = "";
    std::string rest = normal;
    // Strips one leading place word: "home postal code" gives place kHome, key "home" and rest
    // "postal code". Without a place word the key stays empty, so all unplaced address columns
    // share one group.
    for (const auto& p : kPlaces) {
      const std::string word = std::string(p.word) + " ";
      if (normal.starts_with(word)) {
        place = p.place;
        key = p.word;
        rest = normal.substr(word.size());
        break;
      }
    }
    if (const Synonym* s = Find(kParts, rest)) {
      // Each distinct place-and-part name is its own phone group: "business phone" is keyed
      // "business:phone" and "business phone 2" is keyed "business:phone 2".
      if (s->role == Role::kPhone) return Phone(key + ":" + rest, place, false, false);
      // An address label with a place word in front gets an empty Column; only numbered address
      // labels are read.
      if (s->role == Role::kAddressLabel) return {};
      Column c = FromSynonym(*s);
      // Address groups are keyed by the place word alone, so business street, city and ZIP fill
      // one address.
      c.group = Address(key, place);
      return c;
    }
    // The place word is applied to the group that SpecialPhone returns. Other phones have group -1
    // and keep no place.
    if (auto c = SpecialPhone(rest)) {
      if (c->group >= 0) layout_.phones[c->group].place = place;
      return *c;
    }
    // After a place word, kNames gives only left-out kinds. "Home E-mail" counts as e-mail
    // addresses, while "Home Company" falls through to other fields.
    if (!key.empty())
      if (const Synonym* s = Find(kNames, rest); s && s->role == Role::kLeftOut)
        return FromSynonym(*s);
    return {Role::kLeftOut, -1, 0, "other fields"};
  }

 private:
  static Column FromSynonym(const Synonym& s) {
    Column c;
    c.role = s.role;
    c.line = s.line;
    if (s.left_out) c.left_out = s.left_out;
    return c;
  }

  // Returns the group for a key and appends a new address with this place the first time the key
  // appears. Later calls keep the first place.
  int Address(const std::string& key, Place place) {
    auto [it, added] = address_keys_.emplace(key, static_cast<int>(layout_.addresses.size()));
    if (added) layout_.addresses.push_back({place});
    return it->second;
  }

  // Like Address: the first call with a key fixes the group's place and flags.
  Column Phone(const std::string& key, Place place, bool mobile, bool fax) {
    auto [it, added] = phone_keys_.emplace(key, static_cast<int>(layout_.phones.size()));
    if (added) layout_.phones.push_back({place, mobile, fax});
    Column c;
    c.role = Role::kPhone;
    c.group = it->second;
    return c;
  }

  // Keys include the matched name, so a "Mobile" column and a "Mobile Phone" column become two
  // groups.
  std::optional<Column> SpecialPhone(const std::string& normal) {
    for (const char* mobile : {"mobile", "mobile phone", "mobile number", "cell", "cell phone",
                               "cellular", "cellphone", "handy"})
      if (normal == mobile) return Phone("mobile:" + normal, Place::kOther, true, false);
    for (const char* fax : {"fax", "fax number", "facsimile", "facsimiletelephonenumber"})
      if (normal == fax) return Phone("fax:" + normal, Place::kOther, false, true);
    for (const char* other : kOtherPhones)
      if (normal == other) return LeftOutAs("other phone numbers");
    if (normal == "company main phone" || normal == "main phone")
      return Phone("main:" + normal, Place::kWork, false, false);
    return std::nullopt;
  }

  // Google's "Address 1 - Street", "Phone 2 - Value", "E-mail 1 - Value",
  // "Organization 1 - Name" ...
  std::optional<Column> Numbered(std::string_view raw) {
    // "Phone 2 - Value" gives left "phone 2", number "2", what "phone" and right "value", so the
    // group is keyed "g2". "Phone 2 - Label" joins the same group as its label.
    const std::size_t dash = raw.find(" - ");
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string left = Normal(raw.substr(0, dash)), right = Normal(raw.substr(dash + 3));
    const std::size_t blank = left.rfind(' ');
    // A left side with no blank, or with a last word that is not all digits, is not a numbered
    // name, and the other tests are tried instead.
    if (blank == std::string::npos) return std::nullopt;
    const std::string number = left.substr(blank + 1), what = left.substr(0, blank);
    if (number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const bool label = right == "label" || right == "type";
    if (what == "address") {
      // Address and phone keys live in separate maps, so "Address 1" and "Phone 1" do not collide.
      if (label) return OfRole(Role::kAddressLabel, Address("g" + number, Place::kOther));
      if (const Synonym* s = Find(kParts, right); s && s->role != Role::kPhone) {
        Column c = FromSynonym(*s);
        c.group = Address("g" + number, Place::kOther);
        return c;
      }
      return OfRole(Role::kIgnored);
    }
    if (what == "phone") {
      if (!label && right != "value") return OfRole(Role::kIgnored);
      Column c = Phone("g" + number, Place::kOther, false, false);
      if (label) c.role = Role::kPhoneLabel;
      return c;
    }
    // From here on, the label, type and yomi-name parts of any other numbered thing are ignored.
    if (label || right.ends_with("yomi name")) return OfRole(Role::kIgnored);
    if (what == "e mail" || what == "email")
      return right == "value" ? LeftOutAs("e-mail addresses") : OfRole(Role::kIgnored);
    if (what == "organization") {
      if (right == "name") return OfRole(Role::kOrganization);
      if (right == "title") return LeftOutAs("job titles");
      if (right == "department") return LeftOutAs("departments");
      return LeftOutAs("other fields");
    }
    if (what == "website") return LeftOutAs("web pages");
    if (what == "event") return LeftOutAs("dates");
    if (what == "relation") return LeftOutAs("relations");
    if (what == "im") return LeftOutAs("chat addresses");
    return LeftOutAs("other fields");
  }

  CsvLayout& layout_;
  std::map<std::string, int> address_keys_, phone_keys_;
};

// Exact, case-sensitive match against the raw header names.
bool Has(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Guesses the exporter from telling raw column names, testing the rules in this order; the first
// match wins, and "CSV" is the fallback.
std::string Product(const std::vector<std::string>& names) {
  if (Has(names, "Given Name") && Has(names, "Family Name") &&
      (Has(names, "Group Membership") || Has(names, "Address 1 - Street")))
    return "Google Contacts CSV (older export)";
  if (Has(names, "Organization Name") || Has(names, "Phone 1 - Label") ||
      (Has(names, "First Name") && Has(names, "Address 1 - Street")))
    return "Google Contacts CSV";
  if (Has(names, "Business Street") || Has(names, "Business Postal Code") ||
      (Has(names, "E-mail Address") && Has(names, "Home Street")))
    return "Outlook CSV";
  if (Has(names, "Primary Email") || Has(names, "Home ZipCode") || Has(names, "Work ZipCode"))
    return "Thunderbird CSV";
  return "CSV";
}

// Wording for DescribeColumn. Left-out and ignored roles fall through to "ignored", but
// DescribeColumn handles left-out columns before calling this.
const char* RoleName(Role role) {
  switch (role) {
    case Role::kPrefix:
      return "Title";
    case Role::kGiven:
      return "First Name";
    case Role::kAdditional:
      return "First Name (after the first name)";
    case Role::kFamily:
      return "Last Name";
    case Role::kSuffix:
      return "Last Name (after the last name)";
    case Role::kFullName:
      return "Last Name and First Name, when those columns are empty";
    case Role::kOrganization:
      return "Company";
    case Role::kStreet:
      return "Street Address";
    case Role::kPoBox:
      return "Street Address (PO Box)";
    case Role::kExtended:
      return "Street Address 2";
    case Role::kCity:
      return "City";
    case Role::kRegion:
      return "State";
    case Role::kPostalCode:
      return "Zip";
    case Role::kCountry:
      return "country (into the address where there is room)";
    case Role::kFormatted:
      return "Street Address, when the address has no parts";
    case Role::kAddressLabel:
      return "whose address it is";
    case Role::kPhone:
      return "Phone No and Ext";
    case Role::kPhoneLabel:
      return "which phone it is";
    case Role::kLeftOut:
    case Role::kIgnored:
      break;
  }
  return "ignored";
}

// kOther gives an empty name, which DescribeColumn uses to leave the place out.
const char* PlaceName(Place place) {
  switch (place) {
    case Place::kWork:
      return "work";
    case Place::kHome:
      return "home";
    case Place::kOther:
      break;
  }
  return "";
}

}  // namespace

// Looks for a place word anywhere in the label's normal form, in kPlaces order, so "Work Home"
// gives kWork. A label with no work or home word is kOther.
Place PlaceOfLabel(std::string_view label) {
  const std::string normal = Normal(label);
  for (const auto& p : kPlaces)
    if (normal.find(p.word) != std::string::npos && p.place != Place::kOther) return p.place;
  return Place::kOther;
}

CsvLayout ReadCsvHeader(const std::vector<std::string>& names) {
  CsvLayout layout;
  layout.product = Product(names);
  LayoutBuilder builder(layout);
  for (const std::string& name : names) {
    Column c = builder.Read(name);
    // Columns that fall through to other fields do not count as recognised, and neither does an
    // ignored column with a blank name. For example, "First Name", "Email" and "Foo" give 2.
    const bool other = c.role == Role::kLeftOut && c.left_out == "other fields";
    if (!other && !(c.role == Role::kIgnored && Normal(name).empty())) ++layout.recognised;
    switch (c.role) {
      case Role::kGiven:
      case Role::kFamily:
      case Role::kFullName:
      case Role::kOrganization:
        // Only given, family, full-name or organisation columns mark the row as naming a contact.
        layout.names_contact = true;
        break;
      default:
        break;
    }
    layout.columns.push_back(std::move(c));
  }
  return layout;
}

// A header of "First Name" and "Email" passes; "City" and "Zip" alone do not, since neither names
// a contact.
bool IsHeaderRow(const CsvLayout& layout) { return layout.names_contact && layout.recognised >= 2; }

std::string DescribeColumn(const CsvLayout& layout, std::size_t column) {
  // at() throws std::out_of_range for a column beyond the layout.
  const Column& c = layout.columns.at(column);
  if (c.role == Role::kLeftOut) return "not kept: " + c.left_out;
  std::string text = RoleName(c.role);
  // Street lines are stored from 0 and shown from 1.
  if (c.role == Role::kStreet) text += " (line " + std::to_string(c.line + 1) + ")";
  // Only address part columns name their group's place; a business city reads "City, work
  // address".
  if (c.group >= 0 && c.role != Role::kPhone && c.role != Role::kPhoneLabel &&
      c.role != Role::kAddressLabel) {
    const char* place = PlaceName(layout.addresses[c.group].place);
    if (*place) text += std::string(", ") + place + " address";
  }
  if (c.role == Role::kPhone && c.group >= 0) {
    const PhoneGroup& g = layout.phones[c.group];
    // A fax group is described as not kept, whatever its place.
    if (g.fax) return "not kept: fax numbers";
    if (g.mobile) text += ", mobile";
    if (*PlaceName(g.place)) text += std::string(", ") + PlaceName(g.place);
  }
  return text;
}

}  // namespace contacts
