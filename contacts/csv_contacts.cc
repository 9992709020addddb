/*
 * Turns each data row of a delimited contacts file into a Contact, guided by a column layout read
 * once from the header row. The constructor detects the separator, reads the first record and
 * builds the layout from it. Each Next call reads one row and sends every trimmed cell, by its
 * column's role, into a name field, an address group or a phone slot. Cells it does not keep are
 * counted by kind in left_out. It then drops empty kinds and empty addresses and turns the phone
 * slots into phone numbers. The row and phone buffers and a small cache of label places live in
 * the reader and are reused from call to call.
 */
#include "contacts/csv_contacts.h"

#include "contacts/csv_reader.h"
#include "contacts/text_pieces.h"
#include "text/ascii_case.h"

namespace contacts {
namespace {

// Calls `take` with each value of a cell.
template <typename Take>
void ForEachCellValue(std::string_view cell, Take take) {
  // Splits at each " ::: ", which is five characters, hence the step of 5. The loop runs while
  // start <= size, so the tail after the last separator is still checked. For example, "a ::: b"
  // gives "a" then "b", while " ::: " alone or an empty cell gives nothing.
  std::size_t start = 0;
  while (start <= cell.size()) {
    std::size_t end = cell.find(" ::: ", start);
    if (end == std::string_view::npos) end = cell.size();
    const std::string_view v = Trim(cell.substr(start, end - start));
    if (!v.empty()) take(v);
    start = end + 5;
  }
}

// The first non-empty value wins: when two columns map to one field, a later column never
// overwrites an earlier one.
void SetOnce(std::string& field, std::string_view value) {
  if (field.empty()) field = value;
}

// Appends the lines of `value` to the street, from `line` on.
void AddStreet(PostalAddress& a, int line, std::string_view value) {
  std::size_t at = static_cast<std::size_t>(line);
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find('\n', start);
    if (end == std::string_view::npos) end = value.size();
    const std::string_view piece = Trim(value.substr(start, end - start));
    if (!piece.empty()) {
      // Grows the street so the index exists and leaves any skipped lines empty; HasContent
      // ignores empty lines.
      if (a.street.size() <= at) a.street.resize(at + 1);
      // A line a column names is taken where it stands; one more, from a
      // line break inside a cell, goes after the lines there are.
      if (a.street[at].empty())
        a.street[at] = piece;
      else
        a.street.emplace_back(piece);
      at = a.street.size();
    }
    start = end + 1;
  }
}

// The place alone does not count, so a group with only a label cell filled is erased by Next.
bool HasContent(const PostalAddress& a) {
  for (const std::string& line : a.street)
    if (!line.empty()) return true;
  return !a.po_box.empty() || !a.extended.empty() || !a.city.empty() || !a.region.empty() ||
         !a.postal_code.empty() || !a.country.empty() || !a.formatted.empty();
}

// Empty, with the room its texts had.
void Clear(PostalAddress& a, Place place) {
  // The place is reset from the layout on each row, because a label cell may have changed it in
  // the previous row.
  a.place = place;
  a.street.clear();
  for (std::string* s :
       {&a.po_box, &a.extended, &a.city, &a.region, &a.postal_code, &a.country, &a.formatted})
    s->clear();
}

// Resets everything Next fills except the addresses, which Next resizes and clears group by group.
void Clear(Contact& c, int line_number) {
  c.line_number = line_number;
  for (std::string* s : {&c.prefix, &c.given, &c.additional, &c.family, &c.suffix,
                         &c.formatted_name, &c.organization})
    s->clear();
  c.phones.clear();
  // The kinds stay, counting nothing, until the row is read: the next row
  // most often counts the same kinds.
  for (auto& [kind, count] : c.left_out) count = 0;
}

}  // namespace

CsvContactsReader::CsvContactsReader(std::string_view utf8)
    : separator_(DetectSeparator(utf8)), reader_(utf8, separator_) {
  // The header is the first record. If the text has none, header_ stays empty and every Next
  // returns false.
  int line = 0;
  if (reader_.Next(header_, line)) layout_ = ReadCsvHeader(header_);
}

