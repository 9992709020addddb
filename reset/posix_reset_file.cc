#include "reset/posix_reset_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "reset/dos_error.h"

namespace reset {

namespace {

constexpr int ShortRead = 100;
constexpr int ShortWrite = 101;
constexpr int FileNotOpen = 103;

}  // namespace

PosixResetFile::~PosixResetFile() { Close(); }

int PosixResetFile::Open(const std::string& path, bool writable) {
  Close();
  fd_ = open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  return fd_ < 0 ? DosErrorFromErrno(errno) : 0;
}

int PosixResetFile::Close() {
  if (fd_ < 0) return 0;
  const int result = close(fd_);
  fd_ = -1;
  return result != 0 ? DosErrorFromErrno(errno) : 0;
}

int PosixResetFile::Length(int64_t& bytes) {
  if (fd_ < 0) return FileNotOpen;
  struct stat info;
  if (fstat(fd_, &info) != 0) return DosErrorFromErrno(errno);
  bytes = info.st_size;
  return 0;
}

int PosixResetFile::ReadAt(int64_t offset, std::span<uint8_t> buffer) {
  if (fd_ < 0) return FileNotOpen;
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got =
        pread(fd_, buffer.data() + done, buffer.size() - done, offset + static_cast<int64_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return DosErrorFromErrno(errno);
    if (got == 0) return ShortRead;
    done += static_cast<size_t>(got);
  }
  return 0;
}

int PosixResetFile::WriteAt(int64_t offset, std::span<const uint8_t> buffer) {
  if (fd_ < 0) return FileNotOpen;
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t put = pwrite(fd_, buffer.data() + done, buffer.size() - done,
                               offset + static_cast<int64_t>(done));
    if (put < 0 && errno == EINTR) continue;
    // DOS wrote what fitted and reported fewer bytes on a full disk: the short write error.
    if (put < 0 && (errno == ENOSPC || errno == EFBIG)) return ShortWrite;
    if (put < 0) return DosErrorFromErrno(errno);
    if (put == 0) return ShortWrite;
    done += static_cast<size_t>(put);
  }
  return 0;
}

}  // namespace reset
