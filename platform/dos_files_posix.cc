#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <climits>
#include <unordered_map>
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

// Reads are served from a shared mapping of the file where one covers them:
// on Linux it shows the same page cache that pwrite fills, so a read after a
// write sees the write, and it saves a system call and a page-cache lookup per
// read, which is most of the cost of the engine's page and record reads. The
// mapping reserves room beyond the end so a growing file is not remapped at
// every write; only bytes below the size this handle knows of are read from
// it, and anything else goes through pread. Like every DOS program's files,
// these must not be shortened by another program while they are open.
class PosixDosFiles final : public DosFiles {
 public:
  ~PosixDosFiles() override {
    for (auto& [h, f] : files_) Release(f);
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
    return Adopt(open(path.c_str(), flags | O_CLOEXEC), handle, flags != O_WRONLY);
  }

  uint16_t Close(int handle) override {
    auto it = files_.find(handle);
    if (it == files_.end()) return dos_error::kInvalidHandle;
    OpenFile f = it->second;
    files_.erase(it);
    if (f.map) munmap(f.map, f.map_len);
    return close(f.fd) == 0 ? 0 : DosError(errno);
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

  uint16_t Seek(int handle, uint64_t position) override {
    OpenFile* f = Find(handle);
    if (!f) return dos_error::kInvalidHandle;
    f->position = position;
    return 0;
  }

  IoResult ReadAt(int handle, uint64_t position, std::span<uint8_t> out) override {
    OpenFile* f = Find(handle);
    if (!f) return {dos_error::kInvalidHandle, 0};
    if (f->mappable && position + out.size() <= f->size) {
      if (position + out.size() > f->map_len) Remap(*f);
      if (f->map && position + out.size() <= f->map_len) {
        std::memcpy(out.data(), f->map + position, out.size());
        return {0, out.size()};
      }
    }
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = pread(f->fd, out.data() + done, out.size() - done,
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
    OpenFile* f = Find(handle);
    if (!f) return {dos_error::kInvalidHandle, 0};
    std::size_t done = 0;
    while (done < in.size()) {
      const ssize_t n = pwrite(f->fd, in.data() + done, in.size() - done,
                               static_cast<off_t>(position + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        f->size = std::max(f->size, position + done);
        // A full disk is a short write without an error, as DOS reported it.
        if (errno == ENOSPC || errno == EFBIG) return {0, done};
        return {DosError(errno), done};
      }
      done += static_cast<std::size_t>(n);
    }
    f->size = std::max(f->size, position + done);
    return {0, done};
  }

  uint16_t Size(int handle, uint64_t& size) override {
    OpenFile* f = Find(handle);
    if (!f) return dos_error::kInvalidHandle;
    struct stat st {};
    if (fstat(f->fd, &st) != 0) return DosError(errno);
    size = static_cast<uint64_t>(st.st_size);
    f->size = size;
    return 0;
  }

  uint16_t Commit(int handle) override {
    OpenFile* f = Find(handle);
    if (!f) return dos_error::kInvalidHandle;
    return fsync(f->fd) == 0 ? 0 : DosError(errno);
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
  struct OpenFile {
    int fd = -1;
    uint64_t position = 0;
    uint64_t size = 0;  // the file's length as this handle knows it
    bool mappable = false;
    uint8_t* map = nullptr;
    std::size_t map_len = 0;
  };

  static constexpr uint64_t kMinimumMap = 1 << 20;
  static constexpr uint64_t kMaximumMap = uint64_t{1} << 40;

  OpenFile* Find(int handle) {
    auto it = files_.find(handle);
    return it == files_.end() ? nullptr : &it->second;
  }

  // Maps the file afresh with room to grow to twice its size; on failure
  // reads simply go through pread.
  static void Remap(OpenFile& f) {
    if (f.map) munmap(f.map, f.map_len);
    f.map = nullptr;
    f.map_len = 0;
    const uint64_t len = std::min(std::max(kMinimumMap, 2 * f.size), kMaximumMap);
    void* p = mmap(nullptr, len, PROT_READ, MAP_SHARED, f.fd, 0);
    if (p == MAP_FAILED) {
      f.mappable = false;
      return;
    }
    f.map = static_cast<uint8_t*>(p);
    f.map_len = len;
  }

  static void Release(OpenFile& f) {
    if (f.map) munmap(f.map, f.map_len);
    close(f.fd);
  }

  uint16_t Adopt(int fd, int& handle, bool readable = true) {
    if (fd < 0) return DosError(errno);
    OpenFile f;
    f.fd = fd;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      f.size = static_cast<uint64_t>(st.st_size);
      f.mappable = readable;
    }
    handle = next_handle_++;
    files_.emplace(handle, f);
    return 0;
  }

  std::unordered_map<int, OpenFile> files_;
  int next_handle_ = 5;
};

}  // namespace

std::unique_ptr<DosFiles> MakePosixDosFiles() { return std::make_unique<PosixDosFiles>(); }

}  // namespace platform
