// The DOS file service of the emulated PC: handles, DOS error numbers, and
// DOS's way with names.
//
// Every operation returns 0 or a DOS error number (host/dos_error.h: the one
// mapping of the host's errors, shared with dbreset). Names: leading and
// trailing blanks are dropped (a name typed into a template field comes back
// padded), and an existing file is found case-insensitively, component by
// component, when the exact name does not exist; new files are created under
// the name as given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos_error.h"
#include "host/replace_file.h"

namespace pc {

// DOS's error numbers (host/dos_error.h): ENOENT 2, ENOTDIR 3, EMFILE and
// ENFILE 4, EBADF 6, ENOMEM 8, a name taken 80, the rest 5.
namespace dos_error = host::dos_error;

enum class OpenMode { kRead, kWrite, kReadWrite };

struct IoResult {
  uint16_t error = 0;
  std::size_t count = 0;  // bytes transferred
};

// What taking the data base's one-writer lock through the file service comes
// to (the lock and its file: host/data_base_lock.h, formats/lock_file.h).
struct LockOutcome {
  enum class Kind {
    kTaken,  // this process is now the writer
    kInUse,  // another process holds the lock
    kFailed  // the lock file could not be made or locked (error)
  };
  Kind kind = Kind::kTaken;
  bool unclean = false;  // kTaken: the last writer did not close cleanly
  int holder = 0;        // kInUse: the writer's process id, 0 when the file does not say
  uint16_t error = 0;    // kFailed: the DOS error number
  std::string reason;    // kFailed: why, in the host's words ("Read-only file system")
};

// What a name stands for on disk, for callers that must refuse anything but a
// plain file before they open it (a FIFO would block, a device never end).
enum class FileKind { kMissing, kRegular, kDirectory, kOther, kNoAccess };

struct DirEntry {
  std::string name;  // as on disk
  bool is_directory = false;
};

class DosFiles {
 public:
  virtual ~DosFiles() = default;

  // Creates (or truncates) a file for reading and writing.
  virtual uint16_t Create(std::string_view name, int& handle) = 0;
  // Creates a file that does not exist yet; DOS error 80 (file exists) when
  // it does, so that new files never replace old ones.
  virtual uint16_t CreateNew(std::string_view name, int& handle) = 0;
  // A file made for the user (an export, an error report) is written beside
  // `name` and takes the name only at Replace, once it is complete: the old
  // file stays whole meanwhile, and a symbolic link at the name is replaced,
  // never followed. A handle closed without Replace throws the new file away.
  virtual uint16_t CreateReplacement(std::string_view name, int& handle) = 0;
  // The replacement on the disk and under its name; the handle is closed
  // either way. kNewOnly never replaces a file that has the name: DOS error
  // 80 then, and the new file is thrown away.
  using Naming = host::FileReplacement::Naming;
  virtual uint16_t Replace(int handle, Naming naming) = 0;
  // Opens plain files only: a directory, FIFO or device is refused (error 5)
  // without waiting on it.
  virtual uint16_t Open(std::string_view name, OpenMode mode, int& handle) = 0;
  virtual FileKind KindOf(std::string_view name) = 0;
  virtual uint16_t Close(int handle) = 0;
  // Sequential transfers at the handle's position, which they advance.
  virtual IoResult Read(int handle, std::span<uint8_t> out) = 0;
  virtual IoResult Write(int handle, std::span<const uint8_t> in) = 0;
  virtual uint16_t Seek(int handle, uint64_t position) = 0;
  // Positioned transfers: the same bytes as Seek + Read/Write in one call.
  virtual IoResult ReadAt(int handle, uint64_t position, std::span<uint8_t> out) = 0;
  virtual IoResult WriteAt(int handle, uint64_t position, std::span<const uint8_t> in) = 0;
  // Pieces that lie one after another in the file from `position` on,
  // written as WriteAt would write them joined; the real file system takes
  // them in one call. Stops at the first piece not written whole.
  virtual IoResult WriteAtGather(int handle, uint64_t position,
                                 std::span<const std::span<const uint8_t>> pieces) {
    IoResult total;
    for (const std::span<const uint8_t> piece : pieces) {
      const IoResult r = WriteAt(handle, position + total.count, piece);
      total.count += r.count;
      if (r.error != 0 || r.count != piece.size()) return {r.error, total.count};
    }
    return total;
  }
  virtual uint16_t Size(int handle, uint64_t& size) = 0;
  // Brings the file on disk up to date (data and length) while it stays open.
  virtual uint16_t Commit(int handle) = 0;
  // Whether the name `handle` was opened by still leads to the file it
  // opened. Another program may delete the file or rename another over it
  // while it is open, and what is written after that would be lost with the
  // open file. True when it cannot be told.
  virtual bool StillNamed(int handle) = 0;
  // Why the last operation that failed did, in the host's words ("No space
  // left on device"); empty when the DOS error number says all there is.
  virtual std::string LastFailure() const { return {}; }
  virtual uint16_t Delete(std::string_view name) = 0;
  // The entries of a directory ("" is the current one), "." and ".." left out.
  virtual uint16_t List(std::string_view directory, std::vector<DirEntry>& entries) = 0;
  virtual std::string CurrentDirectory() = 0;  // with a trailing "/"

