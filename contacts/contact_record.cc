#include "contacts/contact_record.h"

#include <algorithm>
#include <array>
#include <optional>

#include "contacts/text_pieces.h"
#include "records/state_table.h"
#include "records/upper_case.h"
#include "text/cp437.h"
#include "text/transliterate.h"

namespace contacts {
namespace {

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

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

  void Finish() {
    if (replaced_ > 0)
      out_.notes.push_back(std::to_string(replaced_) + " character" + (replaced_ == 1 ? "" : "s") +
                           " outside code page 437 written as \"?\"");
  }

 private:
  ContactRecord& out_;
  int replaced_ = 0;
};

int PlaceRank(Place place, bool company) {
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

bool HasStreet(const PostalAddress& a) {
  for (const std::string& l : a.street)
    if (!Trim(l).empty()) return true;
  return !Trim(a.extended).empty() || !Trim(a.po_box).empty();
}

// In the order of places, the first with a street, else the first.
const PostalAddress* ChooseAddress(const std::vector<PostalAddress>& addresses, bool company) {
  const PostalAddress *first = nullptr, *with_street = nullptr;
  for (const PostalAddress& a : addresses) {
    const int rank = PlaceRank(a.place, company);
    if (!first || rank < PlaceRank(first->place, company)) first = &a;
    if (HasStreet(a) && (!with_street || rank < PlaceRank(with_street->place, company)))
      with_street = &a;
  }
  return with_street ? with_street : first;
}

bool IsUnitedStates(std::string_view country) {
  const std::string c = Lower(Trim(country));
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

struct Phone {
  std::string digits, ext;
  bool fits = false;
};

Phone ReadPhone(std::string_view value) {
  Phone p;
  std::string number(Trim(value)), ext;
  const std::string lower = Lower(number);
  if (lower.starts_with("tel:")) {
    number.erase(0, 4);
    const std::size_t semi = number.find(';');
    if (semi != std::string::npos) {
      const std::string params = Lower(number.substr(semi));
      if (const std::size_t e = params.find(";ext="); e != std::string::npos)
        ext = number.substr(semi + e + 5, params.find(';', e + 1) - e - 5);
      number.resize(semi);
    }
  } else if (lower.find_first_of("x#") != std::string::npos) {  // every mark has one
    for (const char* mark : {"extension", "ext.", "ext", "x", "#"}) {
      const std::size_t at = lower.find(mark);
      if (at == std::string::npos || at == 0) continue;
      ext = number.substr(at + std::string_view(mark).size());
      number.resize(at);
      break;
    }
  }
  std::string digits;
  for (const char c : number)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.size() == 11 && digits[0] == '1') digits.erase(0, 1);
  for (const char c : ext)
    if (c >= '0' && c <= '9') p.ext += c;
  if (digits.size() == 10) {
    p.digits = digits;
    p.fits = true;
  } else if (digits.size() == 7) {
    p.digits = "   " + digits;
    p.fits = true;
  }
  return p;
}

int PhoneRank(const PhoneNumber& p, bool company) {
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

}  // namespace

std::string StateCodeOf(std::string_view region_cp437) {
  const std::string_view region = Trim(region_cp437);
  const std::string upper = records::UpperText(region);
  for (const auto& [from, to] : kCodeAliases)
    if (upper == from) return to;
  // A code stands as written, known or not: it is what the record held.
  if (!upper.empty() && upper.size() <= 2) return upper;
  if (std::string code = TableCodeOfName(region); !code.empty()) return code;
  const std::string lower = Lower(region);
  for (const auto& [from, to] : kRegionAliases)
    if (lower == from) return to;
  return {};
}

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
  if (given.empty() && family.empty() && !full.empty() && full != Trim(c.organization)) {
    const std::size_t blank = full.rfind(' ');
    family = blank == std::string_view::npos ? full : full.substr(blank + 1);
    if (blank != std::string_view::npos) given = Trim(full.substr(0, blank));
  }
  const bool company = !Trim(c.organization).empty();
  if (given.empty() && family.empty() && !company) {
    out.skip_reason = "no name and no company";
    return;
  }
  r.Title = b.Field(c.prefix, "Title", r.Title.kCapacity);
  r.LastName = b.Field(family, "Last Name", r.LastName.kCapacity);
  r.FirstName = b.Field(given, "First Name", r.FirstName.kCapacity);
  r.Company = b.Field(c.organization, "Company", r.Company.kCapacity);

  if (const PostalAddress* a = ChooseAddress(c.addresses, company)) {
    CountLeftOut(out.left_out, "other addresses", static_cast<int>(c.addresses.size()) - 1);
    std::string po_box;
    std::vector<std::string_view> lines = StreetLines(*a, po_box);
    std::string city_text(Trim(a->city));
    std::vector<std::string> formatted_lines;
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
    for (std::size_t i = 1; i < lines.size(); ++i) rest = Joined(rest, lines[i], ", ");
    r.Street1 = b.Field(lines.empty() ? "" : lines[0], "Street Address 1", r.Street1.kCapacity);
    r.Street2 = b.Field(rest, "Street Address 2", r.Street2.kCapacity);
    std::string city = b.Field(city_text, "City", r.City.kCapacity);

    const std::string region = text::ToCp437(Trim(a->region)).text;
    if (const std::string code = StateCodeOf(region); !code.empty()) {
      r.State = code;
    } else if (!region.empty()) {
      if (city.size() + 2 + region.size() <= r.City.kCapacity) {
        city = Joined(city, region, ", ");
        out.notes.push_back("region \"" + Shown(Trim(a->region)) + "\" written after the city");
      } else {
        CountLeftOut(out.left_out, "regions");
      }
    }

    // A US ZIP+4 loses its dash; any other code ("80-827", "211 34") stays.
    std::string zip(Trim(a->postal_code));
    if (zip.size() == 10 && zip[5] == '-' && AllDigits(zip.substr(0, 5)) &&
        AllDigits(zip.substr(6)))
      zip.erase(5, 1);
    // A postcode of more than five characters that is no US ZIP and does
    // not begin with a letter would be shown with a dash after its fifth
    // (the export's and the envelope's ZIP+4 rule): it goes before the
    // city, where European addresses have it, when there is room.
    const bool us_zip = AllDigits(zip) && (zip.size() == 5 || zip.size() == 9);
    const bool letter_code = !zip.empty() && zip[0] >= 'A' && zip[0] <= 'Z';
    if (zip.size() > 5 && !us_zip && !letter_code &&
        zip.size() + 1 + city.size() <= r.City.kCapacity) {
      city = Joined(zip, city);
      out.notes.push_back("postcode \"" + zip + "\" written before the city");
      zip.clear();
    }
    r.Zip = b.Field(zip, "Zip", r.Zip.kCapacity);

    if (!IsUnitedStates(a->country)) {
      const std::string country = text::ToCp437(Trim(a->country)).text;
      std::string code = TableCodeOfName(country);
      for (const auto& [from, to] : kCountryCodes)
        if (code.empty() && Lower(country) == from) code = to;
      if (!code.empty() && r.State.empty()) {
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
    r.City = city;
  }

  // In the order of ranks, the first phone that fits the record.
  int phones = 0, taken_rank = 0;
  std::optional<Phone> taken;
  for (const PhoneNumber& p : c.phones) {
    if (p.fax) {
      CountLeftOut(out.left_out, "fax numbers");
      continue;
    }
    ++phones;
    const int rank = PhoneRank(p, company);
    if (taken && rank >= taken_rank) continue;
    if (Phone number = ReadPhone(p.value); number.fits) {
      taken = std::move(number);
      taken_rank = rank;
    }
  }
  CountLeftOut(out.left_out, "phone numbers", phones - (taken ? 1 : 0));
  if (taken) {
    r.Phone = taken->digits;
    if (taken->ext.size() > r.Ext.kCapacity)
      out.notes.push_back("extension \"" + taken->ext + "\" does not fit the 5-digit field");
    else
      r.Ext = taken->ext;
  }
  b.Finish();
  out.written = true;
}

}  // namespace contacts
