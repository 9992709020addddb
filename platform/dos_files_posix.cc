#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/dos_files.h"

namespace platform {
namespace {

// Writes at least this large are sent toward the disk at once.
constexpr std::size_t kEarlyWriteBytes = 128 * 1024;
// Pieces of one gathered write per call (within every system's IOV_MAX).
constexpr std::size_t kGatherPieces = 1024;

uint16_t DosError(int err) {
  switch (err) {
    case ENOENT:
      return dos_error::kFileNotFound;
    case ENOTDIR:
      return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return dos_error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
      return dos_error::kAccessDenied;
    case EBADF:
      return dos_error::kInvalidHandle;
    case ENOMEM:
      return dos_error::kNotEnoughMemory;
    default:
      return dos_error::kAccessDenied;
  }
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// The existing path that matches `name` case-insensitively, component by
// component; components that match nothing are kept as given.
std::string Resolve(std::string_view raw) {
  const std::string name(TrimName(raw));
  if (name.empty() || Exists(name)) return name;
  std::string resolved = name[0] == '/' ? "/" : "";
  std::size_t pos = name[0] == '/' ? 1 : 0;
  while (pos <= name.size()) {
    std::size_t slash = name.find('/', pos);
    if (slash == std::string::npos) slash = name.size();
    std::string part = name.substr(pos, slash - pos);
    if (!part.empty() && part != "." && part != ".." && !Exists(resolved + part)) {
      if (DIR* d = opendir(resolved.empty() ? "." : resolved.c_str())) {
        while (dirent* e = readdir(d)) {
          if (SameNameToDos(e->d_name, part)) {
            part = e->d_name;
            break;
          }
        }
        closedir(d);
      }
    }
    resolved += part;
    if (slash < name.size()) resolved += '/';
    pos = slash + 1;
  }
  return resolved;
}

// Reads go through pread. A shared mapping saved a system call per read, but
// a file shortened under the program (another program writing it, a backup
// copied back) turns a read of the mapping into SIGBUS, and checking the size
// first costs the system call the mapping saved; pread instead returns what
// is there, and the engine reports a short read as error 100.
class PosixDosFiles final : public DosFiles {
 public:
  ~PosixDosFiles() override {
    for (auto& [h, f] : files_) Release(f);
    if (lock_fd_ >= 0) close(lock_fd_);
  }

  uint16_t Create(std::string_view name, int& handle) override {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kPathNotFound;
    return Adopt(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), path, handle);
  }

  uint16_t CreateNew(std::string_view name, int& handle) override {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kPathNotFound;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) return Failed(EEXIST, dos_error::kFileExists);
    return Adopt(fd, path, handle);
  }

  uint16_t CreateReplacement(std::string_view name, int& handle) override {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kPathNotFound;
    auto replacement = std::make_unique<host::FileReplacement>();
    if (const int err = replacement->Begin(path)) return Failed(err);
    const int fd = replacement->fd();
    const uint16_t error = Adopt(fd, replacement->temporary(), handle);
    if (error == 0) files_[handle].replacement = std::move(replacement);
    return error;
  }

  uint16_t Replace(int handle, Naming naming) override {
    auto it = files_.find(handle);
    if (it == files_.end() || !it->second.replacement) return dos_error::kInvalidHandle;
    const std::unique_ptr<host::FileReplacement> replacement = std::move(it->second.replacement);
    files_.erase(it);
    const int err = replacement->Commit(naming);
    if (err == EEXIST && naming == Naming::kNewOnly) return Failed(err, dos_error::kFileExists);
    return err == 0 ? 0 : Failed(err);
  }

  FileKind KindOf(std::string_view name) override {
    const std::string path = Resolve(name);
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0)
      return errno == EACCES ? FileKind::kNoAccess : FileKind::kMissing;
    if (S_ISREG(st.st_mode)) return FileKind::kRegular;
    return S_ISDIR(st.st_mode) ? FileKind::kDirectory : FileKind::kOther;
  }

  uint16_t Open(std::string_view name, OpenMode mode, int& handle) override {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kFileNotFound;
    const int flags = mode == OpenMode::kRead    ? O_RDONLY
                      : mode == OpenMode::kWrite ? O_WRONLY
                                                 : O_RDWR;
    // Not blocking on a FIFO; a regular file does not care. Anything but a
    // regular file is refused, as DOS refused devices it could not seek.
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Failed(errno);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return dos_error::kAccessDenied;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return Adopt(fd, path, handle);
  }

  uint16_t Close(int handle) override {
    auto it = files_.find(handle);
    if (it == files_.end()) return dos_error::kInvalidHandle;
    OpenFile f = std::move(it->second);
    files_.erase(it);
    // A replacement never given its name goes, with its descriptor.
    if (f.replacement) return f.replacement->Abandon(), 0;
    return close(f.fd) == 0 ? 0 : Failed(errno);
  }