  // The data base's one-writer lock on lock file `name` (host/data_base_lock.h).
  // When taken, the file then says "open <this pid>"; the lock is held until
  // the process ends.
  virtual LockOutcome LockDataBase(std::string_view name) = 0;
  // Writes "closed" into the lock file held (the data base files are
  // committed first); 0 or a DOS error.
  virtual uint16_t MarkDataBaseClosed() = 0;
};

// The real file system.
std::unique_ptr<DosFiles> MakePosixDosFiles();

// An in-memory file system for tests, with a hook that can make any operation
// fail: it is asked before each operation and returns 0 to let it run, a DOS
// error number to fail it, or kShortTransfer to make a read or write transfer
// nothing without an error (end of file, full disk).
class MemoryDosFiles final : public DosFiles {
 public:
  // kCreate also stands for a replacement's creation, kCommit for its Replace.
  enum class Op { kCreate, kOpen, kClose, kRead, kWrite, kSeek, kSize, kCommit, kDelete, kLock };
  static constexpr uint16_t kShortTransfer = 0xFFFF;
  std::function<uint16_t(Op, const std::string& name)> fault;

  std::map<std::string, std::vector<uint8_t>> files;  // by exact name
  // Names that are not plain files (a directory, FIFO or device stand-in).
  std::map<std::string, FileKind> special;
  // Lock files another process holds, with the pid that process wrote.
  std::map<std::string, int> locked_elsewhere;
  int pid = 4242;  // the pid this "process" writes into a lock file

  uint16_t Create(std::string_view name, int& handle) override;
  uint16_t CreateNew(std::string_view name, int& handle) override;
  uint16_t CreateReplacement(std::string_view name, int& handle) override;
  uint16_t Replace(int handle, Naming naming) override;
  uint16_t Open(std::string_view name, OpenMode mode, int& handle) override;
  FileKind KindOf(std::string_view name) override;
  uint16_t Close(int handle) override;
  IoResult Read(int handle, std::span<uint8_t> out) override;
  IoResult Write(int handle, std::span<const uint8_t> in) override;
  uint16_t Seek(int handle, uint64_t position) override;
  IoResult ReadAt(int handle, uint64_t position, std::span<uint8_t> out) override;
  IoResult WriteAt(int handle, uint64_t position, std::span<const uint8_t> in) override;
  uint16_t Size(int handle, uint64_t& size) override;
  uint16_t Commit(int handle) override;
  bool StillNamed(int handle) override;
  uint16_t Delete(std::string_view name) override;
  uint16_t List(std::string_view directory, std::vector<DirEntry>& entries) override;
  std::string CurrentDirectory() override { return "/"; }
  // What another program does to a file that is open here: its content moves
  // to "(moved N) NAME", where the handles open on it follow, and `name` is
  // then free for another file.
  void MoveAway(std::string_view name);
  LockOutcome LockDataBase(std::string_view name) override;
  uint16_t MarkDataBaseClosed() override;
  const std::string& HeldLock() const { return held_lock_; }

  std::size_t OpenHandles() const { return open_.size(); }

 private:
  struct OpenFile {
    std::string name;  // where its bytes are in `files`
    OpenMode mode;
    uint64_t position = 0;
    std::string opened_as;  // the name it was opened by
    std::string replaces;   // a replacement: the name it takes at Replace
  };
  uint16_t Check(Op op, const std::string& name) const { return fault ? fault(op, name) : 0; }
  OpenFile* Find(int handle);
  // The name a fault hook is asked about: a replacement's is the name it is
  // to take.
  static const std::string& ShownName(const OpenFile& f) {
    return f.replaces.empty() ? f.name : f.replaces;
  }
  std::string Resolve(std::string_view name) const;

  std::map<int, OpenFile> open_;
  int next_handle_ = 5;
  int moved_ = 0;
  std::string held_lock_;
};

// Drops the blanks DOS ignored around a file name.
std::string_view TrimName(std::string_view name);

}  // namespace pc
