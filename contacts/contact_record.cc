/*
 * Turns a Contact into a fixed-width AddressRecord. A name is chosen, splitting the formatted name
 * at its last blank when there are no parts, and each text goes through RecordBuilder::Field,
 * which converts it to code page 437 and cuts it to the field with a note. vcard::TakenAddress
 * picks one address and TakenPhone one phone. Region, postcode and country then go into State,
 * City or Street2 as room allows, and whatever finds no place is counted in left_out or noted.
 */
#include "contacts/contact_record.h"

#include <algorithm>
#include <array>

#include "contacts/text_pieces.h"
#include "records/state_table.h"
#include "records/upper_case.h"
#include "text/ascii_case.h"
#include "text/cp437.h"
#include "text/transliterate.h"
#include "vcard/record_phone.h"
#include "vcard/taken_parts.h"

namespace contacts {
namespace {

// False for an empty text.
bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Trims both and puts `between` only when both remain: Joined(" Ann ", "") gives "Ann", and
// Joined("Ann", "Lee", ", ") gives "Ann, Lee".
std::string Joined(std::string_view a, std::string_view b, std::string_view between = " ") {
  a = Trim(a), b = Trim(b);
  std::string out;
  out.reserve(a.size() + between.size() + b.size());
  out += a;
  if (!a.empty() && !b.empty()) out += between;
  out += b;
  return out;
}

// How much of a value a note shows.
constexpr std::size_t kShown = 60;

// Counts characters by skipping UTF-8 continuation bytes, so the cut falls on a lead byte. A text
// of more than 60 characters keeps its first 60 and gets "...".
std::string Shown(std::string_view utf8) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    if (++characters > kShown) return std::string(utf8.substr(0, i)) + "...";
  }
  return std::string(utf8);
}

class RecordBuilder {
 public:
  explicit RecordBuilder(ContactRecord& out) : out_(out) {}

  // Text for a field of `width`: code page 437, quotes as apostrophes, cut
  // with a note.
  std::string Field(std::string_view utf8, const char* name, std::size_t width) {
    // Cutting is by code page 437 bytes, which is one per character after conversion. The note
    // shows the original UTF-8 value.
    utf8 = Trim(utf8);
    // Most values are plain ASCII that fits: taken as they stand.
    if (utf8.size() <= width && std::all_of(utf8.begin(), utf8.end(), [](char c) {
          return c >= 0x20 && c < 0x7F && c != '"';
        }))
      return std::string(utf8);
    text::Transliterated t = text::ToCp437(utf8);
    replaced_ += t.replaced;
    std::replace(t.text.begin(), t.text.end(), '"', '\'');
    if (t.text.size() > width) {
      out_.notes.push_back(std::string(name) + " \"" + Shown(utf8) + "\" cut to " +
                           std::to_string(width) + " characters");
      t.text.resize(width);
    }
    return t.text;
  }

  // One note for all replacements in the record, not one per field.
  void Finish() {
    if (replaced_ > 0)
      out_.notes.push_back(std::to_string(replaced_) + " character" + (replaced_ == 1 ? "" : "s") +
                           " outside code page 437 written as \"?\"");
  }

 private:
  ContactRecord& out_;
  int replaced_ = 0;
};

// Order: street lines, the extended part, then the PO box. An all-digit box such as "123" becomes
// "PO Box 123". The box text lives in po_box because the returned views point into it, so the
// caller must keep po_box alive while it uses the lines.
std::vector<std::string_view> StreetLines(const PostalAddress& a, std::string& po_box) {
  std::vector<std::string_view> lines;
  for (const std::string& l : a.street)
    if (!Trim(l).empty()) lines.push_back(Trim(l));
  if (!Trim(a.extended).empty()) lines.push_back(Trim(a.extended));
  if (!Trim(a.po_box).empty()) {
    po_box = AllDigits(Trim(a.po_box)) ? "PO Box " + std::string(Trim(a.po_box))
                                       : std::string(Trim(a.po_box));
    lines.push_back(po_box);
  }
  return lines;
}

