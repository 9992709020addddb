#include "host/data_base_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "formats/lock_file.h"

namespace host {
namespace {

formats::LockContent ReadContent(File& file) {
  char buf[64];
  const Transfer got = file.ReadAt(0, {reinterpret_cast<uint8_t*>(buf), sizeof buf});
  return formats::ParseLockContent({buf, got.count});
}

}  // namespace

DataBaseLock::Outcome DataBaseLock::Take(const std::string& path, Kind kind) {
  using Result = Outcome::Kind;
  file_.Close();
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, formats::LockFileMode);
  if (fd < 0 && kind == Kind::kShared && errno != ELOOP)
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {Result::kFailed, false, 0, errno};
  File file(fd);
  struct flock whole {};
  whole.l_type = kind == Kind::kShared ? F_RDLCK : F_WRLCK;
  whole.l_whence = SEEK_SET;  // l_len 0: the whole file, however long it grows
  const formats::LockContent before = ReadContent(file);
  if (fcntl(fd, F_OFD_SETLK, &whole) != 0) {
    const int error = errno;
    if (error == EAGAIN || error == EACCES) return {Result::kInUse, false, before.pid, 0};
    return {Result::kFailed, false, 0, error};
  }
  // Read again under the lock: the last writer may have closed meanwhile.
  const formats::LockContent held = ReadContent(file);
  file_ = std::move(file);
  return {Result::kTaken, held.open, 0, 0};
}

int DataBaseLock::MarkOpen() {
  return Rewrite(formats::LockOpenLine(static_cast<int64_t>(getpid())), true);
}

int DataBaseLock::MarkClosed() { return Rewrite(std::string(formats::LockClosedLine), false); }

// The new line over the old one, then the file cut to it: at no moment does
// the first line say something that is not so.
int DataBaseLock::Rewrite(const std::string& line, bool sync) {
  if (!file_.is_open()) return EBADF;
  const Transfer put =
      file_.WriteAt(0, {reinterpret_cast<const uint8_t*>(line.data()), line.size()});
  if (put.error != 0) return put.error;
  if (ftruncate(file_.fd(), static_cast<off_t>(line.size())) != 0) return errno;
  if (!sync) return 0;
  return fdatasync(file_.fd()) == 0 ? 0 : errno;
}

}  // namespace host
