// The DOS file service on the real file system: handles and positions over
// the host's files, names found without regard to case, errors as DOS
// numbers with the host's reason kept for messages.
//
// Reads go through pread. A shared mapping would save a call per read, but a
// file shortened under the program (another program writing it, a backup
// copied back) turns a read of the mapping into SIGBUS; pread returns what
// is there, and the engine reports a short read as error 100.
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "host/caseless_path.h"
#include "host/data_base_lock.h"
#include "host/dos_error.h"
#include "host/file.h"
#include "host/folders.h"
#include "host/replace_file.h"
#include "pc/dos_files.h"

namespace pc {
namespace {

class PosixDosFiles final : public DosFiles {
 public:
  uint16_t Create(std::string_view name, int& handle) override {
    return CreateFile(name, host::File::Creation::kReplace, handle);
  }

  uint16_t CreateNew(std::string_view name, int& handle) override {
    return CreateFile(name, host::File::Creation::kNewOnly, handle);
  }

  uint16_t CreateReplacement(std::string_view name, int& handle) override {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kPathNotFound;
    auto replacement = std::make_unique<host::FileReplacement>();
    if (const int err = replacement->Begin(path)) return Failed(err);
    OpenFile f;
    f.path = replacement->temporary();
    f.replacement = std::move(replacement);
    return Adopt(std::move(f), handle);
  }

  uint16_t Replace(int handle, Naming naming) override {
    auto it = files_.find(handle);
    if (it == files_.end() || !it->second.replacement) return dos_error::kInvalidHandle;
    const std::unique_ptr<host::FileReplacement> replacement = std::move(it->second.replacement);
    files_.erase(it);
    return Failed(replacement->Commit(naming));
  }

  FileKind KindOf(std::string_view name) override {
    switch (host::KindOfPath(Resolve(name))) {
      case host::PathKind::kMissing:
        return FileKind::kMissing;
      case host::PathKind::kRegular:
        return FileKind::kRegular;
      case host::PathKind::kDirectory:
        return FileKind::kDirectory;
      case host::PathKind::kNoAccess:
        return FileKind::kNoAccess;
      case host::PathKind::kOther:
        break;
    }
    return FileKind::kOther;
  }

  // Plain files only: a directory, FIFO or device is refused (error 5), as
  // DOS refused devices it could not seek, without waiting on a FIFO.
  uint16_t Open(std::string_view name, OpenMode mode, int& handle) override {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kFileNotFound;
    OpenFile f;
    f.path = path;
    if (const int err = f.file.Open(path, Access(mode))) return Failed(err);
    return Adopt(std::move(f), handle);
  }

  uint16_t Close(int handle) override {
    auto it = files_.find(handle);
    if (it == files_.end()) return dos_error::kInvalidHandle;
    OpenFile f = std::move(it->second);
    files_.erase(it);
    // A replacement never given its name goes with its file.
    if (f.replacement) return f.replacement->Abandon(), 0;
    return Failed(f.file.Close());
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
    return Done(f->Use().ReadAt(position, out));
  }

  IoResult WriteAt(int handle, uint64_t position, std::span<const uint8_t> in) override {
    OpenFile* f = Find(handle);
    if (!f) return {dos_error::kInvalidHandle, 0};
    return Done(f->Use().WriteAt(position, in));
  }

  IoResult WriteAtGather(int handle, uint64_t position,
                         std::span<const std::span<const uint8_t>> pieces) override {
    OpenFile* f = Find(handle);
    if (!f) return {dos_error::kInvalidHandle, 0};
    return Done(f->Use().WriteAtGather(position, pieces));
  }

  uint16_t Size(int handle, uint64_t& size) override {
    OpenFile* f = Find(handle);
    if (!f) return dos_error::kInvalidHandle;
    return Failed(f->Use().Size(size));
  }

  uint16_t Commit(int handle) override {
    OpenFile* f = Find(handle);
    if (!f) return dos_error::kInvalidHandle;
    return Failed(f->Use().Sync());
  }

  bool StillNamed(int handle) override {
    const OpenFile* f = Find(handle);
    return !f || f->file.StillNamed(f->path);
  }

  std::string LastFailure() const override {
    return last_errno_ == 0 ? std::string() : std::string(std::strerror(last_errno_));
  }