// True for the same parts that StreetLines would return.
bool HasStreet(const PostalAddress& a) {
  for (const std::string& l : a.street)
    if (!Trim(l).empty()) return true;
  return !Trim(a.extended).empty() || !Trim(a.po_box).empty();
}

// An empty country counts as the United States.
bool IsUnitedStates(std::string_view country) {
  const std::string c = text::AsciiLower(Trim(country));
  return c.empty() || c == "us" || c == "usa" || c == "u.s." || c == "u.s.a." ||
         c == "united states" || c == "united states of america" || c == "america";
}

// Country names the state table knows under another name.
constexpr std::array<std::pair<const char*, const char*>, 12> kCountryCodes = {{
    {"deutschland", "GR"},
    {"great britain", "UK"},
    {"england", "UK"},
    {"scotland", "UK"},
    {"wales", "UK"},
    {"gb", "UK"},
    {"the netherlands", "NL"},
    {"holland", "NL"},
    {"espana", "SP"},
    {"suomi", "SU"},
    {"sverige", "SV"},
    {"schweiz", "SW"},
}};

constexpr std::array<std::pair<const char*, const char*>, 8> kRegionAliases = {{
    {"district of columbia", "DC"},
    {"washington dc", "DC"},
    {"washington d.c.", "DC"},
    {"newfoundland and labrador", "NF"},
    {"saskatchewan", "SK"},
    {"quebec", "PQ"},
    {"yukon territory", "YK"},
    {"federated states of micronesia", "FM"},
}};

// Today's codes of provinces the table keeps under their older codes.
constexpr std::array<std::pair<const char*, const char*>, 2> kCodeAliases = {{
    {"QC", "PQ"},
    {"YT", "YK"},
}};

// Each table entry has its code in its first two characters and the name from offset 3. Names are
// compared in upper case; no match gives "".
std::string TableCodeOfName(std::string_view name_cp437) {
  const std::string wanted = records::UpperText(name_cp437);
  const auto same = [&](std::string_view name) {
    return name.size() == wanted.size() &&
           std::equal(name.begin(), name.end(), wanted.begin(),
                      [](char a, char b) { return records::UpperChar(a) == b; });
  };
  for (const std::string_view entry : records::StateTable)
    if (same(entry.substr(3))) return std::string(entry.substr(0, 2));
  return {};
}

}  // namespace

// Tried in order: a current province code mapped to the table's older one ("QC" gives "PQ"), then
// any text of one or two characters as written, then a table name, then the alias list. "" means
// no code was found.
std::string StateCodeOf(std::string_view region_cp437) {
  const std::string_view region = Trim(region_cp437);
  const std::string upper = records::UpperText(region);
  for (const auto& [from, to] : kCodeAliases)
    if (upper == from) return to;
  // A code stands as written, known or not: it is what the record held.
  if (!upper.empty() && upper.size() <= 2) return upper;
  if (std::string code = TableCodeOfName(region); !code.empty()) return code;
  const std::string lower = text::AsciiLower(region);
  for (const auto& [from, to] : kRegionAliases)
    if (lower == from) return to;
  return {};
}

// Given, additional, family and suffix parts joined by blanks, else the formatted name, else the
// company.
std::string DescribeContact(const Contact& c) {
  std::string who;
  for (const std::string* part : {&c.given, &c.additional, &c.family, &c.suffix}) {
    const std::string_view trimmed = Trim(*part);
    if (trimmed.empty()) continue;
    if (!who.empty()) who += ' ';
    who += trimmed;
  }
  if (who.empty()) who = Trim(c.formatted_name);
  if (who.empty()) who = Trim(c.organization);
  // No more bytes than Shown keeps characters: nothing to cut.
  return who.size() <= kShown ? who : Shown(who);
}

ContactRecord ContactToRecord(const Contact& c) {
  ContactRecord out;
  ContactToRecord(c, out);
  return out;
}

