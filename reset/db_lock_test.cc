#include "reset/db_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/scratch_dir.h"

namespace reset {
namespace {

using host::ScratchDir;

using Kind = DbLock::Kind;
using Outcome = DbLock::Outcome;

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Open file description locks conflict between two opens even within one process, which is
// what lets one test process play both programs.
TEST(DbLock, WritersExcludeEveryoneAndReadersShare) {
  struct Case {
    Kind first, second;
    Outcome outcome;
  };
  const Case cases[] = {
      {Kind::kExclusive, Kind::kExclusive, Outcome::kInUse},
      {Kind::kExclusive, Kind::kShared, Outcome::kInUse},
      {Kind::kShared, Kind::kExclusive, Outcome::kInUse},
      {Kind::kShared, Kind::kShared, Outcome::kTaken},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    DbLock holder;
    ASSERT_EQ(holder.Take(dir / "VELMDB.LCK", c.first), Outcome::kTaken);
    DbLock other;
    EXPECT_EQ(other.Take(dir / "VELMDB.LCK", c.second), c.outcome);
  }
}

TEST(DbLock, IsFreeAgainWhenTheHolderEnds) {
  ScratchDir dir;
  {
    DbLock holder;
    ASSERT_EQ(holder.Take(dir / "VELMDB.LCK", Kind::kExclusive), Outcome::kTaken);
  }
  DbLock next;
  EXPECT_EQ(next.Take(dir / "VELMDB.LCK", Kind::kExclusive), Outcome::kTaken);
}

TEST(DbLock, ARefusalNamesThePidOfTheOpenLine) {
  ScratchDir dir;
  dir.Write("VELMDB.LCK", {'o', 'p', 'e', 'n', ' ', '4', '2', '\n'});
  DbLock velmdb;
  ASSERT_EQ(velmdb.Take(dir / "VELMDB.LCK", Kind::kExclusive), Outcome::kTaken);
  DbLock reset;
  EXPECT_EQ(reset.Take(dir / "VELMDB.LCK", Kind::kExclusive), Outcome::kInUse);
  EXPECT_EQ(reset.holder(), 42);
}

TEST(DbLock, MarksItselfOpenWithItsPid) {
  ScratchDir dir;
  DbLock lock;
  ASSERT_EQ(lock.Take(dir / "VELMDB.LCK", Kind::kExclusive), Outcome::kTaken);
  ASSERT_TRUE(lock.MarkOpen());
  EXPECT_EQ(Text(dir.Read("VELMDB.LCK")), "open " + std::to_string(getpid()) + "\n");
}

TEST(DbLock, CreatesTheFileWithMode0644AndMarksItClosed) {
  ScratchDir dir;
  const mode_t old_mask = umask(022);
  DbLock lock;
  ASSERT_EQ(lock.Take(dir / "VELMDB.LCK", Kind::kExclusive), Outcome::kTaken);
  umask(old_mask);
  struct stat info;
  ASSERT_EQ(stat((dir / "VELMDB.LCK").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(Text(dir.Read("VELMDB.LCK")), "");

  dir.Write("VELMDB.LCK", {'o', 'p', 'e', 'n', ' ', '9', '9', '9', '9', '9', '\n'});
  ASSERT_TRUE(lock.MarkClosed());
  EXPECT_EQ(Text(dir.Read("VELMDB.LCK")), "closed\n");
}

TEST(DbLock, ASharedLockGoesOnWithAReadOnlyFile) {
  ScratchDir dir;
  dir.Write("VELMDB.LCK", {'c', 'l', 'o', 's', 'e', 'd', '\n'});
  ASSERT_EQ(chmod((dir / "VELMDB.LCK").c_str(), 0444), 0);
  if (access((dir / "VELMDB.LCK").c_str(), W_OK) == 0) GTEST_SKIP() << "running as root";
  DbLock reader;
  EXPECT_EQ(reader.Take(dir / "VELMDB.LCK", Kind::kShared), Outcome::kTaken);
  DbLock writer;
  EXPECT_EQ(writer.Take(dir / "VELMDB.LCK", Kind::kExclusive), Outcome::kNoLockFile);
}

}  // namespace
}  // namespace reset
