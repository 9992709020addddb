#include "exchange/import_line.h"

#include <gtest/gtest.h>

#include <string>

namespace exchange {
namespace {

// Title 1, First Name 2, Last Name 3, ... Ext 11: the export's own order.
constexpr FieldOrder kExportOrder = {1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};

FieldOrder Positions(std::initializer_list<std::pair<ImportField, int16_t>> given) {
  FieldOrder order{};
  for (const auto& [field, column] : given) order[field] = column;
  return order;
}

TEST(ParseImportLine, ReadsEveryFieldOfAnExportedLine) {
  const auto r = ParseImportLine(
      R"("Mr.","John","Smith","Acme Inc","1 Main St","Suite 2","Springfield","IL","62701-1234","(217) 555-1234","12")",
      kExportOrder, 11);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Title, "Mr.");
  EXPECT_EQ(r.FirstName, "John");
  EXPECT_EQ(r.LastName, "Smith");
  EXPECT_EQ(r.Company, "Acme Inc");
  EXPECT_EQ(r.Street1, "1 Main St");
  EXPECT_EQ(r.Street2, "Suite 2");
  EXPECT_EQ(r.City, "Springfield");
  EXPECT_EQ(r.State, "IL");
  EXPECT_EQ(r.Zip, "627011234");
  EXPECT_EQ(r.Phone, "2175551234");
  EXPECT_EQ(r.Ext, "12");
  for (const auto& tag : r.Tags) EXPECT_TRUE(tag.empty());
}

TEST(ParseImportLine, PositionsBeyondTheColumnsReadComeOutEmpty) {
  // Three positions given, so three columns are read; the field at column 5
  // stays empty and the third column is read but not used.
  const FieldOrder order = Positions({{kLastNameField, 1}, {kFirstNameField, 2}, {kCityField, 5}});
  const auto r = ParseImportLine(R"("Smith","John","unused","x","Boston")", order, 3);
  EXPECT_EQ(r.LastName, "Smith");
  EXPECT_EQ(r.FirstName, "John");
  EXPECT_EQ(r.City, "");
  EXPECT_EQ(r.Title, "");
}

TEST(ParseImportLine, FewerAndMoreFieldsThanCounted) {
  const FieldOrder order = Positions({{kLastNameField, 1}, {kFirstNameField, 2}, {kCityField, 3}});
  struct Case {
    const char* line;
    const char *last, *first, *city;
  } cases[] = {
      {R"("Smith","John")", "Smith", "John", ""},
      {R"("Smith","John","Boston","MA","02101")", "Smith", "John", "Boston"},
      {R"("Smith","")", "Smith", "", ""},
      {R"("","","Boston")", "", "", "Boston"},
      // An unterminated last field has no quote left to end it.
      {R"("Smith","John","Boston)", "Smith", "John", ""},
      // No separator after the opening character at all.
      {R"(","Smith")", "", "", ""},
  };
  for (const auto& c : cases) {
    const auto r = ParseImportLine(c.line, order, 3);
    EXPECT_EQ(r.LastName, c.last) << c.line;
    EXPECT_EQ(r.FirstName, c.first) << c.line;
    EXPECT_EQ(r.City, c.city) << c.line;
  }
}

TEST(ParseImportLine, FieldsKeepTheirBlanksAndAreCutToSlotAndFieldWidth) {
  const FieldOrder order =
      Positions({{kTitleField, 1}, {kCompanyField, 2}, {kStateField, 3}, {kLastNameField, 4}});
  const std::string long_company(45, 'c');
  const std::string line =
      "\" Dr. \",\"" + long_company + "\",\"New York\",\"" + std::string(30, 'L') + "\"";
  const auto r = ParseImportLine(line, order, 4);
  EXPECT_EQ(r.Title, " Dr. ");
  EXPECT_EQ(r.Company, std::string(40, 'c'));   // the slot keeps 40; the rest is skipped with it
  EXPECT_EQ(r.State, "Ne");                     // cut to the field's width
  EXPECT_EQ(r.LastName, std::string(25, 'L'));  // the next field is read from its own place
}

TEST(ParseImportLine, LongFirstFieldIsCutButTheNextFieldStillFound) {
  const FieldOrder order = Positions({{kCompanyField, 1}, {kCityField, 2}});
  const auto r = ParseImportLine("\"" + std::string(50, 'x') + "\",\"Boston\"", order, 2);
  EXPECT_EQ(r.Company, std::string(40, 'x'));
  EXPECT_EQ(r.City, "Boston");
}

TEST(ParseImportLine, AQuoteInsideAFieldShiftsTheRestOfTheLine) {
  const FieldOrder order = Positions({{kLastNameField, 1}, {kCompanyField, 2}, {kCityField, 3}});
  const auto r = ParseImportLine(R"("Smith","Joe "Big" Co","Boston")", order, 3);
  EXPECT_EQ(r.Company, "Joe ");
  EXPECT_EQ(r.City, "g");
}

TEST(ParseImportLine, PositionsOutsideTheSlotsReadAsEmpty) {
  FieldOrder order = Positions({{kLastNameField, 1}, {kFirstNameField, 2}});
  order[kCityField] = 50;
  order[kTitleField] = -1;
  order[kCompanyField] = 12;
  order[kExtField] = 99;
  const auto r = ParseImportLine(R"("Smith","John","x","y","z")", order, 5);
  EXPECT_EQ(r.LastName, "Smith");
  EXPECT_EQ(r.City, "");
  EXPECT_EQ(r.Title, "");
  EXPECT_EQ(r.Company, "");
  EXPECT_EQ(r.Ext, "");
}

TEST(ParseImportLine, NothingReadWithoutPositions) {
  const auto r = ParseImportLine(R"("Smith","John")", FieldOrder{}, 0);
  EXPECT_EQ(r.ToBytes(), records::AddressRecord{}.ToBytes());
}

TEST(ParseImportLine, PhoneAndZipNormalisations) {
  const FieldOrder order = Positions({{kZipField, 1}, {kPhoneField, 2}});
  struct Case {
    const char *zip_in, *phone_in, *zip, *phone;
  } cases[] = {
      {"12345-6789", "(212) 555-1234", "123456789", "2125551234"},
      {"12345", "555-1234", "12345", "   5551234"},
      {"1-2-3", "() 555-1234", "12-3", "   5551234"},
      {"", "", "", ""},
      {"K1A 0B1", "(   )    -    ", "K1A 0B1", ""},
      {"12345-67890", "2125551234", "123456789", "2125551234"},
      {"-", "(212)5551234 ", "", "2125551234"},
      {"12345", "12345678901", "12345", "1234567890"},
      {"12345", "x 5 5 5", "12345", "x555"},
  };
  for (const auto& c : cases) {
    const auto r =
        ParseImportLine(std::string("\"") + c.zip_in + "\",\"" + c.phone_in + "\"", order, 2);
    EXPECT_EQ(r.Zip, c.zip) << c.zip_in;
    EXPECT_EQ(r.Phone, c.phone) << c.phone_in;
  }
}

TEST(NormalizePhone, DropsMarksAndPadsSevenDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"(212) 555-1234", "2125551234"},
      {"555-1234", "   5551234"},
      {"() 555-1234", "   5551234"},
      {"", ""},
      {"   ", ""},
      {"12345678", "12345678"},
      {"5551234", "   5551234"},
      {"555 12 34 ", "   5551234"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizePhone(in), out) << in;
}

TEST(LooksDelimited, NeedsQuoteCommaQuote) {
  EXPECT_TRUE(LooksDelimited(R"("a","b")"));
  EXPECT_TRUE(LooksDelimited(R"(",")"));
  EXPECT_FALSE(LooksDelimited(""));
  EXPECT_FALSE(LooksDelimited("\"a\", \"b\""));
  EXPECT_FALSE(LooksDelimited("a,b,c"));
}

}  // namespace
}  // namespace exchange
