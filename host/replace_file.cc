#include "host/replace_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <utility>

#include "host/folders.h"
#include "host/read_limited.h"

namespace host {
namespace {

constexpr int kNameTries = 100;

// ".NAME.XXXXXX" beside `target`: hidden, so a listing of the folder does not
// show a half-written file, and named after its target, so one left behind by
// a kill -9 says whose it was.
std::string TemporaryName(const std::string& target, uint64_t salt) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string suffix(6, '0');
  for (char& c : suffix) {
    c = kDigits[salt % 36];
    salt /= 36;
  }
  return folder + "." + name + "." + suffix;
}

uint64_t Salt() {
  static std::atomic<uint64_t> counter{0};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t x = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(getpid()) << 32) ^
               (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  // A mix, so that names made in one nanosecond still differ in every place.
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  return x;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
#if defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A file system without the flag: a hard link is made only where the name
  // is free, and then the temporary name goes.
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  unlink(from.c_str());
  return 0;
}

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : file_(std::move(other.file_)),
      written_(other.written_),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)) {}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
  if (this != &other) {
    Abandon();
    file_ = std::move(other.file_);
    written_ = other.written_;
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
  }
  return *this;
}

int FileReplacement::Begin(std::string target) {
  Abandon();
  if (target.empty() || target.back() == '/') return EISDIR;
  for (int tries = 0; tries < kNameTries; ++tries) {
    std::string name = TemporaryName(target, Salt());
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file_ = File(fd);
      written_ = 0;
      target_ = std::move(target);
      temporary_ = std::move(name);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int FileReplacement::Write(std::string_view bytes) {
  const Transfer t =
      file_.WriteAt(written_, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  written_ += t.count;
  return t.error;
}

int FileReplacement::Commit(Naming naming) {
  if (!file_.is_open()) return EBADF;
  int error = file_.Sync();
  // A network file system may report a failed write only at the close.
  if (const int closed = file_.Close(); error == 0) error = closed;
  if (error == 0) {
    if (naming == Naming::kReplace)
      error = rename(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno;
    else
      error = RenameNoReplace(temporary_, target_);
  }
  if (error != 0) {
    unlink(temporary_.c_str());
    temporary_.clear();
    return error;
  }
  // The new name on the disk too: a crash after the rename must not bring
  // back the old file.
  SyncFolderOf(target_);
  temporary_.clear();
  return 0;
}

void FileReplacement::Abandon() {
  file_.Close();
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

int ReplaceFileWith(const std::string& target, std::string_view bytes,
                    FileReplacement::Naming naming) {
  FileReplacement file;
  if (const int error = file.Begin(target)) return error;
  if (const int error = file.Write(bytes)) return error;
  return file.Commit(naming);
}

int ReplaceFileIfChanged(const std::string& target, std::string_view bytes, bool* written) {
  // One byte more than the new content tells a longer file from an equal one.
  const LimitedRead old = ReadLimited(target, bytes.size() + 1);
  const bool changed = !(old.ok() && old.bytes == bytes);
  if (written) *written = changed;
  return changed ? ReplaceFileWith(target, bytes) : 0;
}

}  // namespace host
