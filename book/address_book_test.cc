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

TEST(AddressBookClose, ARunThatChangedNothingWritesNothing) {
  ProgramRig rig;
  rig.MakeDatabase();
  records::AddressRecord smith{};
  smith.LastName = "SMITH";
  const int32_t n = rig.book.Add(smith);
  rig.book.Add(records::AddressRecord{});
  rig.book.Remove(n, smith);  // a free record: the header holds a chain
  rig.book.Close();
  const auto before = rig.files.files;

  int writes = 0;
  rig.files.fault = [&](pc::MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    writes += op == pc::MemoryDosFiles::Op::kWrite;
    return 0;
  };
  ASSERT_TRUE(rig.book.OpenData());
  ASSERT_TRUE(rig.book.OpenIndex());
  rig.book.Get(2);
  rig.book.FlushNow();
  rig.book.Close();
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(rig.files.files, before);

  // A change still reaches the disk at the close.
  ASSERT_TRUE(rig.book.OpenData());
  ASSERT_TRUE(rig.book.OpenIndex());
  rig.book.Add(smith);
  rig.book.Close();
  EXPECT_GT(writes, 0);
  EXPECT_NE(rig.files.files, before);
}

TEST(AddressBookOpen, SaysWhetherEachFileIsOpenMissingOrUnusable) {
  using Kind = AddressBook::FileOutcome::Kind;
  struct Case {
    const char* what;
    bool there;
    uint16_t open_error;  // what the file service answers an open
    Kind kind;
    uint16_t error;
  };
  const Case cases[] = {
      {"there", true, 0, Kind::kOpened, 0},
      {"not there", false, 0, Kind::kMissing, pc::dos_error::kFileNotFound},
      {"no permission", true, pc::dos_error::kAccessDenied, Kind::kUnusable,
       pc::dos_error::kAccessDenied},
      {"no such folder", false, pc::dos_error::kPathNotFound, Kind::kUnusable,
       pc::dos_error::kPathNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRig rig;
    if (c.there) {
      rig.MakeDatabase();
      rig.book.Close();
    }
    rig.files.fault = [&](pc::MemoryDosFiles::Op op, const std::string&) -> uint16_t {
      return op == pc::MemoryDosFiles::Op::kOpen ? c.open_error : 0;
    };
    for (const AddressBook::FileOutcome& outcome : {rig.book.OpenData(), rig.book.OpenIndex()}) {
      EXPECT_EQ(outcome.kind, c.kind);
      EXPECT_EQ(outcome.error, c.error);
      EXPECT_EQ(static_cast<bool>(outcome), c.kind == Kind::kOpened);
    }
  }
}

TEST(AddressBookOpen, CreateDataLeavesAFileThatIsThereAlone) {
  ProgramRig rig;
  rig.files.files["/prog/VELMDB.DAT"] = {1, 2, 3};
  const AddressBook::FileOutcome outcome = rig.book.CreateData();
  EXPECT_EQ(outcome.kind, AddressBook::FileOutcome::Kind::kUnusable);
  EXPECT_EQ(rig.files.files["/prog/VELMDB.DAT"], (std::vector<uint8_t>{1, 2, 3}));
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
