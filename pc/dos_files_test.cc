#include "pc/dos_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "host/file_size_limit.h"

namespace pc {
namespace {

class PosixFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velmdb-dos-XXXXXX";
    dir_ = mkdtemp(tmpl);
    dir_ += "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
  std::unique_ptr<DosFiles> dos_ = MakePosixDosFiles();
};

TEST_F(PosixFiles, CreateWriteReadPositionedAndSequential) {
  int h = 0;
  ASSERT_EQ(dos_->Create(dir_ + "DATA.BIN", h), 0);
  const uint8_t bytes[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(dos_->Write(h, bytes).count, 5u);
  EXPECT_EQ(dos_->WriteAt(h, 10, bytes).count, 5u);
  uint64_t size = 0;
  EXPECT_EQ(dos_->Size(h, size), 0);
  EXPECT_EQ(size, 15u);
  uint8_t got[5] = {};
  EXPECT_EQ(dos_->Seek(h, 2), 0);
  EXPECT_EQ(dos_->Read(h, got).count, 5u);
  EXPECT_EQ(got[0], 3);
  EXPECT_EQ(got[3], 0);                           // the gap reads as zeros
  EXPECT_EQ(dos_->ReadAt(h, 13, got).count, 2u);  // short read at the end
  EXPECT_EQ(dos_->Commit(h), 0);
  EXPECT_EQ(dos_->Close(h), 0);
  EXPECT_EQ(dos_->Close(h), dos_error::kInvalidHandle);
}

// More pieces than one system call takes, of different sizes: the file holds
// them joined. With the file size limited, the write stops short without an
// error, as a full disk does, having written what fits.
TEST_F(PosixFiles, GatheredWritesJoinTheirPiecesAndStopShortAtTheLimit) {
  std::vector<std::vector<uint8_t>> blocks;
  std::vector<uint8_t> joined;
  for (int i = 0; i < 2500; ++i) {
    blocks.emplace_back(static_cast<std::size_t>(1 + i % 7), static_cast<uint8_t>(i));
    joined.insert(joined.end(), blocks.back().begin(), blocks.back().end());
  }
  std::vector<std::span<const uint8_t>> pieces(blocks.begin(), blocks.end());
  int h = 0;
  ASSERT_EQ(dos_->Create(dir_ + "PAGES.BIN", h), 0);
  const IoResult r = dos_->WriteAtGather(h, 3, pieces);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.count, joined.size());
  std::vector<uint8_t> back(joined.size() + 3);
  EXPECT_EQ(dos_->ReadAt(h, 0, back).count, back.size());
  EXPECT_EQ(std::vector<uint8_t>(back.begin() + 3, back.end()), joined);

  IoResult cut;
  {
    host::FileSizeLimit limit(5000);
    cut = dos_->WriteAtGather(h, 0, pieces);
  }
  EXPECT_EQ(cut.error, 0);
  EXPECT_EQ(cut.count, 5000u);
  EXPECT_EQ(dos_->Close(h), 0);
}

TEST_F(PosixFiles, ReadsSeeEveryWriteWhileTheFileGrows) {
  // Reads must see each write at once, through this handle or another, also
  // past the first MiB.
  int h = 0, other = 0;
  ASSERT_EQ(dos_->Create(dir_ + "GROW.DAT", h), 0);
  ASSERT_EQ(dos_->Open(dir_ + "GROW.DAT", OpenMode::kReadWrite, other), 0);
  std::vector<uint8_t> block(2045);
  for (uint32_t i = 0; i < 1500; ++i) {
    std::fill(block.begin(), block.end(), static_cast<uint8_t>(i));
    ASSERT_EQ(dos_->WriteAt(h, uint64_t{i} * 2045, block).count, 2045u);
    std::vector<uint8_t> got(2045);
    ASSERT_EQ(dos_->ReadAt(h, uint64_t{i} * 2045, got).count, 2045u);
    ASSERT_EQ(got, block) << i;
    if (i % 100 == 0) {  // rewritten through the other handle, read through the first
      std::fill(block.begin(), block.end(), 0xEE);
      ASSERT_EQ(dos_->WriteAt(other, uint64_t{i} * 2045, block).count, 2045u);
      ASSERT_EQ(dos_->ReadAt(h, uint64_t{i} * 2045, got).count, 2045u);
      ASSERT_EQ(got, block) << i;
    }
  }
  // Grown through the other handle only: the first still reads it.
  ASSERT_EQ(dos_->WriteAt(other, 1500 * 2045, block).count, 2045u);
  std::vector<uint8_t> got(2045);
  EXPECT_EQ(dos_->ReadAt(h, 1500 * 2045, got).count, 2045u);
  EXPECT_EQ(got, block);
  EXPECT_EQ(dos_->ReadAt(h, 1501 * 2045, got).count, 0u);  // past the end
  dos_->Close(other);
  dos_->Close(h);
}

TEST_F(PosixFiles, NamesAreFoundCaseInsensitivelyAndBlanksAreDropped) {
  std::filesystem::create_directory(dir_ + "Sub");
  std::ofstream(dir_ + "Sub/addrs.csv") << "x";
  int h = 0;
  ASSERT_EQ(dos_->Open("  " + dir_ + "SUB/ADDRS.CSV   ", OpenMode::kRead, h), 0);
  dos_->Close(h);
  // Creating under another case reuses the existing file rather than making a twin.
  ASSERT_EQ(dos_->Create(dir_ + "sub/ADDRS.csv", h), 0);
  dos_->Close(h);
  EXPECT_EQ(std::filesystem::file_size(dir_ + "Sub/addrs.csv"), 0u);
  // A new file keeps the name as given.
  ASSERT_EQ(dos_->Create(dir_ + "New.TXT", h), 0);
  dos_->Close(h);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "New.TXT"));
  EXPECT_EQ(dos_->Delete(dir_ + "NEW.txt"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "New.TXT"));
}

