// The address check against a small ZIP table, and the run's orders.
#include "velm/address_check.h"

#include <gtest/gtest.h>

#include "velm/run_order.h"

namespace velm {
namespace {

records::ZipTable Table() {
  const std::string text =
      "zip\tcity\tstate\n"
      "10001\tNew York\tNY\n"
      "30301\tAtlanta\tGA\n"
      "33602\tTampa\tFL\n"
      "33901\tFort Myers\tFL\n"
      "63101\tSaint Louis\tMO\n";
  records::ZipTable table;
  std::string error;
  EXPECT_TRUE(records::ParseZipTable(
      std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), table, error))
      << error;
  return table;
}

records::AddressRecord Address(const char* street, const char* city, const char* state,
                               const char* zip) {
  records::AddressRecord r;
  r.FirstName = "Ann";
  r.LastName = "Lee";
  r.Street1 = street;
  r.City = city;
  r.State = state;
  r.Zip = zip;
  return r;
}

TEST(AddressCheck, FindsWhatTheTableAndTheAddressDisagreeOn) {
  const records::ZipTable table = Table();
  const struct {
    records::AddressRecord address;
    const char* finding;  // "" for none
  } cases[] = {
      {Address("1 Elm St", "Tampa", "FL", "33602"), ""},
      {Address("1 Elm St", "TAMPA", "fl", "336021234"), ""},  // case aside, ZIP+4
      {Address("1 Elm St", "St. Louis", "MO", "63101"), ""},  // "St" is "Saint"
      {Address("1 Elm St", "Ft Myers", "FL", "33901"), ""},
      {Address("1 Elm St", "Orlando", "FL", "33602"),
       "city Orlando does not match ZIP code 33602 (the table says: Tampa, FL)"},
      {Address("1 Elm St", "Tampa", "GA", "33602"),
       "state GA does not match ZIP code 33602 (the table says: Tampa, FL)"},
      {Address("1 Elm St", "Tampa", "NY", "10001"),
       "city Tampa does not match ZIP code 10001 (the table says: New York, NY)"},
      {Address("1 Elm St", "Miami", "GA", "10001"),
       "city Miami and state GA do not match ZIP code 10001 (the table says: New York, NY)"},
      {Address("1 Elm St", "Tampa", "FL", "99999"), "ZIP code 99999 is not in the ZIP table"},
      {Address("1 Elm St", "Tampa", "FL", "3360"), "ZIP code 3360 is not a US ZIP code"},
      {Address("", "Tampa", "FL", "33602"), "no street"},
      {Address("1 Elm St", "", "FL", ""), "no city; no ZIP code"},
      {Address("1 Elm St", "Tampa", "", "33602"), "no state (the table says: Tampa, FL)"},
      // Elsewhere only the parts are checked.
      {Address("5 King St", "Toronto", "ON", "M5V2T6"), ""},
      {Address("5 King St", "", "ON", "M5V2T6"), "no city"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> finding = CheckAddress(c.address, &table);
    EXPECT_EQ(finding.value_or(""), c.finding)
        << c.address.City.str() << " " << c.address.Zip.str();
  }
  // Without the table only the missing parts are found.
  EXPECT_EQ(CheckAddress(Address("", "Orlando", "FL", "99999"), nullptr).value_or(""), "no street");
  EXPECT_EQ(AddressName(Address("", "", "", "")), "Ann Lee");
}

TEST(RunOrder, ZipOrderIsZipThenPlusFourThenNameWithTheRestLastByName) {
  const auto entry = [](const char* last, const char* zip, const char* state = "FL") {
    exchange::ExportFileRecord e;
    e.record.LastName = last;
    e.record.Zip = zip;
    e.record.State = state;
    return e;
  };
  std::vector<exchange::ExportFileRecord> run = {
      entry("Adams", "336021234"), entry("Baker", "10001"),     entry("Clark", "M5V2T6", "ON"),
      entry("Davis", "33602"),     entry("Evans", "336020001"), entry("Frank", ""),
      entry("Adams", "33602"),     entry("Bell", "ABC", "UK"),
  };
  for (std::size_t i = 0; i < run.size(); ++i) run[i].line_number = static_cast<int>(i + 1);
  SortRun(run, RunOrder::kZip);
  std::vector<int> order;
  for (const auto& e : run) order.push_back(e.line_number);
  // 10001 Baker; 33602 Adams, Davis; 33602-0001 Evans; 33602-1234 Adams;
  // then without a US ZIP code: Bell, Clark, Frank.
  EXPECT_EQ(order, (std::vector<int>{2, 7, 4, 5, 1, 8, 3, 6}));

  SortRun(run, RunOrder::kName);
  order.clear();
  for (const auto& e : run) order.push_back(e.line_number);
  EXPECT_EQ(order, (std::vector<int>{7, 1, 2, 8, 3, 4, 5, 6}));  // the two Adams keep their order
}

}  // namespace
}  // namespace velm
