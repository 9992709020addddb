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

constexpr const char* kNoHeader =
    "the first row names no column VELMDB knows, so this is a CSV file without a header row. "
    "Add a first row that names the columns (for example First Name,Last Name,Company,Street,"
    "City,State,ZIP,Phone) and import it again, or import it with the Import command of the "
    "main menu, where you give the column number of each field";

void AddContacts(ContactsFile& out, std::vector<Contact>& contacts) {
  out.entries.reserve(out.entries.size() + contacts.size());
  for (const Contact& c : contacts)
    out.entries.push_back({c.line_number, DescribeContact(c), ContactToRecord(c)});
}

// The first line that is not blank.
std::string_view FirstLine(std::string_view text) {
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
  exchange::ReadExportLine(first, problem);
  if (!problem.empty()) return false;
  // A quoted header row of eleven names would read as a line of the export.
  const CsvContacts header = ReadCsvHeaderOnly(first);
  return !IsHeaderRow(header.layout);
}

std::string RecordName(const records::AddressRecord& r) {
  std::string who = records::TrimRight(r.FirstName);
  const std::string last = records::TrimRight(r.LastName);
  if (!last.empty()) who += (who.empty() ? "" : " ") + last;
  if (who.empty()) who = records::TrimRight(r.Company);
  return text::Cp437ToUtf8(who);
}

void ReadExport(ContactsFile& out, std::string_view bytes) {
  out.format = "VELMDB export";
  out.mapping = {"column 1 -> Title",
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
  std::string converted;
  if (text::IsValidUtf8(bytes)) {
    out.encoding = "UTF-8";
    // Line by line: the conversion turns line ends into blanks.
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      converted += text::ToCp437(text::NextLine(bytes, pos)).text;
      converted += "\r\n";
    }
    bytes = converted;
  } else {
    out.encoding = "code page 437";
  }
  exchange::ExportFileContents contents = exchange::ReadExportFile(bytes);
  for (const auto& p : contents.problems) out.problems.emplace_back(p.line_number, p.what);
  for (auto& line : contents.records) {
    ContactEntry e;
    e.line_number = line.line_number;
    e.who = RecordName(line.record);
    const records::AddressRecord& r = line.record;
    if (records::TrimRight(r.LastName).empty() && records::TrimRight(r.FirstName).empty() &&
        records::TrimRight(r.Company).empty()) {
      e.result.skip_reason = "no name and no company";
    } else {
      e.result.written = true;
      e.result.record = r;
    }
    out.entries.push_back(std::move(e));
  }
}

void ReadCsv(ContactsFile& out, std::string_view utf8) {
  CsvContacts csv = ReadCsvContacts(utf8);
  if (!IsHeaderRow(csv.layout)) {
    out.format = "CSV";
    out.refusal = kNoHeader;
    return;
  }
  out.format = csv.layout.product;
  if (csv.separator == ';') out.format += " (separated by semicolons)";
  if (csv.separator == '\t') out.format += " (separated by tabs)";
  for (std::size_t i = 0; i < csv.header.size(); ++i)
    out.mapping.push_back(csv.header[i] + " -> " + DescribeColumn(csv.layout, i));
  AddContacts(out, csv.contacts);
}

}  // namespace

ContactsFile ReadContactsFile(std::string_view bytes) {
  ContactsFile out;
  // The export's own format is read in its own code page before any other
  // rule: its bytes are code page 437 unless they are valid UTF-8.
  if (!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF") &&
      IsExportFile(bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes)) {
    ReadExport(out, bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
    return out;
  }
  DecodedText decoded = DecodeText(bytes);
  out.encoding = decoded.encoding;
  const std::string& utf8 = decoded.utf8;
  if (utf8.find_first_not_of(" \t\r\n") == std::string::npos) {
    out.refusal = "the file is empty";
    return out;
  }
  if (utf8.find('\0') != std::string::npos) {
    out.refusal = "the file is not text: it holds nothing VELMDB can read as contacts";
    return out;
  }
  if (LooksLikeVcard(utf8)) {
    out.format = "vCard";
    out.mapping = {"N -> Last Name, First Name, Title",
                   "FN -> Last Name and First Name, when there is no N",
                   "ORG -> Company",
                   "ADR -> Street Address 1 and 2, City, State, Zip",
                   "TEL -> Phone No and Ext",
                   "EMAIL, NOTE, BDAY, URL, NICKNAME, TITLE -> not kept"};
    // vCards say their own charset per property: the parser gets the bytes.
    VcardContacts cards =
        ReadVcardContacts(decoded.encoding == "Windows-1252" ? bytes : std::string_view(utf8));
    out.problems = std::move(cards.problems);
    AddContacts(out, cards.contacts);
    return out;
  }
  if (LooksLikeLdif(utf8)) {
    out.format = "LDIF";
    out.mapping = {"givenName, sn, cn -> First Name, Last Name",
                   "o -> Company",
                   "street, mozillaWorkStreet2, l, st, postalCode, c -> work address",
                   "mozillaHomeStreet ... mozillaHomeCountryName -> home address",
                   "telephoneNumber, homePhone, mobile -> Phone No and Ext",
                   "mail, description, title, birthday ... -> not kept"};
    LdifContacts ldif = ReadLdifContacts(utf8);
    out.problems = std::move(ldif.problems);
    AddContacts(out, ldif.contacts);
    return out;
  }
  if (LooksLikeAbook(utf8)) {
    out.format = "abook addressbook";
    out.mapping = {
        "name -> Last Name and First Name", "address, address2 -> Street Address 1 and 2",
        "city, state, zip, country -> City, State, Zip",
        "phone, workphone, mobile -> Phone No and Ext", "email, nick, url, notes -> not kept"};
    AbookContacts abook = ReadAbookContacts(utf8);
    out.problems = std::move(abook.problems);
    AddContacts(out, abook.contacts);
    return out;
  }
  ReadCsv(out, utf8);
  return out;
}

}  // namespace contacts
