// The postal style on a table of delivery lines, and the block's order.
#include "velm/usps_style.h"

#include <gtest/gtest.h>

namespace velm {
namespace {

// Each case runs through the whole delivery-line rewrite. For example, in "9 Mountain View
// Terrace" only the last word is abbreviated, so VIEW stays even though it is a suffix spelling.
// "Building 5 Room 12" has no street part, and "8 Front Street" has no unit because STREET is not
// a unit number.
TEST(UspsStyle, DeliveryLines) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"123 Main Street", "123 MAIN ST"},
      {"1600 Pennsylvania Avenue NW", "1600 PENNSYLVANIA AVE NW"},
      {"12 Sunset Boulevard, Suite 200", "12 SUNSET BLVD STE 200"},
      {"5 Elm St., Apt. 4B", "5 ELM ST APT 4B"},
      {"1 North Main Street", "1 N MAIN ST"},
      {"1 Main Street South", "1 MAIN ST S"},
      {"12 North Street", "12 NORTH ST"},    // the name is the directional
      {"100 Avenue Road", "100 AVENUE RD"},  // of two suffixes, the second
      {"Park Avenue", "PARK AVE"},
      {"40 Broadway", "40 BROADWAY"},
      {"7 Harbour Pointe", "7 HARBOUR POINTE"},  // no suffix of the table
      {"9 Mountain View Terrace", "9 MOUNTAIN VIEW TER"},
      {"3 Lake Shore Drive Apartment 12", "3 LAKE SHORE DR APT 12"},
      {"Suite 400", "STE 400"},
      {"Apartment 3", "APT 3"},
      {"Floor 2", "FL 2"},
      {"Building 5 Room 12", "BLDG 5 RM 12"},
      {"8 Oak Lane Rear", "8 OAK LN REAR"},
      {"8 Front Street", "8 FRONT ST"},  // a unit word as the name
      {"22 Elm Street #5", "22 ELM ST # 5"},
      {"22 Elm Street Apt #5", "22 ELM ST APT 5"},
      {"P.O. Box 123", "PO BOX 123"},
      {"Post Office Box 9", "PO BOX 9"},
      {"4 Crescent Crossing", "4 CRESCENT XING"},
      {"10 Valley Pkwy", "10 VALLEY PKWY"},
      {"77 Old Mill Road Extension", "77 OLD MILL ROAD EXT"},
      {"2 Meadows Mdw", "2 MEADOWS MDW"},  // an abbreviation stays itself
      {"11 1/2 Elm St", "11 1/2 ELM ST"},
  };
  // The input is streamed with each failure, so the failing row is named.
  for (const auto& c : cases) EXPECT_EQ(UspsDeliveryLine(c.in), c.out) << c.in;
}

// Checks uncommon spellings from the tables, each looked up in capitals, and checks that a word in
// no table gives an empty result.
TEST(UspsStyle, TheTablesSpellings) {
  for (const auto& [word, abbreviation] : {std::pair{"AVENUE", "AVE"},
                                           {"AVENU", "AVE"},
                                           {"BOULV", "BLVD"},
                                           {"CENTRE", "CTR"},
                                           {"EXPRESSWAY", "EXPY"},
                                           {"HIWAY", "HWY"},
                                           {"STRAVENUE", "STRA"},
                                           {"VILLIAGE", "VLG"},
                                           {"THROUGHWAY", "TRWY"},
                                           {"WELLS", "WLS"},
                                           {"ALLEE", "ALY"}})
    EXPECT_EQ(StreetSuffixAbbreviation(word), abbreviation) << word;
  // PENTHOUSE and BASEMENT are designators that take no number, while LOT maps to itself.
  for (const auto& [word, abbreviation] : {std::pair{"APARTMENT", "APT"},
                                           {"SUITE", "STE"},
                                           {"PENTHOUSE", "PH"},
                                           {"HANGAR", "HNGR"},
                                           {"BASEMENT", "BSMT"},
                                           {"LOT", "LOT"}})
    EXPECT_EQ(UnitDesignatorAbbreviation(word), abbreviation) << word;
  EXPECT_EQ(DirectionalAbbreviation("SOUTHWEST"), "SW");
  EXPECT_EQ(StreetSuffixAbbreviation("MAIN"), "");
}

TEST(UspsStyle, PlainLinesAndTheBlock) {
  // Periods and the apostrophe are dropped without splitting words, and the doubled blanks become
  // one.
  EXPECT_EQ(UspsPlainLine("Dr.  John O'Brien, Jr."), "DR JOHN OBRIEN JR");
  EXPECT_EQ(UspsPlainLine("TAMPA  FL  33602-1234"), "TAMPA FL 33602-1234");
  // "&" and "#" are among the characters kept, so this line comes back unchanged.
  EXPECT_EQ(UspsPlainLine("A&P #4"), "A&P #4");
  // The attention line goes to the top; the city line ends the block.
  EXPECT_EQ(UspsBlock({"ACME INC.", "1 ELM ST", "TAMPA  FL  33602", "ATTN: ANN LEE"}),
            (std::vector<std::string>{"ATTN ANN LEE", "ACME INC", "1 ELM ST", "TAMPA FL 33602"}));
}

}  // namespace
}  // namespace velm