  IoResult Read(int handle, std::span<uint8_t> out) override {
    OpenFile* f = Find(handle);
    if (!f) return {dos_error::kInvalidHandle, 0};
    IoResult r = ReadAt(handle, f->position, out);
    f->position += r.count;
    return r;
  }

  IoResult Write(int handle, std::span<const uint8_t> in) override {
    OpenFile* f = Find(handle);
    if (!f) return {dos_error::kInvalidHandle, 0};
    IoResult r = WriteAt(handle, f->position, in);
    f->position += r.count;
    return r;
  }

  IoResult WriteAtGather(int handle, uint64_t position,
                         std::span<const std::span<const uint8_t>> pieces) override {
    OpenFile* f = Find(handle);
    if (!f) return {dos_error::kInvalidHandle, 0};
    IoResult total;
    while (!pieces.empty()) {
      std::array<iovec, kGatherPieces> iov;
      const std::size_t count = std::min(pieces.size(), iov.size());
      std::size_t bytes = 0;
      for (std::size_t i = 0; i < count; ++i) {
        iov[i] = {const_cast<uint8_t*>(pieces[i].data()), pieces[i].size()};
        bytes += pieces[i].size();
      }
      const ssize_t n = pwritev(f->fd, iov.data(), static_cast<int>(count),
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
        const IoResult r = WriteAt(handle, position + total.count, rest);
        total.count += r.count;
        if (r.error != 0 || r.count != rest.size()) return {r.error, total.count};
        pieces = pieces.subspan(1);
      }
    }
    StartWriteBack(*f, position, total.count);
    return total;
  }

  uint16_t Seek(int handle, uint64_t position) override {
    OpenFile* f = Find(handle);
    if (!f) return dos_error::kInvalidHandle;
    f->position = position;
    return 0;
  }

