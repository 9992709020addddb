#include "vcard/address_card.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "exchange/export_line.h"
#include "records/state_table.h"
#include "records/trim_right.h"
#include "records/upper_case.h"
#include "text/ascii_case.h"
#include "text/cp437.h"
#include "vcard/content_line.h"
#include "vcard/record_phone.h"
#include "vcard/taken_parts.h"
#include "vcard/transliterate.h"

namespace vcard {
namespace {

using records::TrimRight;

std::string Utf8(std::string_view cp437) { return text::Cp437ToUtf8(std::string(cp437)); }

std::string EscapeText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == ',' || c == ';') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A view, not a copy: the texts of a card may be long.
std::string_view Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

bool Blank(std::string_view s) { return Trim(s).empty(); }

// "a b" trimmed.
std::string JoinedByBlank(std::string_view a, std::string_view b) {
  return std::string(Trim(std::string(a) + " " + std::string(b)));
}

// How much of a text a message shows: enough to know it by, where a card
// may hold a whole letter in a name.
constexpr std::size_t kShownCharacters = 60;

// The text (UTF-8), or its first characters and "...".
std::string Shown(std::string_view utf8) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    if (++characters > kShownCharacters) return std::string(utf8.substr(0, i)) + "...";
  }
  return std::string(utf8);
}

// The TEL line of a stored phone and extension; "" when there is neither.
std::string TelLine(std::string_view phone, std::string_view ext, CardStyle::Version version) {
  std::string digits;
  for (const char c : phone)
    if (c != ' ') digits += c;
  if (digits.empty() && ext.empty()) return {};
  if (digits.empty())  // an extension alone: no tel: URI holds it
    return "TEL;TYPE=voice:ext. " + EscapeText(Utf8(ext));
  const std::string ext_text = ext.empty() ? "" : " ext. " + EscapeText(Utf8(ext));
  if (!AllDigits(digits))  // not a number a tel: URI can hold
    return "TEL;TYPE=voice:" + EscapeText(Utf8(phone)) + ext_text;
  if (version == CardStyle::Version::k30) {
    if (digits.size() == 10)
      return "TEL;TYPE=voice:+1-" + digits.substr(0, 3) + "-" + digits.substr(3, 3) + "-" +
             digits.substr(6) + ext_text;
    if (digits.size() == 7)
      return "TEL;TYPE=voice:" + digits.substr(0, 3) + "-" + digits.substr(3) + ext_text;
    return "TEL;TYPE=voice:" + digits + ext_text;
  }
  std::string uri = "tel:";
  if (digits.size() == 10)
    uri += "+1-" + digits.substr(0, 3) + "-" + digits.substr(3, 3) + "-" + digits.substr(6);
  else if (digits.size() == 7)
    uri += digits.substr(0, 3) + "-" + digits.substr(3) + ";phone-context=+1";
  else
    uri += digits + ";phone-context=+1";
  if (!ext.empty()) uri += ";ext=" + Utf8(ext);
  return "TEL;VALUE=uri;TYPE=voice:" + uri;
}

struct Field {
  const char* name;
  std::size_t width;
};

// Text for one record field: into code page 437, double quotes (which the
// export format cannot hold) as apostrophes, cut to the field with a note.
std::string FieldText(std::string_view utf8, Field field, CardRecord& out, int& replaced) {
  Transliterated t = ToCp437(utf8);
  replaced += t.replaced;
  for (char& c : t.text)
    if (c == '"') c = '\'';
  if (t.text.size() > field.width) {
    const std::string_view head = std::string_view(t.text).substr(0, kShownCharacters + 1);
    out.notes.push_back(std::string(field.name) + " \"" + Shown(Utf8(head)) + "\" cut to " +
                        std::to_string(field.width) + " characters");
    t.text.resize(field.width);
  }
  return t.text;
}

// The state code for a region: a code of up to two characters as it stands
// (in capitals), or the code of a name in the state table; "" otherwise.
std::optional<std::string> StateCode(const std::string& region_cp437) {
  if (region_cp437.size() <= 2) return records::UpperText(region_cp437);
  const std::string wanted = records::UpperText(std::string(Trim(region_cp437)));
  if (wanted.size() == 2) return wanted;
  for (const std::string_view entry : records::StateTable)
    if (records::UpperText(entry.substr(3)) == wanted) return std::string(entry.substr(0, 2));
  return std::nullopt;
}

}  // namespace

