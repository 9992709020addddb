#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/lock_file.h"
#include "pc/dos_files.h"

namespace pc {
namespace {

class PosixLock : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velmdb-lock-XXXXXX";
    dir_ = mkdtemp(tmpl);
    dir_ += "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Content(const std::string& name) {
    std::ifstream in(dir_ + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
};

// Open-file-description locks conflict between two opens even in one
// process, so two DosFiles stand for two programs.
TEST_F(PosixLock, ASecondWriterIsRefusedAndToldWhoHoldsIt) {
  auto first = MakePosixDosFiles();
  const LockOutcome a = first->LockDataBase(dir_ + "VELMDB.LCK");
  ASSERT_EQ(a.kind, LockOutcome::Kind::kTaken);
  EXPECT_FALSE(a.unclean);  // a new lock file
  EXPECT_EQ(Content("VELMDB.LCK"), formats::LockOpenLine(getpid()));
  struct stat st {};
  ASSERT_EQ(stat((dir_ + "VELMDB.LCK").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0133, 0u);  // 0644 less the umask: nobody else writes it

  auto second = MakePosixDosFiles();
  const LockOutcome b = second->LockDataBase(dir_ + "velmdb.lck");  // found whatever the case
  EXPECT_EQ(b.kind, LockOutcome::Kind::kInUse);
  EXPECT_EQ(b.holder, static_cast<int>(getpid()));
  EXPECT_EQ(Content("VELMDB.LCK"), formats::LockOpenLine(getpid()));   // untouched
  EXPECT_EQ(second->MarkDataBaseClosed(), dos_error::kInvalidHandle);  // holds nothing

  // The first ends without closing: the lock goes with it, the line stays.
  first.reset();
  const LockOutcome c = second->LockDataBase(dir_ + "VELMDB.LCK");
  ASSERT_EQ(c.kind, LockOutcome::Kind::kTaken);
  EXPECT_TRUE(c.unclean);
  EXPECT_EQ(second->MarkDataBaseClosed(), 0);
  EXPECT_EQ(Content("VELMDB.LCK"), "closed\n");
  second.reset();

  auto third = MakePosixDosFiles();
  const LockOutcome d = third->LockDataBase(dir_ + "VELMDB.LCK");
  ASSERT_EQ(d.kind, LockOutcome::Kind::kTaken);
  EXPECT_FALSE(d.unclean);
}

TEST_F(PosixLock, ALockFileThatCannotBeMadeIsAFailureNotAPass) {
  auto files = MakePosixDosFiles();
  const LockOutcome r = files->LockDataBase(dir_ + "NO/SUCH/DIR/VELMDB.LCK");
  EXPECT_EQ(r.kind, LockOutcome::Kind::kFailed);
  EXPECT_NE(r.error, 0);
}

TEST(MemoryLock, StandsInForTheRealOne) {
  MemoryDosFiles fs;
  fs.locked_elsewhere["/p/B.LCK"] = 99;
  EXPECT_EQ(fs.LockDataBase("/p/B.LCK").kind, LockOutcome::Kind::kInUse);
  EXPECT_EQ(fs.LockDataBase("/p/B.LCK").holder, 99);
  EXPECT_FALSE(fs.files.count("/p/B.LCK"));
  fs.files["/p/A.LCK"] = {'o', 'p', 'e', 'n', ' ', '7', '\n'};
  const LockOutcome a = fs.LockDataBase("/p/a.lck");
  EXPECT_EQ(a.kind, LockOutcome::Kind::kTaken);
  EXPECT_TRUE(a.unclean);
  EXPECT_EQ(fs.MarkDataBaseClosed(), 0);
  EXPECT_EQ(std::string(fs.files["/p/A.LCK"].begin(), fs.files["/p/A.LCK"].end()), "closed\n");
}

}  // namespace
}  // namespace pc
