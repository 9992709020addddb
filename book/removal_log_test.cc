/*
 * Tests the removal log two ways: through an address book in a ProgramRig, where an empty links
 * file turns logging on and a reused slot shows as two log lines with one number, and through
 * RemovalLine and ParseRemovalLog on bytes made by hand.
 */
#include "book/removal_log.h"

#include <gtest/gtest.h>

#include <string>

#include "book/program_rig.h"
#include "records/record_fingerprint.h"

namespace book {
namespace {

records::AddressRecord Named(const char* last) {
  records::AddressRecord r;
  r.LastName = last;
  return r;
}

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(RemovalLog, ASyncedDataBaseLogsEveryRemovalBeforeTheRecordGoes) {
  ProgramRig rig;
  rig.MakeDatabase();
  const int32_t a = rig.book.Add(Named("Adams"));
  const int32_t b = rig.book.Add(Named("Baker"));
  rig.book.Remove(a, Named("Adams"));
  // Never synced: no log.
  EXPECT_FALSE(rig.files.files.contains(rig.book.RemovalLogName()));

  // An empty links file is enough, since logging only asks whether that file is there.
  rig.files.files[rig.book.SyncLinksName()] = {};
  rig.book.Remove(b, Named("Baker"));
  const int32_t c = rig.book.Add(Named("Clark"));
  EXPECT_EQ(c, b);  // the free chain hands out Baker's slot again
  rig.book.Remove(c, Named("Clark"));
  // Both lines carry number b, because Clark took Baker's slot; only the fingerprints tell the two
  // removals apart.
  EXPECT_EQ(ParseRemovalLog(Text(rig.files.files[rig.book.RemovalLogName()])),
            (std::vector<Removal>{{b, records::ContactFingerprint(Named("Baker"))},
                                  {c, records::ContactFingerprint(Named("Clark"))}}));
  // No entry in the index: nothing removed, nothing logged.
  EXPECT_FALSE(rig.book.Remove(c, Named("Clark")));
  EXPECT_EQ(ParseRemovalLog(Text(rig.files.files[rig.book.RemovalLogName()])).size(), 2u);
}

TEST(ParseRemovalLog, PassesOverLinesThatAreNoRemoval) {
  const std::string good = RemovalLine({7, 0xabcull});
  EXPECT_EQ(good, "7 0000000000000abc\n");
  // Only the good line is kept: a number that is no number, the numbers 0 and -3, a fingerprint
  // short of 16 digits, a line with no fingerprint and a last line without LF are all passed over.
  EXPECT_EQ(ParseRemovalLog("x 0000000000000abc\n0 0000000000000abc\n-3 0000000000000abc\n"
                            "7 abc\n7\n" +
                            good + "9 0000000000000a"),  // the last one cut short by a crash
            (std::vector<Removal>{{7, 0xabcull}}));
}

}  // namespace
}  // namespace book