  IoResult ReadAt(int handle, uint64_t position, std::span<uint8_t> out) override {
    OpenFile* f = Find(handle);
    if (!f) return {dos_error::kInvalidHandle, 0};
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n =
          pread(f->fd, out.data() + done, out.size() - done, static_cast<off_t>(position + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return {Failed(errno), done};
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return {0, done};
  }

  IoResult WriteAt(int handle, uint64_t position, std::span<const uint8_t> in) override {
    OpenFile* f = Find(handle);
    if (!f) return {dos_error::kInvalidHandle, 0};
    std::size_t done = 0;
    while (done < in.size()) {
      const ssize_t n =
          pwrite(f->fd, in.data() + done, in.size() - done, static_cast<off_t>(position + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        // A full disk is a short write without an error, as DOS reported it.
        if (errno == ENOSPC || errno == EFBIG) return {Failed(errno, 0), done};
        return {Failed(errno), done};
      }
      done += static_cast<std::size_t>(n);
    }
    StartWriteBack(*f, position, done);
    return {0, done};
  }

  uint16_t Size(int handle, uint64_t& size) override {
    OpenFile* f = Find(handle);
    if (!f) return dos_error::kInvalidHandle;
    struct stat st {};
    if (fstat(f->fd, &st) != 0) return Failed(errno);
    size = static_cast<uint64_t>(st.st_size);
    return 0;
  }

  uint16_t Commit(int handle) override {
    OpenFile* f = Find(handle);
    if (!f) return dos_error::kInvalidHandle;
    return fsync(f->fd) == 0 ? 0 : Failed(errno);
  }

  // The device and inode of the open file against those the path names now,
  // as a data base library tells a file moved under it.
  bool StillNamed(int handle) override {
    const OpenFile* f = Find(handle);
    if (!f) return true;
    struct stat open_file {
    }, named{};
    if (fstat(f->fd, &open_file) != 0) return true;
    if (open_file.st_nlink == 0) return false;  // deleted
    if (stat(f->path.c_str(), &named) != 0) return errno != ENOENT && errno != ENOTDIR;
    return named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino;
  }

  std::string LastFailure() const override {
    return last_errno_ == 0 ? std::string() : std::string(std::strerror(last_errno_));
  }

  uint16_t Delete(std::string_view name) override {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kFileNotFound;
    return unlink(path.c_str()) == 0 ? 0 : Failed(errno);
  }

  uint16_t List(std::string_view directory, std::vector<DirEntry>& entries) override {
    entries.clear();
    std::string dir = Resolve(directory);
    if (dir.empty()) dir = ".";
    DIR* d = opendir(dir.c_str());
    if (!d) return Failed(errno);
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      struct stat st {};
      const bool is_dir = stat((dir + "/" + n).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      entries.push_back({n, is_dir});
    }
    closedir(d);
    return 0;
  }

  LockOutcome LockDataBase(std::string_view name) override {
    using Kind = LockOutcome::Kind;
    const std::string path = Resolve(name);
    if (path.empty()) return {Kind::kFailed, false, 0, dos_error::kPathNotFound, {}};
    const auto failed = [this](int err) {
      return LockOutcome{Kind::kFailed, false, 0, Failed(err), std::strerror(err)};
    };
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return failed(errno);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const LockContent before = ParseLockContent(ReadSmall(fd));
    if (fcntl(fd, F_OFD_SETLK, &whole) != 0) {
      const int err = errno;
      close(fd);
      if (err == EAGAIN || err == EACCES) return {Kind::kInUse, false, before.pid, 0, {}};
      return failed(err);
    }
    // Read again under the lock: the last writer may have closed meanwhile.
    const LockContent held = ParseLockContent(ReadSmall(fd));
    if (const int err = Rewrite(fd, OpenLine(static_cast<int>(getpid())))) {
      close(fd);
      return failed(err);
    }
    if (lock_fd_ >= 0) close(lock_fd_);
    lock_fd_ = fd;
    return {Kind::kTaken, held.open, 0, 0, {}};
  }

  uint16_t MarkDataBaseClosed() override {
    if (lock_fd_ < 0) return dos_error::kInvalidHandle;
    // Not forced to the disk: the data base was committed before, and a
    // "closed" lost in a power cut only brings the repair question.
    const int err = Rewrite(lock_fd_, std::string(kClosedLine), false);
    return err == 0 ? 0 : Failed(err);
  }

  std::string CurrentDirectory() override {
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) return "./";
    std::string s = buf;
    if (s.back() != '/') s += '/';
    return s;
  }

 private:
  struct OpenFile {
    int fd = -1;
    uint64_t position = 0;
    std::string path;  // as opened
    // A file made to replace another: it owns the descriptor.
    std::unique_ptr<host::FileReplacement> replacement;
  };

  // The DOS error for errno `err` (or `dos`, when given), the host's reason
  // kept for LastFailure.
  uint16_t Failed(int err) { return Failed(err, DosError(err)); }
  uint16_t Failed(int err, uint16_t dos) {
    last_errno_ = err;
    return dos;
  }

  OpenFile* Find(int handle) {
    auto it = files_.find(handle);
    return it == files_.end() ? nullptr : &it->second;
  }

  static std::string ReadSmall(int fd) {
    char buf[64];
    const ssize_t n = pread(fd, buf, sizeof buf, 0);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  }

  // The new first line over the old one, then the file cut to it: at no
  // moment does the first line say something that is not so.
  // With `sync`, the line is on the disk when this returns: "open" must be
  // before the data base is first written. 0 or the errno.
  static int Rewrite(int fd, const std::string& line, bool sync = true) {
    const ssize_t n = pwrite(fd, line.data(), line.size(), 0);
    if (n < 0) return errno;
    if (n != static_cast<ssize_t>(line.size())) return ENOSPC;
    if (ftruncate(fd, static_cast<off_t>(line.size())) != 0) return errno;
    if (!sync) return 0;
    return fdatasync(fd) == 0 ? 0 : errno;
  }

  static void Release(OpenFile& f) {
    if (f.replacement)
      f.replacement->Abandon();
    else
      close(f.fd);
  }

  // A large write (an import's gathered records, pages written back
  // together, a text file's chunk) starts on its way to the disk now, while
  // the program goes on: the commit at the close then has little left to
  // wait for.
  static void StartWriteBack(const OpenFile& f, uint64_t position, std::size_t bytes) {
#if defined(SYNC_FILE_RANGE_WRITE)
    if (bytes >= kEarlyWriteBytes)
      sync_file_range(f.fd, static_cast<off_t>(position), static_cast<off_t>(bytes),
                      SYNC_FILE_RANGE_WRITE);
#else
    (void)f;
    (void)position;
    (void)bytes;
#endif
  }

  uint16_t Adopt(int fd, const std::string& path, int& handle) {
    if (fd < 0) return Failed(errno);
    OpenFile f;
    f.fd = fd;
    f.path = path;
    handle = next_handle_++;
    files_.emplace(handle, std::move(f));
    return 0;
  }

  std::unordered_map<int, OpenFile> files_;
  int next_handle_ = 5;
  int lock_fd_ = -1;  // the held data-base lock, kept until the process ends
  int last_errno_ = 0;
};

}  // namespace

std::unique_ptr<DosFiles> MakePosixDosFiles() { return std::make_unique<PosixDosFiles>(); }

}  // namespace platform
