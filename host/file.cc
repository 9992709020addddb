#include "host/file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>

namespace host {
namespace {

// Writes at least this large are sent toward the disk at once.
constexpr std::size_t kEarlyWriteBytes = 128 * 1024;
// Pieces of one gathered write per call (within every system's IOV_MAX).
constexpr std::size_t kGatherPieces = 1024;

int AccessFlags(File::Access access) {
  switch (access) {
    case File::Access::kRead:
      return O_RDONLY;
    case File::Access::kWrite:
      return O_WRONLY;
    case File::Access::kReadWrite:
      break;
  }
  return O_RDWR;
}

}  // namespace

File::~File() { Close(); }

File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

int File::Open(const std::string& path, Access access) {
  Close();
  // Not blocking on a FIFO; a regular file does not care.
  const int fd = open(path.c_str(), AccessFlags(access) | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    close(fd);
    return error;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  return 0;
}

int File::Create(const std::string& path, Creation creation) {
  Close();
  const int how = creation == Creation::kNewOnly ? O_EXCL : O_TRUNC;
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | how | O_CLOEXEC, 0666);
  return fd_ < 0 ? errno : 0;
}

int File::Close() {
  if (fd_ < 0) return 0;
  return close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
}

Transfer File::ReadAt(uint64_t position, std::span<uint8_t> out) {
  if (fd_ < 0) return {EBADF, 0};
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n =
        pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(position + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return {errno, done};
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return {0, done};
}

Transfer File::WriteAt(uint64_t position, std::span<const uint8_t> in) {
  if (fd_ < 0) return {EBADF, 0};
  std::size_t done = 0;
  while (done < in.size()) {
    const ssize_t n =
        pwrite(fd_, in.data() + done, in.size() - done, static_cast<off_t>(position + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return {errno, done};
    }
    if (n == 0) return {ENOSPC, done};
    done += static_cast<std::size_t>(n);
  }
  StartWriteBack(position, done);
  return {0, done};
}

Transfer File::WriteAtGather(uint64_t position, std::span<const std::span<const uint8_t>> pieces) {
  if (fd_ < 0) return {EBADF, 0};
  Transfer total;
  while (!pieces.empty()) {
    std::array<iovec, kGatherPieces> iov;
    const std::size_t count = std::min(pieces.size(), iov.size());
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
      iov[i] = {const_cast<uint8_t*>(pieces[i].data()), pieces[i].size()};
      bytes += pieces[i].size();
    }
    const ssize_t n = pwritev(fd_, iov.data(), static_cast<int>(count),
                              static_cast<off_t>(position + total.count));
    if (n == static_cast<ssize_t>(bytes)) {
      total.count += bytes;
      pieces = pieces.subspan(count);
      continue;
    }
    // Cut short (a full disk, a signal) or failed: the rest piece by piece,
    // which says what became of it the way WriteAt does.
    std::size_t done = n > 0 ? static_cast<std::size_t>(n) : 0;
    total.count += done;
    while (!pieces.empty()) {
      const std::span<const uint8_t> rest =
          pieces.front().subspan(std::min(done, pieces.front().size()));
      done -= std::min(done, pieces.front().size());
      const Transfer r = WriteAt(position + total.count, rest);
      total.count += r.count;
      if (r.error != 0 || r.count != rest.size()) return {r.error, total.count};
      pieces = pieces.subspan(1);
    }
  }
  StartWriteBack(position, total.count);
  return total;
}

int File::Size(uint64_t& size) const {
  if (fd_ < 0) return EBADF;
  struct stat st {};
  if (fstat(fd_, &st) != 0) return errno;
  size = static_cast<uint64_t>(st.st_size);
  return 0;
}

int File::Sync() {
  if (fd_ < 0) return EBADF;
  return fsync(fd_) == 0 ? 0 : errno;
}

bool File::StillNamed(const std::string& path) const {
  struct stat open_file {
  }, named{};
  if (fd_ < 0 || fstat(fd_, &open_file) != 0) return true;
  if (open_file.st_nlink == 0) return false;  // deleted
  if (stat(path.c_str(), &named) != 0) return errno != ENOENT && errno != ENOTDIR;
  return named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino;
}

void File::StartWriteBack(uint64_t position, std::size_t bytes) {
#if defined(SYNC_FILE_RANGE_WRITE)
  if (bytes >= kEarlyWriteBytes)
    sync_file_range(fd_, static_cast<off_t>(position), static_cast<off_t>(bytes),
                    SYNC_FILE_RANGE_WRITE);
#else
  (void)position;
  (void)bytes;
#endif
}

}  // namespace host
