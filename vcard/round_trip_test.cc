// The round trip of a generated data base: records exported (the export's
// line writer), to-vcf, from-vcf, and imported (the import's line parser with
// the order 1,3,2,4,...,11) come back as the plain export and import give
// them. Random records from a fixed seed.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "exchange/export_file.h"
#include "exchange/export_line.h"
#include "exchange/import_line.h"
#include "records/state_table.h"
#include "transfer/exchange_test_rig.h"
#include "transfer/export.h"
#include "transfer/import.h"
#include "vcard/vcard_program.h"

namespace vcard {
namespace {

std::string Pick(std::mt19937& rng, const std::vector<std::string>& from) {
  return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
}

std::string Digits(std::mt19937& rng, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
  return s;
}

// A record as the entry form could have made it: code page 437 text, with
// the characters vCard escapes (, ; \) and accented letters among it.
records::AddressRecord RandomRecord(std::mt19937& rng) {
  const std::vector<std::string> titles = {"", "", "Mr.", "Mrs.", "Dr.", "Prof."};
  const std::vector<std::string> firsts = {"",
                                           "Ann",
                                           "John Q.",
                                           "Ren\x82"
                                           "e",
                                           "J\x81rgen",
                                           "Zo\x89"};
  const std::vector<std::string> lasts = {"Smith",
                                          "O'Brien",
                                          "M\x81ller",
                                          "Lee, Jr.",
                                          "Garc\xA1"
                                          "a",
                                          "Back\\Slash"};
  const std::vector<std::string> companies = {
      "", "", "Acme; Inc.", "Smith, Jones & Co", "Caf\x82 du Monde", std::string(40, 'W')};
  const std::vector<std::string> streets = {"", "1 Main St", "12 Elm St, Apt 4",
                                            std::string(35, 'S'), "PO Box 77"};
  const std::vector<std::string> cities = {"", "Tampa", "St. Paul", "Coeur d'Alene",
                                           std::string(25, 'Y')};
  records::AddressRecord r;
  r.Title = Pick(rng, titles);
  r.FirstName = Pick(rng, firsts);
  r.LastName = Pick(rng, lasts);
  r.Company = Pick(rng, companies);
  if (rng() % 5 == 0) r.LastName = "";  // a company's own record
  if (r.LastName.empty() && r.Company.empty()) r.Company = "Acme";
  r.Street1 = Pick(rng, streets);
  r.Street2 = rng() % 3 == 0 ? Pick(rng, streets) : "";
  r.City = Pick(rng, cities);
  const std::size_t state = rng() % (records::kStateCount + 10);
  r.State = state < records::kStateCount ? records::StateTable[state].substr(0, 2) : "";
  switch (rng() % 4) {
    case 0:
      r.Zip = Digits(rng, 5);
      break;
    case 1:
      r.Zip = Digits(rng, 9);
      break;
    case 2:
      r.Zip = "K1A 0B6";
      break;
    default:
      r.Zip = "";
      break;
  }
  switch (rng() % 3) {
    case 0:
      r.Phone = Digits(rng, 10);
      break;
    case 1:
      r.Phone = "   " + Digits(rng, 7);
      break;
    default:
      r.Phone = "";
      break;
  }
  r.Ext = rng() % 4 == 0 ? Digits(rng, 1 + rng() % 5) : "";
  return r;
}

TEST(VcardRoundTrip, AGeneratedDataBaseComesBackAsExportAndImportGiveIt) {
  std::mt19937 rng(20261213);
  std::string asc;
  for (int i = 0; i < 2000; ++i) asc += exchange::FormatExportLine(RandomRecord(rng)) + "\r\n";
  asc += "\x1A\r\n";

  for (const CardStyle::Version version : {CardStyle::Version::k40, CardStyle::Version::k30}) {
    SCOPED_TRACE(version == CardStyle::Version::k30 ? "3.0" : "4.0");
    std::ostringstream vcf, err1, back, err2;
    ASSERT_EQ(ExportToVcf("VELMDB.ASC", asc, vcf, err1, version), exit_code::kDone) << err1.str();
    EXPECT_EQ(err1.str(), "velmdb-vcard: 2000 cards written.\n");
    ASSERT_EQ(VcfToExport("out.vcf", vcf.str(), back, err2), exit_code::kDone) << err2.str();
    EXPECT_EQ(err2.str(), "velmdb-vcard: 2000 cards written.\n");

    // Both files read as the import reads them, line by line.
    const exchange::ExportFileContents want = exchange::ReadExportFile(asc);
    const exchange::ExportFileContents got = exchange::ReadExportFile(back.str());
    ASSERT_TRUE(want.problems.empty());
    ASSERT_TRUE(got.problems.empty());
    ASSERT_EQ(got.records.size(), want.records.size());
    for (std::size_t i = 0; i < want.records.size(); ++i) {
      EXPECT_EQ(got.records[i].record.ToBytes(), want.records[i].record.ToBytes())
          << "record " << i << "\n got:  " << exchange::FormatExportLine(got.records[i].record)
          << "\n want: " << exchange::FormatExportLine(want.records[i].record);
    }
    // And the lines the import would take are the same text.
    EXPECT_EQ(back.str(), asc);
  }
}

// The field order 1,3,2,4,...,11 typed on Import's field-order screen, then
// the file name.
std::string ImportKeys(const std::string& file) {
  return "1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>"
         "11<F10>" +
         file + "<Enter>";
}

std::vector<records::AddressRecord> Imported(const std::string& name, const std::string& text) {
  transfer::testing::ExchangeRig rig(ImportKeys("/PROG/" + name));
  rig.PutFile("/prog/" + name, text);
  exchange::ImportState state;
  records::AddressRecord buffer;
  transfer::ImportAddresses(rig.display, rig.book, state, buffer);
  EXPECT_EQ(rig.screen.bells(), 0) << name << " was refused";
  return rig.Stored();
}

// The whole way, with VELMDB's own Export and Import on data bases: a
// generated data base exported, through to-vcf and from-vcf, imported into
// an empty one, holds what importing the export itself gives.
TEST(VcardRoundTrip, ExportToVcfFromVcfImportOnADataBase) {
  std::mt19937 rng(7);
  transfer::testing::ExchangeRig source;
  for (int i = 0; i < 300; ++i) source.Store(RandomRecord(rng));
  source.Export();
  const std::string asc = source.FileText("/prog/VELMDB.ASC");

  std::ostringstream vcf, err1, csv, err2;
  ASSERT_EQ(ExportToVcf("VELMDB.ASC", asc, vcf, err1), exit_code::kDone) << err1.str();
  ASSERT_EQ(VcfToExport("out.vcf", vcf.str(), csv, err2), exit_code::kDone) << err2.str();
  EXPECT_EQ(err2.str(), "velmdb-vcard: 300 cards written.\n");

  const std::vector<records::AddressRecord> want = Imported("VELMDB.ASC", asc);
  const std::vector<records::AddressRecord> got = Imported("IN.CSV", csv.str());
  ASSERT_EQ(want.size(), 300u);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(got[i].ToBytes(), want[i].ToBytes())
        << "record " << i << "\n got:  " << exchange::FormatExportLine(got[i])
        << "\n want: " << exchange::FormatExportLine(want[i]);
}

TEST(VcardRoundTrip, MalformedExportLinesAreSkippedAndCounted) {
  std::ostringstream vcf, err;
  EXPECT_EQ(ExportToVcf("X.ASC", "\"a\",\"b\"\r\n", vcf, err), exit_code::kFailed);
  EXPECT_EQ(vcf.str(), "");
  EXPECT_EQ(err.str(),
            "velmdb-vcard: X.ASC:1: has 2 fields; the export format has 11\n"
            "velmdb-vcard: 0 cards written, 1 line skipped (malformed).\n");
}

}  // namespace
}  // namespace vcard
