/*
 * Tests SameContact on a table of record pairs, each checked in both orders, and on records that
 * hold only a company.
 */
#include "cardsync/contact_match.h"

#include <gtest/gtest.h>

namespace cardsync {
namespace {

// R fills only the four fields the rule looks at: last name, first name, first street and ZIP.
records::AddressRecord R(const char* last, const char* first, const char* street, const char* zip) {
  records::AddressRecord r;
  r.LastName = last;
  r.FirstName = first;
  r.Street1 = street;
  r.Zip = zip;
  return r;
}

TEST(SameContact, NameKeyAndZipOrFirstStreet) {
  struct Case {
    records::AddressRecord a, b;
    bool same;
  } cases[] = {
      {R("Smith", "John", "12 Elm St", "12345"), R("SMITH", "john", "99 Oak", "12345"), true},
      {R("Smith                ", "John   ", "", "12345"), R("Smith", "John", "", "12345"), true},
      {R("Smith", "John", "", "123456789"), R("Smith", "John", "", "12345"), true},
      {R("Smith", "John", "12 Elm St", "12345"), R("Smith", "John", "12 Elm St", "54321"), false},
      {R("Smith", "John", "12 Elm St", ""), R("Smith", "John", "12 ELM ST  ", "12345"), true},
      {R("Smith", "John", "12 Elm St", ""), R("Smith", "John", "14 Elm St", ""), false},
      {R("Smith", "John", "", ""), R("Smith", "John", "", ""), true},
      {R("Smith", "John", "12 Elm St", "12345"), R("Smith", "Jane", "12 Elm St", "12345"), false},
  };
  // Among the cases, two records with no ZIP and no street match, since their empty streets are
  // equal.
  for (const Case& c : cases) {
    EXPECT_EQ(SameContact(c.a, c.b), c.same)
        << c.a.LastName.str() << "/" << c.a.Zip.str() << " vs " << c.b.Street1.str();
    // The swapped call checks that the answer does not depend on the order of the arguments.
    EXPECT_EQ(SameContact(c.b, c.a), c.same);
  }
}

TEST(SameContact, ACompanyWithoutNamesIsKnownByTheCompany) {
  records::AddressRecord a, b;
  a.Company = "Acme Tools";
  b.Company = "ACME TOOLS";
  // With no names the expected match rests on the company, compared without regard to case.
  EXPECT_TRUE(SameContact(a, b));
  b.Company = "Acme Toolworks";
  EXPECT_FALSE(SameContact(a, b));
}

}  // namespace
}  // namespace cardsync
