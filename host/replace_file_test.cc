#include "host/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "host/file_size_limit.h"
#include "host/scratch_dir.h"

namespace host {
namespace {

std::string Text(const ScratchDir& dir, const std::string& name) {
  const std::vector<uint8_t> bytes = dir.Read(name);
  return {bytes.begin(), bytes.end()};
}

void Put(const ScratchDir& dir, const std::string& name, const std::string& text) {
  dir.Write(name, {text.begin(), text.end()});
}

TEST(FileReplacement, TheNewFileTakesTheNameWithTheModeTheUmaskLeaves) {
  ScratchDir dir;
  const mode_t old_mask = umask(027);
  const int error = ReplaceFileWith(dir / "OUT.ASC", "new\r\n");
  umask(old_mask);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(Text(dir, "OUT.ASC"), "new\r\n");
  struct stat st {};
  ASSERT_EQ(lstat((dir / "OUT.ASC").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"OUT.ASC"});
}

TEST(FileReplacement, ALinkAtTheNameIsReplacedAndWhatItPointsAtStaysWhole) {
  ScratchDir dir;
  Put(dir, "victim", "someone else's file");
  ASSERT_EQ(symlink((dir / "victim").c_str(), (dir / "ENGINE.ERR").c_str()), 0);
  ASSERT_EQ(ReplaceFileWith(dir / "ENGINE.ERR", "report"), 0);
  EXPECT_EQ(Text(dir, "victim"), "someone else's file");
  EXPECT_EQ(Text(dir, "ENGINE.ERR"), "report");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "ENGINE.ERR"));
}

TEST(FileReplacement, AnUnfinishedReplacementLeavesTheOldFileAndNoTrace) {
  ScratchDir dir;
  Put(dir, "VELMDB.ASC", "old export");
  {
    FileReplacement file;
    ASSERT_EQ(file.Begin(dir / "VELMDB.ASC"), 0);
    ASSERT_EQ(file.Write("half of a new"), 0);
    EXPECT_EQ(dir.Names().size(), 2u);  // the new file lies beside the old one meanwhile
  }
  EXPECT_EQ(Text(dir, "VELMDB.ASC"), "old export");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"VELMDB.ASC"});
}

TEST(FileReplacement, NewOnlyNamingNeverReplaces) {
  ScratchDir dir;
  Put(dir, "envelope-0001.pdf", "first");
  EXPECT_EQ(ReplaceFileWith(dir / "envelope-0001.pdf", "second", FileReplacement::Naming::kNewOnly),
            EEXIST);
  EXPECT_EQ(Text(dir, "envelope-0001.pdf"), "first");
  EXPECT_EQ(ReplaceFileWith(dir / "envelope-0002.pdf", "second", FileReplacement::Naming::kNewOnly),
            0);
  EXPECT_EQ(Text(dir, "envelope-0002.pdf"), "second");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"envelope-0001.pdf", "envelope-0002.pdf"}));
}

// The file size limit stands for a full disk: the write fails part way, and
// the old file is all there is afterwards.
TEST(FileReplacement, AWriteCutShortReportsItsReasonAndKeepsTheOldFile) {
  ScratchDir dir;
  Put(dir, "VELMDB.ASC", "old export");
  struct sigaction ignore {
  }, old_action{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old_action);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  FileReplacement file;
  int begun = file.Begin(dir / "VELMDB.ASC");
  int written = file.Write(std::string(10000, 'x'));
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);
  ASSERT_EQ(begun, 0);
  EXPECT_EQ(written, EFBIG);
  file.Abandon();
  EXPECT_EQ(Text(dir, "VELMDB.ASC"), "old export");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"VELMDB.ASC"});
}

TEST(FileReplacement, AFolderThatCannotTakeTheFileIsAnError) {
  EXPECT_NE(ReplaceFileWith("/proc/velmdb-cannot-be-here", "x"), 0);
  FileReplacement file;
  EXPECT_EQ(file.Begin(""), EISDIR);
  EXPECT_FALSE(file.active());
  EXPECT_EQ(file.Commit(), EBADF);
}

}  // namespace
}  // namespace host
