#include "book/address_book.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/program_rig.h"

namespace book {
namespace {

// A new data base whose commits to the disk are counted.
struct CommitCount {
  CommitCount() {
    rig.MakeDatabase();
    rig.files.fault = [this](pc::MemoryDosFiles::Op op, const std::string&) -> uint16_t {
      if (op == pc::MemoryDosFiles::Op::kCommit) ++commits;
      return 0;
    };
  }
  // The commits so far after each of `changes` more changes.
  std::vector<int> AfterChanges(int changes) {
    std::vector<int> after;
    for (int change = 1; change <= changes; ++change) {
      rig.book.NoteChange();
      after.push_back(commits);
    }
    return after;
  }
  ProgramRig rig;
  int commits = 0;
};

TEST(NoteChange, FlushesBothFilesOnTheFifthAndTenthChangeOnly) {
  CommitCount count;
  // Data file and index are committed together at changes 5 and 10.
  EXPECT_EQ(count.AfterChanges(10), (std::vector<int>{0, 0, 0, 0, 2, 2, 2, 2, 2, 4}));
  EXPECT_EQ(count.rig.book.FlushCounter(), 0);
}

TEST(FlushNow, FlushesBothFilesAtOnceAndTheCountStartsAgain) {
  CommitCount count;
  count.AfterChanges(2);
  count.rig.book.FlushNow();
  EXPECT_EQ(count.commits, 2);
  EXPECT_EQ(count.rig.book.FlushCounter(), 0);
  // The next flush comes five changes later, not three.
  EXPECT_EQ(count.AfterChanges(5), (std::vector<int>{2, 2, 2, 2, 4}));
}

TEST(AddressBookClose, CommitsBothFilesBeforeClosingThem) {
  ProgramRig rig;
  rig.MakeDatabase();
  rig.book.Add(records::AddressRecord{});
  std::vector<std::string> ops;
  rig.files.fault = [&](pc::MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
    if (op == pc::MemoryDosFiles::Op::kCommit) ops.push_back("commit " + name);
    if (op == pc::MemoryDosFiles::Op::kClose) ops.push_back("close " + name);
    return 0;
  };
  rig.book.Close();
  const std::string data = rig.book.DataName(), index = rig.book.IndexName();
  // Both are on the disk before either closes: the names are checked against
  // the open files then, and a copy of a moved file must be whole.
  EXPECT_EQ(ops, (std::vector<std::string>{"commit " + data, "commit " + index, "close " + data,
                                           "close " + index}));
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
}  // namespace book
