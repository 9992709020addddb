/*
 * Tells a contacts file's format from its content and hands out its contacts one by one, each as
 * the address record it becomes. The constructor first tests the raw bytes for the export format.
 * Otherwise it decodes the file to UTF-8 and tries vCard, then LDIF, then abook, and falls back to
 * CSV, which must have a header row. It leaves behind a kind, a format name, an encoding and a
 * column mapping, or a refusal with the kind left at kNothing. Next dispatches on that kind:
 * export lines are parsed straight into records, CSV rows stream through the CSV reader, and the
 * other formats are parsed up front and converted one contact per call. ReadContactsFile drains a
 * reader into a ContactsFile.
 */
#include "contacts/contacts_file.h"

#include "contacts/abook_contacts.h"
#include "contacts/csv_contacts.h"
#include "contacts/ldif_contacts.h"
#include "contacts/text_encoding.h"
#include "contacts/vcard_contacts.h"
#include "exchange/export_file.h"
#include "records/trim_right.h"
#include "text/cp437.h"
#include "text/lines.h"
#include "text/transliterate.h"

namespace contacts {
namespace {

// The refusal given when the first row of a CSV file is not a recognised header row. It names both
// ways to import the file instead.
constexpr const char* kNoHeader =
    "the first row names no column VELMDB knows, so this is a CSV file without a header row. "
    "Add a first row that names the columns (for example First Name,Last Name,Company,Street,"
    "City,State,ZIP,Phone) and import it again, or import it with the Import command of the "
    "main menu, where you give the column number of each field";

// The first line that is not blank.
std::string_view FirstLine(std::string_view text) {
  // Lines holding only blanks and tabs are passed over. An empty or all-blank text gives an empty
  // view.
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::string_view line = text::NextLine(text, pos);
    if (line.find_first_not_of(" \t") != std::string_view::npos) return line;
  }
  return {};
}

bool IsExportFile(std::string_view bytes) {
  const std::string_view first = FirstLine(bytes);
  std::string problem;
  // Only `problem` matters here; the parsed record is thrown away.
  exchange::ReadExportLine(first, problem);
  if (!problem.empty()) return false;
  // A quoted header row of eleven names would read as a line of the export.
  const CsvContacts header = ReadCsvHeaderOnly(first);
  return !IsHeaderRow(header.layout);
}

// Builds the name used in messages from an export record's trimmed fields: the first and last
// names joined by one blank, else the company, converted from code page 437 to UTF-8. For example,
// "Ann" and "Lee" give "Ann Lee", and a record with only the company "Acme" gives "Acme".
std::string RecordName(const records::AddressRecord& r) {
  std::string who = records::TrimRight(r.FirstName);
  const std::string last = records::TrimRight(r.LastName);
  if (!last.empty()) who += (who.empty() ? "" : " ") + last;
  if (who.empty()) who = records::TrimRight(r.Company);
  return text::Cp437ToUtf8(who);
}

// Built once, on first use: the export's eleven columns map one to one onto the record's fields.
const std::vector<std::string>& ExportMapping() {
  static const std::vector<std::string> mapping = {"column 1 -> Title",
                                                   "column 2 -> First Name",
                                                   "column 3 -> Last Name",
                                                   "column 4 -> Company",
                                                   "column 5 -> Street Address 1",
                                                   "column 6 -> Street Address 2",
                                                   "column 7 -> City",
                                                   "column 8 -> State",
                                                   "column 9 -> Zip",
                                                   "column 10 -> Phone No",
                                                   "column 11 -> Ext"};
  return mapping;
}

bool Blank(std::string_view line) {
  // This is the same test as in FirstLine, so an empty line counts as blank.
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

ContactsReader::ContactsReader(std::string_view bytes) {
  // The export's own format is read in its own code page before any other
  // rule: its bytes are code page 437 unless they are valid UTF-8.
  if (!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF") &&
      IsExportFile(bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes)) {
    kind_ = Kind::kExport;
    format_ = "VELMDB export";
    mapping_ = ExportMapping();
    // A UTF-8 byte order mark is stripped here as it was for the test. The UTF-16 marks were ruled
    // out above, since such a file cannot be the export.
    text_ = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    // Everything from the first kCtrlZ on is dropped, so bytes after that marker are never read as
    // lines.
    if (const std::size_t end = text_.find(text::kCtrlZ); end != std::string_view::npos)
      text_ = text_.substr(0, end);
    // The whole text is judged at once. If it is valid UTF-8, every line is converted to code page
    // 437 in NextExportLine; otherwise lines are used as they are.
    export_in_utf8_ = text::IsValidUtf8(text_);
    encoding_ = export_in_utf8_ ? "UTF-8" : "code page 437";
    return;
  }
  // Per the member comments, decoded.utf8 views either the caller's bytes or converted_. Both of
  // these last as long as the reader, so text_ may keep the view.
  const DecodedText decoded = DecodeText(bytes, converted_);
  encoding_ = decoded.encoding;
  const std::string_view utf8 = text_ = decoded.utf8;
  // Only blanks and line ends: the file is refused, and kind_ stays kNothing, so Next returns
  // false at once.
  if (utf8.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    refusal_ = "the file is empty";
    return;
  }
  // Any NUL in the decoded text refuses the file.
  if (utf8.find('\0') != std::string_view::npos) {
    refusal_ = "the file is not text: it holds nothing VELMDB can read as contacts";
    return;
  }
  // The content tests run in a fixed order, vCard, then LDIF, then abook, and the first match
  // wins. CSV is tried only when none matches.
  if (LooksLikeVcard(utf8)) {
    kind_ = Kind::kParsed;
    format_ = "vCard";
    mapping_ = {"N -> Last Name, First Name, Title",
                "FN -> Last Name and First Name, when there is no N",
                "ORG -> Company",
                "ADR -> Street Address 1 and 2, City, State, Zip",
                "TEL -> Phone No and Ext",
                "EMAIL, NOTE, BDAY, URL, NICKNAME, TITLE -> not kept"};
    // vCards say their own charset per property: the parser gets the bytes.
    VcardContacts cards = ReadVcardContacts(encoding_ == "Windows-1252" ? bytes : utf8);
    // The parse results are moved into members; Next hands parsed_ out one contact at a time.
    problems_ = std::move(cards.problems);
    parsed_ = std::move(cards.contacts);
    return;
  }
  if (LooksLikeLdif(utf8)) {
    kind_ = Kind::kParsed;
    format_ = "LDIF";
    mapping_ = {"givenName, sn, cn -> First Name, Last Name",
                "o -> Company",
                "street, mozillaWorkStreet2, l, st, postalCode, c -> work address",
                "mozillaHomeStreet ... mozillaHomeCountryName -> home address",
                "telephoneNumber, homePhone, mobile -> Phone No and Ext",
                "mail, description, title, birthday ... -> not kept"};
    LdifContacts ldif = ReadLdifContacts(utf8);
    problems_ = std::move(ldif.problems);
    parsed_ = std::move(ldif.contacts);
    return;
  }
  if (LooksLikeAbook(utf8)) {
    kind_ = Kind::kParsed;
    format_ = "abook addressbook";
    mapping_ = {"name -> Last Name and First Name", "address, address2 -> Street Address 1 and 2",
                "city, state, zip, country -> City, State, Zip",
                "phone, workphone, mobile -> Phone No and Ext",
                "email, nick, url, notes -> not kept"};
    AbookContacts abook = ReadAbookContacts(utf8);
    problems_ = std::move(abook.problems);
    parsed_ = std::move(abook.contacts);
    return;
  }
  csv_.emplace(utf8);
  // A first row that is not a recognised header leaves kind_ at kNothing, so nothing is read and
  // only the refusal is reported.
  if (!IsHeaderRow(csv_->layout())) {
    format_ = "CSV";
    refusal_ = kNoHeader;
    return;
  }
  kind_ = Kind::kCsv;
  // The name comes from the layout's product, and a non-comma separator is added to it. For
  // example, a semicolon-separated Outlook file becomes "Outlook CSV (separated by semicolons)".
  format_ = csv_->layout().product;
  if (csv_->separator() == ';') format_ += " (separated by semicolons)";
  if (csv_->separator() == '\t') format_ += " (separated by tabs)";
  // Makes one mapping entry per header cell, joining the column's own name to DescribeColumn's
  // account of where it goes.
  for (std::size_t i = 0; i < csv_->header().size(); ++i)
    mapping_.push_back(csv_->header()[i] + " -> " + DescribeColumn(csv_->layout(), i));
}

bool ContactsReader::Next(ContactEntry& entry) {
  switch (kind_) {
    case Kind::kNothing:
      return false;
    case Kind::kExport:
      // Export lines fill `entry` themselves. The other kinds load contact_ and share the
      // conversion below, and contact_ is kept so that Who can describe it.
      return NextExportLine(entry);
    case Kind::kCsv:
      if (!csv_->Next(contact_)) return false;
      break;
    case Kind::kParsed:
      if (next_ == parsed_.size()) return false;
      // Each parsed contact is moved out once and its slot is not read again.
      contact_ = std::move(parsed_[next_++]);
      break;
  }
  entry.line_number = contact_.line_number;
  // The two-argument overload reuses entry.result's storage instead of building a new record.
  ContactToRecord(contact_, entry.result);
  return true;
}

// Reads lines until one parses, so one call may consume many lines. Blank lines are skipped, and
// bad lines are recorded with their line number and skipped too.
bool ContactsReader::NextExportLine(ContactEntry& entry) {
  std::string problem, line_cp437;
  while (pos_ < text_.size()) {
    std::string_view line = text::NextLine(text_, pos_);
    // Counts every line, blank and bad ones included, so the numbers given match the file's own
    // lines.
    ++line_;
    if (export_in_utf8_) {
      // Line by line: the conversion turns line ends into blanks.
      line_cp437 = text::ToCp437(line).text;
      line = line_cp437;
    }
    if (Blank(line)) continue;
    const records::AddressRecord r = exchange::ReadExportLine(line, problem);
    if (!problem.empty()) {
      problems_.emplace_back(line_, problem);
      continue;
    }
    entry.line_number = line_;
    // Reset here because this path does not go through ContactToRecord, and the previous call's
    // result would otherwise remain.
    entry.result = ContactRecord{};
    // Uses the same skip rule as the conversion: no trimmed first name, last name or company. The
    // entry is still returned, unwritten, with its reason.
    if (records::TrimRight(r.LastName).empty() && records::TrimRight(r.FirstName).empty() &&
        records::TrimRight(r.Company).empty()) {
      entry.result.skip_reason = "no name and no company";
    } else {
      entry.result.written = true;
      entry.result.record = r;
    }
    return true;
  }
  return false;
}

std::string ContactsReader::Who(const ContactEntry& entry) const {
  // Outside the export, `entry` is ignored and contact_ is described, so this must be called
  // before the next call of Next replaces it.
  return kind_ == Kind::kExport ? RecordName(entry.result.record) : DescribeContact(contact_);
}

// Progress is the byte position for the export, the CSV reader's offset over the text size for
// CSV, and the count handed out for parsed formats. For example, 300 of 1200 bytes gives 0.25. CSV
// cannot divide by zero, because an empty file is refused before csv_ is made.
double ContactsReader::Done() const {
  switch (kind_) {
    case Kind::kNothing:
      return 1;
    case Kind::kExport:
      return text_.empty() ? 1 : static_cast<double>(pos_) / static_cast<double>(text_.size());
    case Kind::kCsv:
      return static_cast<double>(csv_->Offset()) / static_cast<double>(text_.size());
    case Kind::kParsed:
      return parsed_.empty() ? 1 : static_cast<double>(next_) / static_cast<double>(parsed_.size());
  }
  return 1;
}

ContactsFile ReadContactsFile(std::string_view bytes) {
  ContactsReader reader(bytes);
  ContactsFile out;
  ContactEntry e;
  while (reader.Next(e)) {
    // Next leaves `who` alone, so it is filled in here from the contact just given.
    e.who = reader.Who(e);
    // Copied, because `e` is reused by the next call. The problems are moved out only after all
    // reading is done.
    out.entries.push_back(e);
  }
  out.format = reader.format();
  out.encoding = reader.encoding();
  out.mapping = reader.mapping();
  out.problems = std::move(reader.problems());
  out.refusal = reader.refusal();
  return out;
}

}  // namespace contacts