bool CsvContactsReader::Next(Contact& c) {
  int line_number = 0;
  if (header_.empty() || !reader_.Next(row_, line_number)) return false;
  // Clearing happens only after a row is read, so at the end of the file `c` keeps the previous
  // contact.
  Clear(c, line_number);
  // The contact's own addresses, one per group of columns, are filled in
  // place: a contact read into again keeps their room.
  c.addresses.resize(layout_.addresses.size());
  for (std::size_t g = 0; g < c.addresses.size(); ++g)
    Clear(c.addresses[g], layout_.addresses[g].place);
  // Phone cells are only gathered here, one slot per phone group. They become numbers after the
  // whole row is read, so a label column placed after its value column still applies.
  phone_values_.assign(layout_.phones.size(), {});
  phone_labels_.assign(layout_.phones.size(), {});
  bool birthday = false;
  for (std::size_t i = 0; i < row_.size(); ++i) {
    const std::string_view value = Trim(row_[i]);
    // Outlook writes "0/0/00" for a date it does not have.
    if (value.empty() || value == "0/0/00") continue;
    // Cells beyond the header's width have no column and are counted as other fields.
    if (i >= layout_.columns.size()) {
      CountLeftOut(c.left_out, "other fields");
      continue;
    }
    const Column& col = layout_.columns[i];
    // For phone and phone-label columns, `group` indexes layout_.phones and not the addresses, so
    // they get no address. A column with group -1 gets none either, and its address parts are
    // dropped.
    PostalAddress* a = col.group >= 0 && col.role != Role::kPhone && col.role != Role::kPhoneLabel
                           ? &c.addresses[col.group]
                           : nullptr;
    switch (col.role) {
      case Role::kIgnored:
        break;
      case Role::kPrefix:
        SetOnce(c.prefix, value);
        break;
      case Role::kGiven:
        SetOnce(c.given, value);
        break;
      case Role::kAdditional:
        SetOnce(c.additional, value);
        break;
      case Role::kFamily:
        SetOnce(c.family, value);
        break;
      case Role::kSuffix:
        SetOnce(c.suffix, value);
        break;
      case Role::kFullName:
        SetOnce(c.formatted_name, value);
        break;
      case Role::kOrganization:
        SetOnce(c.organization, value);
        break;
      case Role::kStreet:
        if (a) AddStreet(*a, col.line, value);
        break;
      case Role::kPoBox:
        if (a) SetOnce(a->po_box, value);
        break;
      case Role::kExtended:
        if (a) SetOnce(a->extended, value);
        break;
      case Role::kCity:
        if (a) SetOnce(a->city, value);
        break;
      case Role::kRegion:
        if (a) SetOnce(a->region, value);
        break;
      case Role::kPostalCode:
        if (a) SetOnce(a->postal_code, value);
        break;
      case Role::kCountry:
        if (a) SetOnce(a->country, value);
        break;
      case Role::kFormatted:
        if (a) SetOnce(a->formatted, value);
        break;
      case Role::kAddressLabel:
        if (a) a->place = PlaceOfLabelSeen(value);
        break;
      case Role::kPhone:
        // A later cell in the same phone group replaces an earlier one.
        phone_values_[col.group] = value;
        break;
      case Role::kPhoneLabel:
        phone_labels_[col.group] = value;
        break;
      case Role::kLeftOut:
        // Birth year, month and day columns all map to this kind; counting it once after the loop
        // makes them one.
        if (col.left_out == "birthdays") {
          birthday = true;  // a year, a month and a day are one birthday
        } else if (col.left_out == "e-mail addresses" || col.left_out == "web pages") {
          CountLeftOut(c.left_out, col.left_out, CellValueCount(value));
        } else {
          CountLeftOut(c.left_out, col.left_out);
        }
        break;
    }
  }
  if (birthday) CountLeftOut(c.left_out, "birthdays");
  // Kinds kept from earlier rows with a count of zero are removed here, so only the kinds this row
  // has remain.
  std::erase_if(c.left_out, [](const auto& kind) { return kind.second == 0; });
  // Erasing shifts the remaining addresses, so index g no longer matches layout_.addresses[g];
  // nothing after this uses that index.
  std::erase_if(c.addresses, [](const PostalAddress& a) { return !HasContent(a); });
  for (std::size_t g = 0; g < phone_values_.size(); ++g) AddPhones(c, g);
  return true;
}

// Once kLabelsKept labels are stored, new labels are worked out on every call and never stored.
Place CsvContactsReader::PlaceOfLabelSeen(std::string_view label) {
  // A file names a few labels ("Work", "Home", "Mobile") over and over.
  for (const auto& [seen, place] : labels_)
    if (seen == label) return place;
  const Place place = PlaceOfLabel(label);
  if (labels_.size() < kLabelsKept) labels_.emplace_back(label, place);
  return place;
}

void CsvContactsReader::AddPhones(Contact& c, std::size_t g) {
  // Empty means no cell of this group was filled in the row.
  if (phone_values_[g].empty()) return;
  const PhoneGroup& group = layout_.phones[g];
  PhoneNumber p;
  p.place = group.place;
  p.mobile = group.mobile;
  p.fax = group.fax;
  // A label cell overrides the place and the mobile and fax flags taken from the header. The label
  // is lowercased first, so the cache holds lowercase labels such as "work".
  if (!phone_labels_[g].empty()) {
    const std::string label = text::AsciiLower(phone_labels_[g]);
    // Pager numbers are not kept as phones; each value in the cell counts as one of the other
    // phone numbers.
    if (label.find("pager") != std::string::npos) {
      CountLeftOut(c.left_out, "other phone numbers", CellValueCount(phone_values_[g]));
      return;
    }
    p.place = PlaceOfLabelSeen(label);
    p.mobile = label.find("mobile") != std::string::npos || label.find("cell") != std::string::npos;
    p.fax = label.find("fax") != std::string::npos;
  }
  // Each joined value becomes its own PhoneNumber with the same place and flags.
  ForEachCellValue(phone_values_[g], [&](std::string_view value) {
    p.value = value;
    c.phones.push_back(p);
  });
}

int CellValueCount(std::string_view cell) {
  int n = 0;
  ForEachCellValue(cell, [&](std::string_view) { ++n; });
  return n;
}

// Reads only the first record and its layout, without building a CsvContactsReader.
CsvContacts ReadCsvHeaderOnly(std::string_view utf8) {
  CsvContacts out;
  out.separator = DetectSeparator(utf8);
  CsvReader reader(utf8, out.separator);
  int line = 0;
  if (reader.Next(out.header, line)) out.layout = ReadCsvHeader(out.header);
  return out;
}

CsvContacts ReadCsvContacts(std::string_view utf8) {
  CsvContactsReader reader(utf8);
  CsvContacts out;
  out.separator = reader.separator();
  out.header = reader.header();
  out.layout = reader.layout();
  Contact c;
  while (reader.Next(c)) out.contacts.push_back(c);
  return out;
}

}  // namespace contacts