TEST_F(PosixFiles, ErrorsAreDosNumbers) {
  int h = 0;
  EXPECT_EQ(dos_->Open(dir_ + "MISSING.DAT", OpenMode::kReadWrite, h), dos_error::kFileNotFound);
  EXPECT_EQ(dos_->Open(dir_ + "NODIR/X.DAT", OpenMode::kReadWrite, h), dos_error::kFileNotFound);
  EXPECT_EQ(dos_->Delete(dir_ + "MISSING.DAT"), dos_error::kFileNotFound);
  EXPECT_EQ(dos_->Open("", OpenMode::kRead, h), dos_error::kFileNotFound);
  if (geteuid() != 0) {
    std::ofstream(dir_ + "ro") << "x";
    chmod((dir_ + "ro").c_str(), 0444);
    EXPECT_EQ(dos_->Open(dir_ + "ro", OpenMode::kReadWrite, h), dos_error::kAccessDenied);
  }
  std::vector<DirEntry> entries;
  EXPECT_EQ(dos_->List(dir_ + "nothing-here", entries), dos_error::kFileNotFound);
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PosixFiles, AReplacementTakesTheNameOnlyWhenReplacedAndNeverFollowsALink) {
  std::ofstream(dir_ + "victim") << "someone else's";
  ASSERT_EQ(symlink((dir_ + "victim").c_str(), (dir_ + "VELMDB.ASC").c_str()), 0);
  int h = 0;
  ASSERT_EQ(dos_->CreateReplacement(dir_ + "velmdb.asc", h), 0);  // found without regard to case
  const std::string text = "\"A\"\r\n";
  ASSERT_EQ(
      dos_->Write(h, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())).count,
      text.size());
  EXPECT_EQ(Slurp(dir_ + "victim"), "someone else's");
  ASSERT_EQ(dos_->Replace(h, DosFiles::Naming::kReplace), 0);
  EXPECT_EQ(Slurp(dir_ + "VELMDB.ASC"), text);
  EXPECT_FALSE(std::filesystem::is_symlink(dir_ + "VELMDB.ASC"));
  EXPECT_EQ(Slurp(dir_ + "victim"), "someone else's");

  // Closed without Replace: thrown away, the file there stays.
  ASSERT_EQ(dos_->CreateReplacement(dir_ + "VELMDB.ASC", h), 0);
  EXPECT_EQ(dos_->Close(h), 0);
  EXPECT_EQ(Slurp(dir_ + "VELMDB.ASC"), text);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 2);

  ASSERT_EQ(dos_->CreateReplacement(dir_ + "VELMDB.ASC", h), 0);
  EXPECT_EQ(dos_->Replace(h, DosFiles::Naming::kNewOnly), dos_error::kFileExists);
  EXPECT_EQ(Slurp(dir_ + "VELMDB.ASC"), text);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 2);
}

TEST_F(PosixFiles, AnOpenFileKnowsWhenItsNameNoLongerLeadsToIt) {
  int h = 0;
  ASSERT_EQ(dos_->Create(dir_ + "VELMDB.DAT", h), 0);
  EXPECT_TRUE(dos_->StillNamed(h));
  // Renamed away, and another file put under the name.
  ASSERT_EQ(rename((dir_ + "VELMDB.DAT").c_str(), (dir_ + "OLD.DAT").c_str()), 0);
  EXPECT_FALSE(dos_->StillNamed(h));
  std::ofstream(dir_ + "VELMDB.DAT") << "another program's";
  EXPECT_FALSE(dos_->StillNamed(h));
  // Deleted.
  int g = 0;
  ASSERT_EQ(dos_->Open(dir_ + "VELMDB.DAT", OpenMode::kReadWrite, g), 0);
  EXPECT_TRUE(dos_->StillNamed(g));
  ASSERT_EQ(unlink((dir_ + "VELMDB.DAT").c_str()), 0);
  EXPECT_FALSE(dos_->StillNamed(g));
  // A name that is a link to the file leads to it.
  ASSERT_EQ(symlink((dir_ + "OLD.DAT").c_str(), (dir_ + "LINK.DAT").c_str()), 0);
  int l = 0;
  ASSERT_EQ(dos_->Open(dir_ + "LINK.DAT", OpenMode::kReadWrite, l), 0);
  EXPECT_TRUE(dos_->StillNamed(l));
}

