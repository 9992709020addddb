#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <map>
#include <string>

#include "platform/dos_files.h"

namespace platform {
namespace {

uint16_t DosError(int err) {
  switch (err) {
    case ENOENT: return dos_error::kFileNotFound;
    case ENOTDIR: return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE: return dos_error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS: return dos_error::kAccessDenied;
    case EBADF: return dos_error::kInvalidHandle;
    case ENOMEM: return dos_error::kNotEnoughMemory;
    default: return dos_error::kAccessDenied;
  }
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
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
          if (SameIgnoringCase(e->d_name, part)) {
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

class PosixDosFiles final : public DosFiles {
 public:
  ~PosixDosFiles() override {
    for (auto& [h, fd] : fds_) close(fd);
  }

  uint16_t Create(std::string_view name, int& handle) override {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kPathNotFound;
    return Adopt(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), handle);
  }

  uint16_t Open(std::string_view name, OpenMode mode, int& handle) override {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kFileNotFound;
    const int flags = mode == OpenMode::kRead ? O_RDONLY : mode == OpenMode::kWrite ? O_WRONLY
                                                                                     : O_RDWR;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return dos_error::kAccessDenied;
    return Adopt(open(path.c_str(), flags | O_CLOEXEC), handle);
  }

  uint16_t Close(int handle) override {
    auto it = fds_.find(handle);
    if (it == fds_.end()) return dos_error::kInvalidHandle;
    const int fd = it->second;
    fds_.erase(it);
    positions_.erase(handle);
    return close(fd) == 0 ? 0 : DosError(errno);
  }

  IoResult Read(int handle, std::span<uint8_t> out) override {
    IoResult r = ReadAt(handle, positions_[handle], out);
    positions_[handle] += r.count;
    return r;
  }

  IoResult Write(int handle, std::span<const uint8_t> in) override {
    IoResult r = WriteAt(handle, positions_[handle], in);
    positions_[handle] += r.count;
    return r;
  }

  uint16_t Seek(int handle, uint64_t position) override {
    if (!fds_.count(handle)) return dos_error::kInvalidHandle;
    positions_[handle] = position;
    return 0;
  }

  IoResult ReadAt(int handle, uint64_t position, std::span<uint8_t> out) override {
    auto it = fds_.find(handle);
    if (it == fds_.end()) return {dos_error::kInvalidHandle, 0};
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = pread(it->second, out.data() + done, out.size() - done,
                              static_cast<off_t>(position + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return {DosError(errno), done};
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return {0, done};
  }

  IoResult WriteAt(int handle, uint64_t position, std::span<const uint8_t> in) override {
    auto it = fds_.find(handle);
    if (it == fds_.end()) return {dos_error::kInvalidHandle, 0};
    std::size_t done = 0;
    while (done < in.size()) {
      const ssize_t n = pwrite(it->second, in.data() + done, in.size() - done,
                               static_cast<off_t>(position + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        // A full disk is a short write without an error, as DOS reported it.
        if (errno == ENOSPC || errno == EFBIG) return {0, done};
        return {DosError(errno), done};
      }
      done += static_cast<std::size_t>(n);
    }
    return {0, done};
  }

  uint16_t Size(int handle, uint64_t& size) override {
    auto it = fds_.find(handle);
    if (it == fds_.end()) return dos_error::kInvalidHandle;
    struct stat st {};
    if (fstat(it->second, &st) != 0) return DosError(errno);
    size = static_cast<uint64_t>(st.st_size);
    return 0;
  }

  uint16_t Commit(int handle) override {
    auto it = fds_.find(handle);
    if (it == fds_.end()) return dos_error::kInvalidHandle;
    return fsync(it->second) == 0 ? 0 : DosError(errno);
  }

  uint16_t Delete(std::string_view name) override {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kFileNotFound;
    return unlink(path.c_str()) == 0 ? 0 : DosError(errno);
  }

  uint16_t List(std::string_view directory, std::vector<DirEntry>& entries) override {
    entries.clear();
    std::string dir = Resolve(directory);
    if (dir.empty()) dir = ".";
    DIR* d = opendir(dir.c_str());
    if (!d) return DosError(errno);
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

  std::string CurrentDirectory() override {
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) return "./";
    std::string s = buf;
    if (s.back() != '/') s += '/';
    return s;
  }

 private:
  uint16_t Adopt(int fd, int& handle) {
    if (fd < 0) return DosError(errno);
    handle = next_handle_++;
    fds_[handle] = fd;
    positions_[handle] = 0;
    return 0;
  }

  std::map<int, int> fds_;
  std::map<int, uint64_t> positions_;
  int next_handle_ = 5;
};

}  // namespace

std::unique_ptr<DosFiles> MakePosixDosFiles() { return std::make_unique<PosixDosFiles>(); }

}  // namespace platform