std::string RecordToVcard(const records::AddressRecord& r, const CardStyle& style) {
  const std::string title = TrimRight(r.Title), first = TrimRight(r.FirstName),
                    last = TrimRight(r.LastName), company = TrimRight(r.Company);
  std::string person = title;
  for (const std::string& part : {first, last})
    if (!part.empty()) person += (person.empty() ? "" : " ") + part;

  const bool v30 = style.version == CardStyle::Version::k30;
  std::string out = v30 ? "BEGIN:VCARD\r\nVERSION:3.0\r\n" : "BEGIN:VCARD\r\nVERSION:4.0\r\n";
  if (!style.uid.empty()) AppendFolded(out, "UID:" + EscapeText(style.uid));
  AppendFolded(out, "FN:" + EscapeText(Utf8(person.empty() ? company : person)));
  if (v30 || !(title + first + last).empty())
    AppendFolded(out, "N:" + EscapeText(Utf8(last)) + ";" + EscapeText(Utf8(first)) + ";;" +
                          EscapeText(Utf8(title)) + ";");
  if (!company.empty()) AppendFolded(out, "ORG:" + EscapeText(Utf8(company)));

  const std::string street1 = TrimRight(r.Street1), street2 = TrimRight(r.Street2),
                    city = TrimRight(r.City), zip = TrimRight(exchange::ExportZip(r.Zip));
  if (!(street1 + street2 + city + zip).empty() || !r.State.empty()) {
    std::string street = EscapeText(Utf8(street1));
    if (!street2.empty()) street += "," + EscapeText(Utf8(street2));
    AppendFolded(out, std::string("ADR;TYPE=") + (company.empty() ? "home" : "work") + ":;;" +
                          street + ";" + EscapeText(Utf8(city)) + ";" +
                          EscapeText(Utf8(r.State.view())) + ";" + EscapeText(Utf8(zip)) + ";");
  }
  if (const std::string tel = TelLine(r.Phone.view(), TrimRight(r.Ext), style.version);
      !tel.empty())
    AppendFolded(out, tel);
  if (!style.rev.empty()) AppendFolded(out, "REV:" + style.rev);
  out += "END:VCARD\r\n";
  return out;
}

std::string StableUid(const records::AddressRecord& r, int occurrence) {
  // Two FNV-1a hashes of 64 bits with different starting points give the
  // 128 bits; the version nibble 8 and the RFC 9562 variant mark the UUID
  // as one of our own making, not a random one.
  const std::string key = TrimRight(r.LastName) + '\0' + TrimRight(r.FirstName) + '\0' +
                          TrimRight(r.Company) + '\0' + std::to_string(occurrence);
  auto fnv = [&key](uint64_t h) {
    for (const char c : key) {
      h ^= static_cast<unsigned char>(c);
      h *= 0x100000001b3ULL;
    }
    return h;
  };
  uint64_t hi = fnv(0xcbf29ce484222325ULL), lo = fnv(0x84222325cbf29ce4ULL);
  hi = (hi & ~uint64_t{0xF000}) | 0x8000;
  lo = (lo & ~(uint64_t{3} << 62)) | (uint64_t{2} << 62);
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48),
                static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFULL));
  return text;
}

std::string DescribeCard(const Card& card) {
  std::string who = Shown(card.formatted_name);
  if (who.empty()) who = Shown(JoinedByBlank(Shown(card.given), Shown(card.family)));
  if (who.empty()) who = Shown(card.organization);
  return "card at line " + std::to_string(card.line_number) + (who.empty() ? "" : " (" + who + ")");
}

