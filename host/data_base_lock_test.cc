#include "host/data_base_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/scratch_dir.h"

namespace host {
namespace {

using Kind = DataBaseLock::Kind;
using Result = DataBaseLock::Outcome::Kind;

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Open file description locks conflict between two opens even within one process, which is
// what lets one test process play both programs.
TEST(DataBaseLock, WritersExcludeEveryoneAndReadersShare) {
  struct Case {
    Kind first, second;
    Result outcome;
  };
  const Case cases[] = {
      {Kind::kExclusive, Kind::kExclusive, Result::kInUse},
      {Kind::kExclusive, Kind::kShared, Result::kInUse},
      {Kind::kShared, Kind::kExclusive, Result::kInUse},
      {Kind::kShared, Kind::kShared, Result::kTaken},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    DataBaseLock holder;
    ASSERT_EQ(holder.Take(dir / "VELMDB.LCK", c.first).kind, Result::kTaken);
    DataBaseLock other;
    EXPECT_EQ(other.Take(dir / "VELMDB.LCK", c.second).kind, c.outcome);
  }
}

TEST(DataBaseLock, IsFreeAgainWhenTheHolderEnds) {
  ScratchDir dir;
  {
    DataBaseLock holder;
    ASSERT_EQ(holder.Take(dir / "VELMDB.LCK", Kind::kExclusive).kind, Result::kTaken);
  }
  DataBaseLock next;
  EXPECT_EQ(next.Take(dir / "VELMDB.LCK", Kind::kExclusive).kind, Result::kTaken);
}

TEST(DataBaseLock, ARefusalNamesThePidOfTheOpenLine) {
  ScratchDir dir;
  dir.Write("VELMDB.LCK", {'o', 'p', 'e', 'n', ' ', '4', '2', '\n'});
  DataBaseLock velmdb;
  ASSERT_EQ(velmdb.Take(dir / "VELMDB.LCK", Kind::kExclusive).kind, Result::kTaken);
  DataBaseLock reset;
  const DataBaseLock::Outcome refused = reset.Take(dir / "VELMDB.LCK", Kind::kExclusive);
  EXPECT_EQ(refused.kind, Result::kInUse);
  EXPECT_EQ(refused.holder, 42);
}

TEST(DataBaseLock, MarksItselfOpenWithItsPid) {
  ScratchDir dir;
  DataBaseLock lock;
  ASSERT_EQ(lock.Take(dir / "VELMDB.LCK", Kind::kExclusive).kind, Result::kTaken);
  ASSERT_EQ(lock.MarkOpen(), 0);
  EXPECT_EQ(Text(dir.Read("VELMDB.LCK")), "open " + std::to_string(getpid()) + "\n");
}

TEST(DataBaseLock, CreatesTheFileWithMode0644AndMarksItClosed) {
  ScratchDir dir;
  const mode_t old_mask = umask(022);
  DataBaseLock lock;
  ASSERT_EQ(lock.Take(dir / "VELMDB.LCK", Kind::kExclusive).kind, Result::kTaken);
  umask(old_mask);
  struct stat info;
  ASSERT_EQ(stat((dir / "VELMDB.LCK").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(Text(dir.Read("VELMDB.LCK")), "");

  dir.Write("VELMDB.LCK", {'o', 'p', 'e', 'n', ' ', '9', '9', '9', '9', '9', '\n'});
  ASSERT_EQ(lock.MarkClosed(), 0);
  EXPECT_EQ(Text(dir.Read("VELMDB.LCK")), "closed\n");
}

TEST(DataBaseLock, ASharedLockGoesOnWithAReadOnlyFile) {
  ScratchDir dir;
  dir.Write("VELMDB.LCK", {'c', 'l', 'o', 's', 'e', 'd', '\n'});
  ASSERT_EQ(chmod((dir / "VELMDB.LCK").c_str(), 0444), 0);
  if (access((dir / "VELMDB.LCK").c_str(), W_OK) == 0) GTEST_SKIP() << "running as root";
  DataBaseLock reader;
  EXPECT_EQ(reader.Take(dir / "VELMDB.LCK", Kind::kShared).kind, Result::kTaken);
  DataBaseLock writer;
  EXPECT_EQ(writer.Take(dir / "VELMDB.LCK", Kind::kExclusive).kind, Result::kFailed);
}

TEST(DataBaseLock, AWriterThatEndedWithoutClosingIsAnUncleanEnd) {
  ScratchDir dir;
  {
    DataBaseLock first;
    ASSERT_EQ(first.Take(dir / "VELMDB.LCK", Kind::kExclusive).kind, Result::kTaken);
    ASSERT_EQ(first.MarkOpen(), 0);
  }
  DataBaseLock second;
  const DataBaseLock::Outcome taken = second.Take(dir / "VELMDB.LCK", Kind::kExclusive);
  ASSERT_EQ(taken.kind, Result::kTaken);
  EXPECT_TRUE(taken.unclean);
  ASSERT_EQ(second.MarkClosed(), 0);
  DataBaseLock third;
  EXPECT_FALSE(third.Take(dir / "VELMDB.LCK", Kind::kExclusive).unclean);
}

TEST(DataBaseLock, ALockFileThatCannotBeMadeOrIsALinkIsAFailure) {
  ScratchDir dir;
  DataBaseLock lock;
  const DataBaseLock::Outcome nowhere = lock.Take(dir / "NO/SUCH/VELMDB.LCK", Kind::kExclusive);
  EXPECT_EQ(nowhere.kind, Result::kFailed);
  EXPECT_EQ(nowhere.error, ENOENT);
  dir.Write("victim", {'x'});
  ASSERT_EQ(symlink((dir / "victim").c_str(), (dir / "VELMDB.LCK").c_str()), 0);
  for (const Kind kind : {Kind::kExclusive, Kind::kShared}) {
    const DataBaseLock::Outcome linked = lock.Take(dir / "VELMDB.LCK", kind);
    EXPECT_EQ(linked.kind, Result::kFailed);
    EXPECT_EQ(linked.error, ELOOP);
  }
  EXPECT_EQ(Text(dir.Read("victim")), "x");
  EXPECT_EQ(lock.MarkOpen(), EBADF);  // holds nothing
}

}  // namespace
}  // namespace host
