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
  const auto typed =
      Record("Smith                    ", "John                     ", "1 Main St", "627011234");
  EXPECT_TRUE(SameContact(typed, Record("smith", "john", "9 Other Rd", "62701")));
  EXPECT_FALSE(SameContact(typed, Record("Smith", "John", "1 Main St", "62702")));
  EXPECT_FALSE(SameContact(typed, Record("Smith", "Joan", "1 Main St", "62701")));
  // Without a ZIP the first street decides, in capitals, blanks collapsed.
  EXPECT_TRUE(
      SameContact(Record("Lee", "Ann", "1  Main st ", ""), Record("LEE", "ANN", "1 MAIN ST", "")));
  EXPECT_FALSE(SameContact(Record("Lee", "Ann", "1 Main St", ""),
                           Record("Lee", "Ann", "1 Main St", "97477")));
  // A letter postcode is compared whole.
  EXPECT_FALSE(
      SameContact(Record("Roy", "Gil", "", "K1A 0B1"), Record("Roy", "Gil", "", "K1A 0B2")));
}

}  // namespace
}  // namespace contacts
