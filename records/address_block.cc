#include "records/address_block.h"

#include "records/postcode.h"
#include "records/state_table.h"
#include "records/trim_right.h"
#include "records/upper_case.h"

namespace records {
namespace {

using records::TrimRight;

bool NonBlank(std::string_view field) { return !TrimRight(field).empty(); }

// "Mr. John Smith": the title and a blank, then first and last name.
std::string PersonLine(const records::AddressRecord& r) {
  std::string line;
  if (NonBlank(r.Title)) line = TrimRight(r.Title) + " ";
  if (!(TrimRight(r.FirstName) + TrimRight(r.LastName)).empty()) {
    if (NonBlank(r.FirstName))
      line += TrimRight(r.FirstName) + " " + TrimRight(r.LastName);
    else
      line += TrimRight(r.LastName);
  }
  return line;
}

// The ZIP code as stored, trailing blanks and all; nine (or six to eight)
// digits read as five, a dash and the rest. A postcode that begins with a
// letter keeps its own form.
std::string PostalCode(const records::AddressRecord& r) {
  std::string zip = r.Zip.str();
  if (!records::IsLetterPostcode(r.Zip) && TrimRight(r.Zip).size() > 5) zip.insert(5, "-");
  return zip;
}

// "Tampa, Florida 33602-1234", or "Tampa  FL  33602-1234" in the /U style.
// The ZIP code is always added, so the line exists (as blanks) even without
// city, state and code.
std::string CityLine(const records::AddressRecord& r, bool upper_case_style,
                     bool abbreviated_states) {
  std::string line = TrimRight(r.City);
  if (NonBlank(r.State)) {
    if (upper_case_style)
      line += "  " + r.State.str();
    else
      line += ", " + TrimRight(records::StateDisplayName(r.State, abbreviated_states));
  }
  line += upper_case_style ? "  " : " ";
  line += PostalCode(r);
  return line;
}

}  // namespace

AddressBlock ComposeAddressBlock(const records::AddressRecord& record, AddressLayout layout,
                                 bool upper_case_style, bool abbreviated_states) {
  AddressBlock block;
  auto& [l1, l2, l3, l4, l5, l6] = block.lines;
  l1 = PersonLine(record);
  if (NonBlank(record.Company)) l2 = TrimRight(record.Company);
  if (NonBlank(record.Street1)) l3 = TrimRight(record.Street1);
  if (NonBlank(record.Street2)) l4 = TrimRight(record.Street2);
  l5 = CityLine(record, upper_case_style, abbreviated_states);

  if (layout == kCompanyFirstLayout) {
    l6 = l1;
    l1 = l2;
    l2 = l6;
  } else if (layout == kAttentionLayout) {
    l6 = l1;
    l1 = l2;
    l2 = l3;
    l3 = l4;
    l4 = l5;
    l5 = l6;
    if (NonBlank(l5)) l5 = "ATTN: " + l5;
  }

  for (std::string& line : block.lines) {
    // Only the attention line can grow past the limit; every line keeps it.
    if (line.size() > kAddressLineLength) line.resize(kAddressLineLength);
    if (upper_case_style) line = records::UpperText(line);
  }
  return block;
}

}  // namespace records