TEST_F(PosixFiles, AFailureKeepsTheHostsReason) {
  int h = 0;
  EXPECT_EQ(dos_->Open(dir_ + "MISSING.DAT", OpenMode::kReadWrite, h), dos_error::kFileNotFound);
  EXPECT_EQ(dos_->LastFailure(), std::strerror(ENOENT));
  ASSERT_EQ(dos_->CreateReplacement(dir_ + "OUT.ASC", h), 0);
  struct sigaction ignore {
  }, old_action{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old_action);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit none = old_limit;
  none.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &none);
  const uint8_t byte = 'x';
  const IoResult r = dos_->Write(h, std::span(&byte, 1));
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);
  EXPECT_EQ(r.error, 0);  // a full disk is a short write, as DOS reported it
  EXPECT_EQ(r.count, 0u);
  EXPECT_EQ(dos_->LastFailure(), std::strerror(EFBIG));
  dos_->Close(h);
}

TEST(MemoryFiles, FaultHookFailsOrShortensOperations) {
  MemoryDosFiles fs;
  int h = 0;
  ASSERT_EQ(fs.Create("VELMDB.DAT", h), 0);
  const uint8_t b[3] = {1, 2, 3};
  fs.fault = [](MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    return op == MemoryDosFiles::Op::kWrite ? MemoryDosFiles::kShortTransfer : 0;
  };
  EXPECT_EQ(fs.Write(h, b).count, 0u);
  EXPECT_EQ(fs.Write(h, b).error, 0);
  fs.fault = [](MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    return op == MemoryDosFiles::Op::kCommit ? 6 : 0;
  };
  EXPECT_EQ(fs.Commit(h), 6);
  fs.fault = nullptr;
  EXPECT_EQ(fs.Write(h, b).count, 3u);
  int h2 = 0;
  EXPECT_EQ(fs.Open(" velmdb.dat ", OpenMode::kRead, h2), 0);
  uint8_t got[3];
  EXPECT_EQ(fs.Read(h2, got).count, 3u);
  EXPECT_EQ(fs.Write(h2, b).error, dos_error::kAccessDenied);
}

}  // namespace
}  // namespace pc

namespace pc {
namespace {

TEST_F(PosixFiles, CreateNewNeverReplacesAFile) {
  std::ofstream(dir_ + "KEEP.DAT") << "precious";
  int h = 0;
  EXPECT_EQ(dos_->CreateNew(dir_ + "keep.dat", h), dos_error::kFileExists);
  EXPECT_EQ(dos_->CreateNew(dir_ + "KEEP.DAT", h), dos_error::kFileExists);
  EXPECT_EQ(std::filesystem::file_size(dir_ + "KEEP.DAT"), 8u);
  ASSERT_EQ(dos_->CreateNew(dir_ + "NEW.DAT", h), 0);
  EXPECT_EQ(dos_->Close(h), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "NEW.DAT"));
}

TEST_F(PosixFiles, OnlyRegularFilesOpenAndAFifoDoesNotBlock) {
  ASSERT_EQ(mkfifo((dir_ + "PIPE").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ + "DIR");
  std::ofstream(dir_ + "PLAIN") << "x";
  struct Case {
    std::string name;
    FileKind kind;
  } cases[] = {{dir_ + "PIPE", FileKind::kOther},
               {dir_ + "DIR", FileKind::kDirectory},
               {"/dev/zero", FileKind::kOther},
               {dir_ + "PLAIN", FileKind::kRegular},
               {dir_ + "MISSING", FileKind::kMissing}};
  for (const Case& c : cases) {
    EXPECT_EQ(dos_->KindOf(c.name), c.kind) << c.name;
    int h = 0;
    const uint16_t error = dos_->Open(c.name, OpenMode::kRead, h);  // returns at once for the FIFO
    if (c.kind == FileKind::kRegular) {
      EXPECT_EQ(error, 0);
      dos_->Close(h);
    } else {
      EXPECT_NE(error, 0) << c.name;
    }
  }
}

// Another program shortens the file while it is open: reads then come back
// short (the engine's error 100), never as a signal.
TEST_F(PosixFiles, AFileShortenedUnderAnOpenHandleReadsShort) {
  int h = 0;
  ASSERT_EQ(dos_->Create(dir_ + "SHRINK.DAT", h), 0);
  std::vector<uint8_t> block(4096, 7);
  for (uint64_t i = 0; i < 64; ++i) ASSERT_EQ(dos_->WriteAt(h, i * 4096, block).count, 4096u);
  std::vector<uint8_t> got(4096);
  ASSERT_EQ(dos_->ReadAt(h, 40 * 4096, got).count, 4096u);
  ASSERT_EQ(truncate((dir_ + "SHRINK.DAT").c_str(), 100), 0);
  const IoResult r = dos_->ReadAt(h, 40 * 4096, got);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.count, 0u);
  EXPECT_EQ(dos_->ReadAt(h, 0, got).count, 100u);
  dos_->Close(h);
}

}  // namespace
}  // namespace pc