// Every output member is reset first, so one ContactRecord can be reused for many contacts.
void ContactToRecord(const Contact& c, ContactRecord& out) {
  out.written = false;
  out.skip_reason.clear();
  out.record = {};
  out.notes.clear();
  out.left_out = c.left_out;
  RecordBuilder b(out);
  records::AddressRecord& r = out.record;

  std::string given = Joined(c.given, c.additional), family = Joined(c.family, c.suffix);
  const std::string_view full = Trim(c.formatted_name);
  // Only without name parts, and only when the full name is not just the company: "Ann B. Lee"
  // gives given "Ann B." and family "Lee", while "Cher" gives family "Cher" alone.
  if (given.empty() && family.empty() && !full.empty() && full != Trim(c.organization)) {
    const std::size_t blank = full.rfind(' ');
    family = blank == std::string_view::npos ? full : full.substr(blank + 1);
    if (blank != std::string_view::npos) given = Trim(full.substr(0, blank));
  }
  const bool company = !Trim(c.organization).empty();
  // A contact without a name or company is skipped, with written left false.
  if (given.empty() && family.empty() && !company) {
    out.skip_reason = "no name and no company";
    return;
  }
  r.Title = b.Field(c.prefix, "Title", r.Title.kCapacity);
  r.LastName = b.Field(family, "Last Name", r.LastName.kCapacity);
  r.FirstName = b.Field(given, "First Name", r.FirstName.kCapacity);
  r.Company = b.Field(c.organization, "Company", r.Company.kCapacity);

  if (const int taken = vcard::TakenAddress(c.addresses, company,
                                            [](const PostalAddress& a) {
                                              return vcard::AddressTraits{a.place, HasStreet(a)};
                                            });
      taken >= 0) {
    const PostalAddress* a = &c.addresses[static_cast<std::size_t>(taken)];
    // Every address but the one taken is counted: three addresses count 2 "other addresses".
    CountLeftOut(out.left_out, "other addresses", static_cast<int>(c.addresses.size()) - 1);
    std::string po_box;
    std::vector<std::string_view> lines = StreetLines(*a, po_box);
    std::string city_text(Trim(a->city));
    std::vector<std::string> formatted_lines;
    // "1 Main St\nApt 2\nSpringfield IL" gives the street lines "1 Main St" and "Apt 2" and the
    // city "Springfield IL". A single line stays a street line. The views pushed into lines point
    // into formatted_lines, which does not change afterwards.
    if (lines.empty() && city_text.empty() && !Trim(a->formatted).empty()) {
      // An address as one text: its first lines are the street, the rest
      // the city line.
      std::string_view f = a->formatted;
      for (std::size_t start = 0; start <= f.size();) {
        std::size_t end = f.find('\n', start);
        if (end == std::string_view::npos) end = f.size();
        if (!Trim(f.substr(start, end - start)).empty())
          formatted_lines.emplace_back(Trim(f.substr(start, end - start)));
        start = end + 1;
      }
      if (formatted_lines.size() > 1) {
        city_text = formatted_lines.back();
        formatted_lines.pop_back();
      }
      for (const std::string& l : formatted_lines) lines.push_back(l);
    }
    std::string rest;
    // Lines after the first are joined with ", " into Street2.
    for (std::size_t i = 1; i < lines.size(); ++i) rest = Joined(rest, lines[i], ", ");
    r.Street1 = b.Field(lines.empty() ? "" : lines[0], "Street Address 1", r.Street1.kCapacity);
    r.Street2 = b.Field(rest, "Street Address 2", r.Street2.kCapacity);
    std::string city = b.Field(city_text, "City", r.City.kCapacity);

    const std::string region = text::ToCp437(Trim(a->region)).text;
    if (const std::string code = StateCodeOf(region); !code.empty()) {
      r.State = code;
    } else if (!region.empty()) {
      // A region with no code goes after the city as "City, Region" only when that fits the field;
      // otherwise it is counted as left out.
      if (city.size() + 2 + region.size() <= r.City.kCapacity) {
        city = Joined(city, region, ", ");
        out.notes.push_back("region \"" + Shown(Trim(a->region)) + "\" written after the city");
      } else {
        CountLeftOut(out.left_out, "regions");
      }
    }

    // A US ZIP+4 loses its dash; any other code ("80-827", "211 34") stays.
    std::string zip(Trim(a->postal_code));
    // "12345-6789" becomes "123456789".
    if (zip.size() == 10 && zip[5] == '-' && AllDigits(zip.substr(0, 5)) &&
        AllDigits(zip.substr(6)))
      zip.erase(5, 1);
    // A postcode of more than five characters that is no US ZIP and does
    // not begin with a letter would be shown with a dash after its fifth
    // (the export's and the envelope's ZIP+4 rule): it goes before the
    // city, where European addresses have it, when there is room.
    const bool us_zip = AllDigits(zip) && (zip.size() == 5 || zip.size() == 9);
    const bool letter_code = !zip.empty() && zip[0] >= 'A' && zip[0] <= 'Z';
    // "80-827" has six characters, is not all digits and does not begin with a letter, so with
    // room it becomes "80-827 Warszawa" in City and Zip stays empty.
    if (zip.size() > 5 && !us_zip && !letter_code &&
        zip.size() + 1 + city.size() <= r.City.kCapacity) {
      city = Joined(zip, city);
      out.notes.push_back("postcode \"" + zip + "\" written before the city");
      zip.clear();
    }
    r.Zip = b.Field(zip, "Zip", r.Zip.kCapacity);

    // For a country outside the US, the code comes from a table name or kCountryCodes. It is taken
    // as the state when State is empty. Otherwise the country goes after the city, else into an
    // empty Street2, else it is counted as left out.
    if (!IsUnitedStates(a->country)) {
      const std::string country = text::ToCp437(Trim(a->country)).text;
      std::string code = TableCodeOfName(country);
      for (const auto& [from, to] : kCountryCodes)
        if (code.empty() && text::AsciiLower(country) == from) code = to;
      if (!code.empty() && r.State.view() == code) {
        // The region said it already (a card VELMDB wrote keeps the country).
      } else if (!code.empty() && r.State.empty()) {
        r.State = code;
        out.notes.push_back("country \"" + Shown(Trim(a->country)) + "\" written as state code " +
                            code);
      } else if (city.size() + 2 + country.size() <= r.City.kCapacity) {
        city = Joined(city, country, ", ");
        out.notes.push_back("country \"" + Shown(Trim(a->country)) + "\" written after the city");
      } else if (r.Street2.empty() && country.size() <= r.Street2.kCapacity) {
        r.Street2 = country;
        out.notes.push_back("country \"" + Shown(Trim(a->country)) +
                            "\" written as Street Address 2");
      } else {
        CountLeftOut(out.left_out, "countries");
      }
    }
    // Written last, since the region, postcode and country may each have extended the city.
    r.City = city;
  }

  // Faxes are counted as left out and never taken; phones counts the rest.
  int phones = 0;
  for (const PhoneNumber& p : c.phones) {
    if (p.fax)
      CountLeftOut(out.left_out, "fax numbers");
    else
      ++phones;
  }
  // Picks one phone among those whose value ReadRecordPhone says fits the record.
  const int taken = vcard::TakenPhone(
      c.phones, company,
      [](const PhoneNumber& p) {
        return vcard::PhoneTraits{p.place, p.mobile, p.fax, false};
      },
      [](const PhoneNumber& p) { return vcard::ReadRecordPhone(p.value).fits; });
  // Every non-fax phone except the one taken is counted as left out.
  CountLeftOut(out.left_out, "phone numbers", phones - (taken >= 0 ? 1 : 0));
  if (taken >= 0) {
    const vcard::RecordPhone number =
        vcard::ReadRecordPhone(c.phones[static_cast<std::size_t>(taken)].value);
    r.Phone = number.digits;
    // An extension too long for the field gets a note and leaves Ext empty while the number is
    // still kept.
    if (number.ext.size() > r.Ext.kCapacity)
      out.notes.push_back("extension \"" + number.ext + "\" does not fit the 5-digit field");
    else
      r.Ext = number.ext;
  }
  // written becomes true only on this path, after every field is set.
  b.Finish();
  out.written = true;
}

}  // namespace contacts
