#include "reset/db_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "formats/lock_file.h"

namespace reset {

namespace {

std::string ReadSmallFile(int fd) {
  char buffer[64];
  const ssize_t got = pread(fd, buffer, sizeof buffer, 0);
  return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
}

}  // namespace

DbLock::~DbLock() {
  if (fd_ >= 0) close(fd_);
}

DbLock::Outcome DbLock::Take(const std::string& lock_path, Kind kind) {
  fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, formats::LockFileMode);
  if (fd_ < 0 && kind == Kind::kShared) fd_ = open(lock_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return Outcome::kNoLockFile;
  }
  struct flock lock {};
  lock.l_type = kind == Kind::kShared ? F_RDLCK : F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however long it grows
  if (fcntl(fd_, F_OFD_SETLK, &lock) == 0) return Outcome::kTaken;
  error_ = errno;
  const bool refused = error_ == EAGAIN || error_ == EACCES;
  if (refused) holder_ = formats::LockHolderPid(ReadSmallFile(fd_));
  close(fd_);
  fd_ = -1;
  return refused ? Outcome::kInUse : Outcome::kNoLockFile;
}

bool DbLock::MarkOpen() { return Replace(formats::LockOpenLine(getpid())); }

bool DbLock::MarkClosed() { return Replace(formats::LockClosedLine); }

bool DbLock::Replace(std::string_view line) {
  if (fd_ < 0 || ftruncate(fd_, 0) != 0) return false;
  return pwrite(fd_, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size());
}

}  // namespace reset
