#include "records/record_fingerprint.h"

#include <gtest/gtest.h>

namespace records {
namespace {

AddressRecord Smith() {
  AddressRecord r;
  r.LastName = "Smith";
  r.FirstName = "John";
  r.Street1 = "12 Elm St";
  r.Zip = "12345";
  return r;
}

TEST(ContactFingerprint, TrailingBlanksTagsAndStaleBytesAreNoChange) {
  AddressRecord padded = Smith();
  padded.LastName = "Smith                    ";  // as the entry form stores it
  padded.Tags[0] = "X";
  EXPECT_EQ(ContactFingerprint(padded), ContactFingerprint(Smith()));
}

TEST(ContactFingerprint, EveryContactFieldCounts) {
  const uint64_t base = ContactFingerprint(Smith());
  for (int field = 0; field < 11; ++field) {
    AddressRecord r = Smith();
    switch (field) {
      case 0:
        r.Title = "Dr.";
        break;
      case 1:
        r.LastName = "Smyth";
        break;
      case 2:
        r.FirstName = "Jon";
        break;
      case 3:
        r.Company = "Acme";
        break;
      case 4:
        r.Street1 = "14 Elm St";
        break;
      case 5:
        r.Street2 = "Apt 2";
        break;
      case 6:
        r.City = "Springfield";
        break;
      case 7:
        r.State = "IL";
        break;
      case 8:
        r.Zip = "12346";
        break;
      case 9:
        r.Phone = "2175551234";
        break;
      case 10:
        r.Ext = "12";
        break;
    }
    EXPECT_NE(ContactFingerprint(r), base) << "field " << field;
  }
  // A text moved from one field to the next is a change too.
  AddressRecord moved = Smith();
  moved.LastName = "SmithJohn";
  moved.FirstName = "";
  EXPECT_NE(ContactFingerprint(moved), base);
}

TEST(FingerprintText, RoundTripsAndRefusesWhatIsNoFingerprint) {
  uint64_t back = 0;
  ASSERT_TRUE(ParseFingerprint(FingerprintText(0x0123456789abcdefull), back));
  EXPECT_EQ(back, 0x0123456789abcdefull);
  EXPECT_EQ(FingerprintText(1), "0000000000000001");
  for (const char* bad : {"", "0123", "0123456789ABCDEF", "0123456789abcdeg", "0123456789abcdef0"})
    EXPECT_FALSE(ParseFingerprint(bad, back)) << bad;
}

}  // namespace
}  // namespace records
