#include "host/read_limited.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "host/scratch_dir.h"

namespace host {
namespace {

constexpr std::size_t kMB = 1 << 20;

void Put(const ScratchDir& dir, const std::string& name, const std::string& text) {
  dir.Write(name, {text.begin(), text.end()});
}

// A FIFO in `dir` with a writer on the other end that sends `bytes`, or
// without end when `bytes` is empty, until the reader goes away.
class FifoWriter {
 public:
  FifoWriter(const ScratchDir& dir, std::string bytes) : path_(dir / "fifo") {
    EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
    signal(SIGPIPE, SIG_IGN);
    writer_ = std::thread([this, bytes = std::move(bytes)] {
      const int fd = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) return;
      const std::string endless(64 * 1024, 'x');
      const std::string& piece = bytes.empty() ? endless : bytes;
      do {
        for (std::size_t done = 0; done < piece.size();) {
          const ssize_t n = write(fd, piece.data() + done, piece.size() - done);
          if (n <= 0) {
            close(fd);
            return;
          }
          done += static_cast<std::size_t>(n);
        }
      } while (bytes.empty());
      close(fd);
    });
  }
  ~FifoWriter() { writer_.join(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::thread writer_;
};

// Standard input of this process replaced by `fd` while it lives.
class StandardInputFrom {
 public:
  explicit StandardInputFrom(int fd) : saved_(dup(STDIN_FILENO)) {
    dup2(fd, STDIN_FILENO);
    close(fd);
  }
  ~StandardInputFrom() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

TEST(ReadLimited, ARegularFileUpToTheLimitIsReadWhole) {
  ScratchDir dir;
  struct Case {
    std::size_t size, limit;
    const char* problem;
  };
  for (const Case& c :
       {Case{0, 100, ""}, Case{100, 100, ""}, Case{101, 100, "larger than 100 bytes"},
        Case{64 * 1024 + 1, 64 * 1024, "larger than 64 KB"},
        Case{kMB + 1, kMB, "larger than 1 MB"}}) {
    const std::string text(c.size, 'k');
    Put(dir, "keys", text);
    const LimitedRead read = ReadLimited(dir / "keys", c.limit);
    EXPECT_EQ(read.problem, c.problem) << c.size;
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(read.bytes, read.ok() ? text : "") << c.size;
  }
}

TEST(ReadLimited, AFileOverTheLimitIsRefusedFromItsSizeWithoutBeingRead) {
  ScratchDir dir;
  // 64 GB that take no room: reading them would take minutes and the
  // memory of any machine.
  constexpr off_t kHuge = off_t{64} << 30;
  const std::string huge = dir / "huge";
  Put(dir, "huge", "");
  ASSERT_EQ(truncate(huge.c_str(), kHuge), 0);
  const LimitedRead read = ReadLimited(huge, static_cast<std::size_t>(kHuge - 1));
  EXPECT_EQ(read.problem, "larger than 68719476735 bytes");
  EXPECT_TRUE(read.bytes.empty());
}

TEST(ReadLimited, AFolderAndDevicesAreRefusedBeforeAnythingIsRead) {
  ScratchDir dir;
  EXPECT_EQ(ReadLimited(dir.path(), kMB).problem, "is a folder");
  for (const char* device : {"/dev/zero", "/dev/null", "/dev/urandom"}) {
    const LimitedRead read = ReadLimited(device, kMB);
    EXPECT_EQ(read.problem, "is not a regular file") << device;
    EXPECT_EQ(read.error, 0);
  }
}

TEST(ReadLimited, WhatCannotBeOpenedGivesTheSystemsReason) {
  ScratchDir dir;
  const LimitedRead missing = ReadLimited(dir / "none", kMB);
  EXPECT_EQ(missing.problem, "No such file or directory");
  EXPECT_EQ(missing.error, ENOENT);
  Put(dir, "file", "x");
  EXPECT_EQ(ReadLimited(dir / "file/below", kMB).error, ENOTDIR);
}

TEST(ReadLimited, AFifoIsReadToItsEnd) {
  ScratchDir dir;
  const std::string script(3 * 64 * 1024 + 7, 'k');  // more than one pipe's buffer
  FifoWriter fifo(dir, script);
  const LimitedRead read = ReadLimited(fifo.path(), script.size());
  EXPECT_TRUE(read.ok()) << read.problem;
  EXPECT_EQ(read.bytes, script);
}

TEST(ReadLimited, AnEndlessFifoIsCutOffOneByteAfterTheLimit) {
  ScratchDir dir;
  FifoWriter fifo(dir, "");
  const LimitedRead read = ReadLimited(fifo.path(), kMB);
  EXPECT_EQ(read.problem, "larger than 1 MB");
  EXPECT_EQ(read.error, 0);
  EXPECT_TRUE(read.bytes.empty());
}

TEST(ReadLimited, StandardInputIsReadOnlyWhereTheProgramTakesIt) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "BEGIN:VCARD", 11), 11);
  close(ends[1]);
  {
    StandardInputFrom pipe_input(ends[0]);
    EXPECT_EQ(ReadLimited(kStandardInput, 100, false).error, ENOENT);  // a file named "-"
    const LimitedRead read = ReadLimited(kStandardInput, 100, true);
    EXPECT_TRUE(read.ok()) << read.problem;
    EXPECT_EQ(read.bytes, "BEGIN:VCARD");
  }
  StandardInputFrom zero(open("/dev/zero", O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(ReadLimited(kStandardInput, 100, true).problem, "is not a regular file");
}

}  // namespace
}  // namespace host
