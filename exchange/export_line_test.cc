#include "exchange/export_line.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace exchange {
namespace {

// A record as the entry form leaves it: every input position kept, so text
// fields carry trailing blanks.
records::AddressRecord FormRecord() {
  records::AddressRecord r;
  r.Title = "Mr.            ";
  r.FirstName = "John" + std::string(21, ' ');
  r.LastName = "Smith" + std::string(20, ' ');
  r.Company = "Acme \"Big\" Inc" + std::string(10, ' ');
  r.Street1 = "1 Main St   ";
  r.Street2 = std::string(35, ' ');
  r.City = "Springfield  ";
  r.State = "IL";
  r.Zip = "627011234";
  r.Phone = "2175551234";
  r.Ext = "12   ";
  r.Tags[0] = "A";
  return r;
}

TEST(FormatExportLine, TheExactBytesOfALine) {
  EXPECT_EQ(FormatExportLine(FormRecord()),
            R"("Mr.","John","Smith","Acme "Big" Inc","1 Main St","","Springfield","IL",)"
            R"("62701-1234","(217) 555-1234","12")");
}

TEST(FormatExportLine, AnEmptyRecord) {
  EXPECT_EQ(FormatExportLine(records::AddressRecord{}), R"("","","","","","","","","","() -","")");
}

TEST(FormatExportLine, StateKeepsItsBlanksLeadingBlanksStay) {
  records::AddressRecord r;
  r.State = "N ";
  r.City = "  Rome  ";
  EXPECT_EQ(FormatExportLine(r), R"("","","","","","","  Rome","N ","","() -","")");
}

TEST(FormatExportLine, EveryFieldFullFillsTheRoomExactly) {
  records::AddressRecord r;
  const auto fill = [](auto& field, char c) {
    field = std::string(std::remove_reference_t<decltype(field)>::kCapacity, c);
  };
  fill(r.Title, 'T');
  fill(r.FirstName, 'F');
  fill(r.LastName, 'L');
  fill(r.Company, 'C');
  fill(r.Street1, 'S');
  fill(r.Street2, 's');
  fill(r.City, 'Y');
  fill(r.State, 'E');
  fill(r.Zip, '9');
  fill(r.Phone, '5');
  fill(r.Ext, 'X');
  ExportLineRoom room;
  const std::string_view line = FormatExportLine(r, room);
  EXPECT_EQ(line.size(), kExportLineMax);
  EXPECT_EQ(line, FormatExportLine(r));
  EXPECT_NE(line.find("\"99999-9999\",\"(555) 555-5555\",\"XXXXX\""), std::string_view::npos);
}

TEST(ExportZip, DashRule) {
  const std::pair<const char*, const char*> cases[] = {
      {"627011234", "62701-1234"},
      {"62701    ", "62701    "},
      {"62701", "62701"},
      {"627012", "62701-2"},
      {"", ""},
      {"K1A 0B1", "K1A 0B1"},
      {"K1A-0B1", "K1A-0B1"},
      {"1A 0B1", "1A 0B-1"},
      {"      123", "     - 123"},
      {"12345678 ", "12345-678 "},
      {"        1", "     -   1"},
      {"k1a0b1", "k1a0b-1"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExportZip(in), out) << in;
}

TEST(ExportPhone, Rendering) {
  const std::pair<const char*, const char*> cases[] = {
      {"2175551234", "(217) 555-1234"},
      {"   5551234", "(   ) 555-1234"},
      {"          ", "(   )    -    "},
      {"", "() -"},
      {"12", "(12) -"},
      {"12345", "(123) 45-"},
      {"1234567", "(123) 456-7"},
      {"12345678", "(123) 456-78"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExportPhone(in), out) << in;
}

}  // namespace
}  // namespace exchange