CardRecord CardToRecord(const Card& card) {
  CardRecord out;
  std::string_view family = card.family, given = card.given;
  if (Blank(family) && Blank(given) && Blank(card.prefix) && !card.formatted_name.empty() &&
      card.formatted_name != card.organization) {
    const std::string_view fn = Trim(card.formatted_name);
    const std::size_t blank = fn.rfind(' ');
    family = blank == std::string_view::npos ? fn : fn.substr(blank + 1);
    given = blank == std::string_view::npos ? "" : Trim(fn.substr(0, blank));
  }
  std::string given_and_additional, family_and_suffix;
  if (!card.additional.empty())
    given = given_and_additional = JoinedByBlank(given, card.additional);
  if (!card.suffix.empty()) family = family_and_suffix = JoinedByBlank(family, card.suffix);
  if (Blank(family) && Blank(given) && Blank(card.organization)) {
    out.skip_reason = "no name and no company";
    return out;
  }

  int replaced = 0;
  records::AddressRecord& r = out.record;
  r.Title = FieldText(Trim(card.prefix), {"Title", 15}, out, replaced);
  r.LastName = FieldText(Trim(family), {"Last Name", 25}, out, replaced);
  r.FirstName = FieldText(Trim(given), {"First Name", 25}, out, replaced);
  r.Company = FieldText(Trim(card.organization), {"Company", 40}, out, replaced);

  const TakenParts taken = PartsTaken(card);
  if (taken.address >= 0) {
    const Address* a = &card.addresses[static_cast<std::size_t>(taken.address)];
    std::vector<std::string_view> lines(a->street.begin(), a->street.end());
    if (!a->extended.empty()) lines.push_back(a->extended);
    const std::string po_box = AllDigits(a->po_box) ? "PO Box " + a->po_box : "";
    if (!a->po_box.empty()) lines.push_back(po_box.empty() ? a->po_box : po_box);
    while (!lines.empty() && Blank(lines.back())) lines.pop_back();
    std::string rest;
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (!Blank(lines[i])) {
        if (!rest.empty()) rest += ", ";
        rest += Trim(lines[i]);
      }
    r.Street1 =
        FieldText(lines.empty() ? "" : Trim(lines[0]), {"Street Address 1", 35}, out, replaced);
    r.Street2 = FieldText(rest, {"Street Address 2", 35}, out, replaced);
    std::string city = FieldText(Trim(a->locality), {"City", 25}, out, replaced);
    const Transliterated region = ToCp437(a->region);
    if (const std::optional<std::string> code = StateCode(region.text)) {
      r.State = *code;
    } else if (city.size() + 2 + Trim(region.text).size() <= 25) {
      if (!city.empty()) city += ", ";
      city += Trim(region.text);
      out.notes.push_back("region \"" + Shown(a->region) + "\" added to the city");
    } else {
      out.notes.push_back("region \"" + Shown(a->region) + "\" left out (no room in the city)");
    }
    r.City = city;
    std::string zip(Trim(a->postal_code));
    if (const std::size_t dash = zip.find('-'); dash != std::string::npos) zip.erase(dash, 1);
    r.Zip = FieldText(zip, {"Zip", 9}, out, replaced);
    const std::string country = text::AsciiLower(Trim(a->country));
    if (!country.empty() && country != "us" && country != "usa" && country != "u.s.a." &&
        country != "united states" && country != "united states of america")
      out.notes.push_back("country \"" + Shown(a->country) +
                          "\" left out (the record has no country)");
  }

  if (taken.phone >= 0) {
    const RecordPhone number =
        ReadRecordPhone(card.phones[static_cast<std::size_t>(taken.phone)].value);
    r.Phone = number.digits;
    if (number.ext.size() > 5)
      out.notes.push_back("extension \"" + Shown(number.ext) + "\" does not fit the 5-digit field");
    else
      r.Ext = number.ext;
  } else {
    for (const Phone& p : card.phones)
      if (const PhoneTraits t = TraitsOf(p); !t.fax && !t.pager) {
        out.notes.push_back("phone \"" + Shown(p.value) +
                            "\" does not fit the 10-digit phone field");
        break;
      }
  }
  if (replaced > 0)
    out.notes.push_back(std::to_string(replaced) + " character" + (replaced == 1 ? "" : "s") +
                        " outside code page 437 written as \"?\"");
  out.written = true;
  return out;
}

}  // namespace vcard
