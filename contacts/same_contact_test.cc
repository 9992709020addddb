/*
 * Checks SameContact on records from Record, which sets only last and first name, first street
 * line and ZIP: the name key must match, then the ZIP, or the street where neither has a ZIP.
 */
#include "contacts/same_contact.h"

#include <gtest/gtest.h>

namespace contacts {
namespace {

records::AddressRecord Record(const char* last, const char* first, const char* street,
                              const char* zip) {
  records::AddressRecord r;
  r.LastName = last;
  r.FirstName = first;
  r.Street1 = street;
  r.Zip = zip;
  return r;
}

TEST(SameContact, NameKeyAndZipOrStreet) {
  // Names padded with blanks still match trimmed, lower-case ones, and 627011234 keeps its first
  // five digits, 62701, so the different street is never compared.
  const auto typed =
      Record("Smith                    ", "John                     ", "1 Main St", "627011234");
  EXPECT_TRUE(SameContact(typed, Record("smith", "john", "9 Other Rd", "62701")));
  // Same names and street but ZIP 62702: the ZIPs decide, so no match.
  EXPECT_FALSE(SameContact(typed, Record("Smith", "John", "1 Main St", "62702")));
  // Joan against John: different name keys.
  EXPECT_FALSE(SameContact(typed, Record("Smith", "Joan", "1 Main St", "62701")));
  // Without a ZIP the first street decides, in capitals, blanks collapsed.
  EXPECT_TRUE(
      SameContact(Record("Lee", "Ann", "1  Main st ", ""), Record("LEE", "ANN", "1 MAIN ST", "")));
  // With a ZIP on one side only, one key holds the street after S and the other the ZIP after Z.
  EXPECT_FALSE(SameContact(Record("Lee", "Ann", "1 Main St", ""),
                           Record("Lee", "Ann", "1 Main St", "97477")));
  // A letter postcode is compared whole.
  EXPECT_FALSE(
      SameContact(Record("Roy", "Gil", "", "K1A 0B1"), Record("Roy", "Gil", "", "K1A 0B2")));
}

TEST(SameContact, NameKeyAndZipOrFirstStreetTable) {
  struct Case {
    records::AddressRecord a, b;
    bool same;
  } cases[] = {
      {Record("Smith", "John", "12 Elm St", "12345"), Record("SMITH", "john", "99 Oak", "12345"),
       true},
      {Record("Smith                ", "John   ", "", "12345"),
       Record("Smith", "John", "", "12345"), true},
      {Record("Smith", "John", "", "123456789"), Record("Smith", "John", "", "12345"), true},
      {Record("Smith", "John", "", "12345-6789"), Record("Smith", "John", "", "12345"), true},
      {Record("Smith", "John", "12 Elm St", "12345"), Record("Smith", "John", "12 Elm St", "54321"),
       false},
      // A ZIP on one side only: not the same, whatever the street (the rule is
      // a key, and "either without a ZIP" would make it none).
      {Record("Smith", "John", "12 Elm St", ""), Record("Smith", "John", "12 ELM ST  ", "12345"),
       false},
      {Record("Smith", "John", "12 Elm St", ""), Record("Smith", "John", "14 Elm St", ""), false},
      {Record("Smith", "John", "", ""), Record("Smith", "John", "", ""), true},
      {Record("Smith", "John", "12 Elm St", "12345"), Record("Smith", "Jane", "12 Elm St", "12345"),
       false},
      {Record("Roy", "Gil", "", "k1a 0b1"), Record("Roy", "Gil", "", "K1A0B1"), true},
  };
  // Each pair is checked both ways; comparing keys makes the rule symmetric.
  for (const Case& c : cases) {
    EXPECT_EQ(SameContact(c.a, c.b), c.same)
        << c.a.LastName.str() << "/" << c.a.Zip.str() << "/" << c.a.Street1.str() << " vs "
        << c.b.LastName.str() << "/" << c.b.Zip.str() << "/" << c.b.Street1.str();
    EXPECT_EQ(SameContact(c.b, c.a), c.same);
  }
}

// Records with no names: the test expects the company, in any case, to stand in the name key.
TEST(SameContact, ACompanyWithoutNamesIsKnownByTheCompany) {
  records::AddressRecord a, b;
  a.Company = "Acme Tools";
  b.Company = "ACME TOOLS";
  EXPECT_TRUE(SameContact(a, b));
  b.Company = "Acme Toolworks";
  EXPECT_FALSE(SameContact(a, b));
}

}  // namespace
}  // namespace contacts
