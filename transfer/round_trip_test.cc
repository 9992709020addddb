// An exported file read back through the import gives every field back but
// the tags, without trailing blanks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "exchange/export_line.h"
#include "exchange/import_line.h"
#include "records/trim_right.h"
#include "transfer/exchange_test_rig.h"
#include "transfer/export.h"
#include "transfer/import.h"

namespace transfer {
namespace {

using records::AddressRecord;
using records::TrimRight;
using testing::ExchangeRig;

// Title 1, First Name 2, Last Name 3, Company 4, Street Address 1 5, Street
// Address 2 6, City 7, State 8, Zip 9, Phone No 10, Ext 11.
constexpr exchange::FieldOrder kExportOrder = {1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr const char* kExportOrderKeys =
    "1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>11<F10>";

// What the round trip should give: trailing blanks off, no tags.
AddressRecord Expected(const AddressRecord& r) {
  AddressRecord e;
  e.Title = TrimRight(r.Title);
  e.LastName = TrimRight(r.LastName);
  e.FirstName = TrimRight(r.FirstName);
  e.Company = TrimRight(r.Company);
  e.Street1 = TrimRight(r.Street1);
  e.Street2 = TrimRight(r.Street2);
  e.City = TrimRight(r.City);
  e.State = r.State;
  e.Zip = TrimRight(r.Zip);
  e.Phone = TrimRight(r.Phone);
  e.Ext = TrimRight(r.Ext);
  return e;
}

void ExpectSame(const AddressRecord& got, const AddressRecord& want, const std::string& what) {
  EXPECT_EQ(got.ToBytes(), want.ToBytes()) << what << "\n got:  " << exchange::FormatExportLine(got)
                                           << "\n want: " << exchange::FormatExportLine(want);
}

std::vector<AddressRecord> FormRecords() {
  AddressRecord full;  // every field at its full width
  full.Title = std::string(15, 'T');
  full.LastName = std::string(25, 'L');
  full.FirstName = std::string(25, 'F');
  full.Company = std::string(40, 'C');
  full.Street1 = std::string(35, '1');
  full.Street2 = std::string(35, '2');
  full.City = std::string(25, 'Y');
  full.State = "NY";
  full.Zip = "123456789";
  full.Phone = "2125551234";
  full.Ext = "12345";
  full.Tags[0] = "A";

  AddressRecord form;  // as the entry form leaves a record: blanks in every position
  form.Title = "Mrs.           ";
  form.LastName = "O'Brien, Jr.             ";
  form.FirstName = "Mary Ann                 ";
  form.Company = "(Acme) - Widgets, Inc.                  ";
  form.Street1 = "  12 Elm St                        ";
  form.City = "Springfield              ";
  form.State = "IL";
  form.Zip = "62701    ";
  form.Phone = "   5551234";
  form.Ext = "7    ";
  form.Tags[4] = "X";

  AddressRecord company;  // no names: keyed by the company
  company.Company = "Zeta Corp";
  company.Zip = "K1A 0B1";
  company.Phone = "          ";
  company.State = "ON";

  AddressRecord empty;
  return {full, form, company, empty};
}

TEST(RoundTrip, ExportThenImportRestoresEveryFieldButTheTags) {
  ExchangeRig source;
  const std::vector<AddressRecord> originals = FormRecords();
  for (const auto& r : originals) source.Store(r);
  source.Export();
  const std::vector<AddressRecord> exported = source.Stored();  // in key order

  ExchangeRig target(std::string(kExportOrderKeys) + "/PROG/VELMDB.ASC<Enter>");
  target.PutFile("/prog/VELMDB.ASC", source.FileText("/prog/VELMDB.ASC"));
  exchange::ImportState state;
  AddressRecord record;
  ImportAddresses(target.display, target.book, state, record);
  EXPECT_EQ(target.screen.bells(), 0);  // stopped at the Ctrl-Z line, not refused
  EXPECT_EQ(target.screen.KeysLeft(), 0u);
  EXPECT_EQ(state.FieldPositions, kExportOrder);

  const std::vector<AddressRecord> imported = target.Stored();
  ASSERT_EQ(imported.size(), exported.size());
  for (std::size_t i = 0; i < imported.size(); ++i)
    ExpectSame(imported[i], Expected(exported[i]), "record " + std::to_string(i));
}

TEST(RoundTrip, ALetterPostcodeTypedWithADashLosesItsFirstDash) {
  AddressRecord r;
  r.Zip = "K1A-0B1";
  const AddressRecord back =
      exchange::ParseImportLine(exchange::FormatExportLine(r), kExportOrder, 11);
  EXPECT_EQ(back.Zip, "K1A0B1");
}

// Random records of the kind the form makes: any printable text but the
// double quote, trailing blanks anywhere, ZIP codes, letter postcodes and
// phones with or without the area code.
TEST(RoundTrip, RandomRecordsThroughTheLineFormat) {
  std::mt19937 rng(20260102);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const auto text = [&](std::size_t width) {
    std::string s(static_cast<std::size_t>(pick(static_cast<int>(width) + 1)), ' ');
    for (char& c : s) {
      do c = static_cast<char>(32 + pick(95));
      while (c == '"');
    }
    if (pick(3) == 0) s.resize(width, ' ');  // padded as the form pads
    return s;
  };
  const auto digits = [&](std::size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = static_cast<char>('0' + pick(10));
    return s;
  };
  for (int i = 0; i < 2000; ++i) {
    AddressRecord r;
    r.Title = text(15);
    r.LastName = text(25);
    r.FirstName = text(25);
    r.Company = text(40);
    r.Street1 = text(35);
    r.Street2 = text(35);
    r.City = text(25);
    r.State = std::string{static_cast<char>('A' + pick(26)), static_cast<char>('A' + pick(26))};
    switch (pick(4)) {
      case 0:
        r.Zip = digits(9);
        break;
      case 1:
        r.Zip = digits(5) + "    ";
        break;
      case 2:
        r.Zip = std::string(1, static_cast<char>('A' + pick(26))) + digits(1) + "X " + digits(3);
        break;
      default:
        break;
    }
    switch (pick(4)) {
      case 0:
        r.Phone = digits(10);
        break;
      case 1:
        r.Phone = "   " + digits(7);
        break;
      case 2:
        r.Phone = std::string(10, ' ');
        break;
      default:
        break;
    }
    r.Ext = digits(static_cast<std::size_t>(pick(6)));
    r.Tags[static_cast<std::size_t>(pick(5))] = "T";
    const std::string line = exchange::FormatExportLine(r);
    ASSERT_LE(line.size(), kImportLineMax);
    ExpectSame(exchange::ParseImportLine(line, kExportOrder, 11), Expected(r), line);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace transfer
