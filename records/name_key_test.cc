#include "records/name_key.h"

#include <gtest/gtest.h>

#include <string>

#include "records/postcode.h"
#include "records/trim_right.h"
#include "records/upper_case.h"

namespace records {
namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

TEST(UpperChar, FollowsTheCodePage437Table) {
  struct Case {
    uint8_t in, out;
  };
  const Case cases[] = {
      {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'`', '`'},   {'{', '{'},   {'0', '0'},
      {0x80, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x83, 'A'},  {0x84, 0x8E}, {0x85, 'A'},
      {0x86, 0x8F}, {0x87, 0x80}, {0x88, 'E'},  {0x89, 'E'},  {0x8A, 'E'},  {0x8B, 'I'},
      {0x8C, 'I'},  {0x8D, 'I'},  {0x8E, 0x8E}, {0x8F, 0x8F}, {0x90, 0x90}, {0x91, 0x92},
      {0x92, 0x92}, {0x93, 'O'},  {0x94, 0x99}, {0x95, 'O'},  {0x96, 'U'},  {0x97, 'U'},
      {0x98, 'Y'},  {0x99, 0x99}, {0x9A, 0x9A}, {0x9B, 0x9B}, {0x9C, 0x9C}, {0x9D, 0x9D},
      {0x9E, 0x9E}, {0x9F, 0x9F}, {0xA0, 'A'},  {0xA1, 'I'},  {0xA2, 'O'},  {0xA3, 'U'},
      {0xA4, 0xA5}, {0xA5, 0xA5}, {0xA6, 'A'},  {0xA7, 'O'},  {0xA8, 0xA8}, {0xE1, 0xE1},
      {0xFF, 0xFF}, {0x00, 0x00},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<uint8_t>(UpperChar(static_cast<char>(c.in))), c.out)
        << std::hex << int{c.in};
  }
}

TEST(UpperChar, ChangesNothingOutsideLettersAndTheAccentedRange) {
  for (int c = 0; c < 256; ++c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0x81 && c <= 0xA7)) continue;
    EXPECT_EQ(static_cast<uint8_t>(UpperChar(static_cast<char>(c))), c) << c;
  }
}

TEST(UpperText, CutsTo80Characters) {
  EXPECT_EQ(UpperText(std::string(100, 'q')), std::string(80, 'Q'));
  EXPECT_EQ(UpperText("m\x81ller"), "M\x9ALLER");
}

TEST(TrimRight, RemovesOnlyTrailingBlanks) {
  EXPECT_EQ(TrimRight("  a  "), "  a");
  EXPECT_EQ(TrimRight("a\t"), "a\t");
  EXPECT_EQ(TrimRight("   "), "");
  EXPECT_EQ(TrimRight(""), "");
  EXPECT_EQ(TrimRight(std::string(79, 'x') + "yz"), std::string(79, 'x') + "y");
  EXPECT_EQ(TrimRight(std::string(80, ' ') + "z"), "");  // the cut comes first
}

TEST(IsLetterPostcode, LooksAtTheFirstCharacterAsStored) {
  EXPECT_TRUE(IsLetterPostcode("K1A0B1"));
  EXPECT_TRUE(IsLetterPostcode("Z"));
  EXPECT_FALSE(IsLetterPostcode("12345"));
  EXPECT_FALSE(IsLetterPostcode(""));
  EXPECT_FALSE(IsLetterPostcode(Blanks(9)));
  EXPECT_FALSE(IsLetterPostcode(" K1A0B1"));
  EXPECT_FALSE(IsLetterPostcode("k1a0b1"));
}

TEST(MakeNameKey, PadsTheFirstPartTo15AndAddsAtMost10OfTheSecond) {
  struct Case {
    std::string a, b, key;
  };
  const Case cases[] = {
      {"Smith", "John", "SMITH" + Blanks(10) + "JOHN"},
      // As the entry form stores them: every input position, blanks included.
      {"Smith" + Blanks(20), "John" + Blanks(21), "SMITH" + Blanks(10) + "JOHN" + Blanks(6)},
      {"Abcdefghijklmnopqrst", "Uvwxyzabcdefg", "ABCDEFGHIJKLMNOUVWXYZABCD"},
      {"", "", Blanks(15)},
      {"", "Ann", Blanks(15) + "ANN"},
      {" van Dyke", "", " VAN DYKE" + Blanks(6)},                     // nothing is trimmed
      {"m\x81ller", "Jos\x82", "M\x9ALLER" + Blanks(9) + "JOS\x90"},  // müller, José
      {"Fa\x87"
       "ade",
       "cr\x8Ame",
       "FA\x80"
       "ADE" +
           Blanks(9) + "CREME"},  // Façade, crème
      {"\x83"
       "a\x84",
       "", "AA\x8E" + Blanks(12)},  // â folds to A, ä becomes Ä
  };
  for (const Case& c : cases) {
    const NameKey key = MakeNameKey(c.a, c.b);
    EXPECT_EQ(key.str(), c.key) << "[" << c.a << "] [" << c.b << "]";
    EXPECT_GE(key.size(), 15u);
    EXPECT_LE(key.size(), 25u);
  }
}

TEST(MakeNameKey, AShorterKeySortsBeforeTheSameNameWithTrailingBlanks) {
  const NameKey typed = MakeNameKey("Smith", "John");
  const NameKey edited = MakeNameKey("Smith" + Blanks(20), "John" + Blanks(21));
  EXPECT_EQ(typed.size(), 19u);
  EXPECT_EQ(edited.size(), 25u);
  EXPECT_LT(typed.view(), edited.view());
}

TEST(RecordKey, UsesTheNamesWhileEitherHasMoreThanBlanks) {
  AddressRecord r;
  r.Company.Assign("Acme Tools");
  r.LastName.Assign("Smith");
  r.FirstName.Assign("John");
  EXPECT_EQ(RecordKey(r).str(), "SMITH" + Blanks(10) + "JOHN");

  r.LastName.Assign(Blanks(25));  // a first name only: 15 blanks, then the name
  r.FirstName.Assign("Ann" + Blanks(22));
  EXPECT_EQ(RecordKey(r).str(), Blanks(15) + "ANN" + Blanks(7));

  r.LastName.Assign("Doe");
  r.FirstName.Assign("");
  EXPECT_EQ(RecordKey(r).str(), "DOE" + Blanks(12));
}

TEST(RecordKey, FallsBackToTheCompanyWhenBothNamesAreBlank) {
  AddressRecord r;
  r.Company.Assign("Acme Tools");
  EXPECT_EQ(RecordKey(r).str(), "ACME TOOLS" + Blanks(5));
  r.LastName.Assign(Blanks(25));
  r.FirstName.Assign(Blanks(3));
  EXPECT_EQ(RecordKey(r).str(), "ACME TOOLS" + Blanks(5));
  r.Company.Assign("A very long company name indeed");
  EXPECT_EQ(RecordKey(r).str(), "A VERY LONG COM");
  r.Company.Assign("");
  EXPECT_EQ(RecordKey(r).str(), Blanks(15));
}

}  // namespace
}  // namespace records
