/*
 * Writes address records as CSV text: a header row of sixteen fixed column names after a byte
 * order mark, then one row per record. Each row gives the title, names and company, then two
 * groups of six columns (street, second street, city, state, ZIP, phone), first business and then
 * home. A record's address and phone go into the business group when it has a company and into the
 * home group otherwise, with the other group left empty. Fields are converted from CP437 to UTF-8
 * without trailing blanks.
 */
#include "contacts/csv_export.h"

#include <array>
#include <string_view>

#include "records/trim_right.h"
#include "text/cp437.h"

namespace contacts {
namespace {

constexpr std::array<const char*, 16> kColumns = {
    "Title",          "First Name",      "Last Name",
    "Company",        "Business Street", "Business Street 2",
    "Business City",  "Business State",  "Business Postal Code",
    "Business Phone", "Home Street",     "Home Street 2",
    "Home City",      "Home State",      "Home Postal Code",
    "Home Phone"};

void AppendField(std::string& out, std::string_view cp437) {
  const std::string utf8 = text::Cp437ToUtf8(std::string(records::TrimmedRight(cp437)));
  // Semicolons also force quotes. Inside quotes each quote is doubled, so a"b becomes "a""b".
  const bool quote = utf8.find_first_of(",\"\r\n;") != std::string::npos ||
                     (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' '));
  if (!quote) {
    out += utf8;
    return;
  }
  out += '"';
  for (const char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// "(217) 555-1234", "555-1234", with " x12" for the extension.
std::string PhoneText(const records::AddressRecord& r) {
  std::string digits;
  for (const char c : r.Phone.view())
    if (c != ' ') digits += c;
  std::string text = digits;
  // Only all-digit numbers of 10 or 7 digits are reformatted, so "217 555 1234" becomes "(217)
  // 555-1234". Anything else stays as typed, minus its blanks.
  const bool numeric = digits.find_first_not_of("0123456789") == std::string::npos;
  if (numeric && digits.size() == 10)
    text = "(" + digits.substr(0, 3) + ") " + digits.substr(3, 3) + "-" + digits.substr(6);
  else if (numeric && digits.size() == 7)
    text = digits.substr(0, 3) + "-" + digits.substr(3);
  const std::string ext = records::TrimRight(r.Ext);
  // With no number, the extension alone is written as "x12".
  if (!ext.empty()) text += (text.empty() ? "x" : " x") + ext;
  return text;
}

}  // namespace

std::string CsvExportHeader() {
  // The UTF-8 byte order mark.
  std::string out = "\xEF\xBB\xBF";
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (i) out += ',';
    out += kColumns[i];
  }
  out += "\r\n";
  return out;
}

void AppendCsvExportRow(const records::AddressRecord& r, std::string& out) {
  // Nine digits as ZIP+4; any other code as it stands.
  std::string zip = records::TrimRight(r.Zip);
  // For example, 123456789 becomes 12345-6789.
  if (zip.size() == 9 && zip.find_first_not_of("0123456789") == std::string::npos)
    zip.insert(5, "-");
  const std::string phone = PhoneText(r);
  const std::array<std::string_view, 6> place = {
      r.Street1.view(), r.Street2.view(), r.City.view(), r.State.view(), zip, phone};
  const bool business = !records::TrimRight(r.Company).empty();
  for (const std::string_view f :
       {r.Title.view(), r.FirstName.view(), r.LastName.view(), r.Company.view()}) {
    AppendField(out, f);
    out += ',';
  }
  for (int side = 0; side < 2; ++side) {
    // Side 0 is the business group and side 1 the home group. Only the one matching `business`
    // gets data; the other is written as six empty fields.
    const bool filled = (side == 0) == business;
    for (std::size_t i = 0; i < place.size(); ++i) {
      if (filled) AppendField(out, place[i]);
      // Every field but the last is followed by a comma: 16 fields and 15 commas.
      if (side == 0 || i + 1 < place.size()) out += ',';
    }
  }
  out += "\r\n";
}

}  // namespace contacts
