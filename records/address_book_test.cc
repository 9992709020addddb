#include "records/address_book.h"

#include <gtest/gtest.h>

#include "records/program_rig.h"

namespace records {
namespace {

TEST(NoteChange, FlushesBothFilesOnTheFifthAndTenthChangeOnly) {
  ProgramRig rig;
  rig.MakeDatabase();
  int commits = 0;
  rig.files.fault = [&](platform::MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    if (op == platform::MemoryDosFiles::Op::kCommit) ++commits;
    return 0;
  };
  std::vector<int> commits_after;
  for (int change = 1; change <= 10; ++change) {
    rig.book.NoteChange();
    commits_after.push_back(commits);
  }
  // Data file and index are committed together at changes 5 and 10.
  EXPECT_EQ(commits_after, (std::vector<int>{0, 0, 0, 0, 2, 2, 2, 2, 2, 4}));
  EXPECT_EQ(rig.book.FlushCounter, 0);
}

TEST(AddressBookTags, StarOrOneOfTheFiveTags) {
  records::AddressRecord r;
  EXPECT_TRUE(AddressBook::CarriesTag(r, "*"));
  EXPECT_FALSE(AddressBook::CarriesTag(r, "A"));
  r.Tags[4] = "B";
  EXPECT_TRUE(AddressBook::CarriesTag(r, "B"));
  EXPECT_FALSE(AddressBook::CarriesTag(r, "b"));
  EXPECT_FALSE(AddressBook::CarriesTag(r, "A"));
  r.Tags[1] = "A";
  EXPECT_TRUE(AddressBook::CarriesTag(r, "A"));
}

}  // namespace
}  // namespace records