  uint16_t Delete(std::string_view name) override {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kFileNotFound;
    return Failed(host::RemoveFile(path));
  }

  uint16_t List(std::string_view directory, std::vector<DirEntry>& entries) override {
    entries.clear();
    std::vector<host::FolderEntry> listed;
    if (const int err = host::ListFolder(Resolve(directory), listed)) return Failed(err);
    for (host::FolderEntry& e : listed) entries.push_back({std::move(e.name), e.is_directory});
    return 0;
  }

  LockOutcome LockDataBase(std::string_view name) override {
    using Kind = LockOutcome::Kind;
    const std::string path = Resolve(name);
    if (path.empty()) return {Kind::kFailed, false, 0, dos_error::kPathNotFound, {}};
    const auto failed = [this](int err) {
      return LockOutcome{Kind::kFailed, false, 0, Failed(err), std::strerror(err)};
    };
    host::DataBaseLock lock;
    const host::DataBaseLock::Outcome taken = lock.Take(path, host::DataBaseLock::Kind::kExclusive);
    switch (taken.kind) {
      case host::DataBaseLock::Outcome::Kind::kInUse:
        return {Kind::kInUse, false, taken.holder, 0, {}};
      case host::DataBaseLock::Outcome::Kind::kFailed:
        return failed(taken.error);
      case host::DataBaseLock::Outcome::Kind::kTaken:
        break;
    }
    // "open" is on the disk before the data base is first written.
    if (const int err = lock.MarkOpen()) return failed(err);
    lock_ = std::move(lock);
    return {Kind::kTaken, taken.unclean, 0, 0, {}};
  }

  uint16_t MarkDataBaseClosed() override {
    if (!lock_.held()) return dos_error::kInvalidHandle;
    return Failed(lock_.MarkClosed());
  }

  std::string CurrentDirectory() override { return host::CurrentFolder(); }

 private:
  struct OpenFile {
    host::File file;
    uint64_t position = 0;
    std::string path;  // as opened
    // A file made to replace another: it owns its file.
    std::unique_ptr<host::FileReplacement> replacement;
    host::File& Use() { return replacement ? replacement->file() : file; }
  };

  static host::File::Access Access(OpenMode mode) {
    switch (mode) {
      case OpenMode::kRead:
        return host::File::Access::kRead;
      case OpenMode::kWrite:
        return host::File::Access::kWrite;
      case OpenMode::kReadWrite:
        break;
    }
    return host::File::Access::kReadWrite;
  }

  // DOS ignored blanks around a name, and a name typed into a template field
  // comes back padded.
  static std::string Resolve(std::string_view name) {
    return host::ResolveCaseless(TrimName(name));
  }

  uint16_t CreateFile(std::string_view name, host::File::Creation creation, int& handle) {
    const std::string path = Resolve(name);
    if (path.empty()) return dos_error::kPathNotFound;
    OpenFile f;
    f.path = path;
    if (const int err = f.file.Create(path, creation)) return Failed(err);
    return Adopt(std::move(f), handle);
  }

  OpenFile* Find(int handle) {
    auto it = files_.find(handle);
    return it == files_.end() ? nullptr : &it->second;
  }

  uint16_t Adopt(OpenFile f, int& handle) {
    handle = next_handle_++;
    files_.emplace(handle, std::move(f));
    return 0;
  }

  // 0 for 0; otherwise the DOS error of errno `err`, the host's reason kept
  // for LastFailure.
  uint16_t Failed(int err) {
    if (err == 0) return 0;
    last_errno_ = err;
    return host::DosErrorOf(err);
  }

  // A full disk (or the file size limit) is a short transfer without an
  // error, as DOS reported it.
  IoResult Done(const host::Transfer& t) {
    if (t.error == ENOSPC || t.error == EFBIG) {
      last_errno_ = t.error;
      return {0, t.count};
    }
    return {Failed(t.error), t.count};
  }

  std::unordered_map<int, OpenFile> files_;
  int next_handle_ = 5;
  host::DataBaseLock lock_;  // the held data-base lock, kept until the process ends
  int last_errno_ = 0;
};

}  // namespace

std::unique_ptr<DosFiles> MakePosixDosFiles() { return std::make_unique<PosixDosFiles>(); }

}  // namespace pc
