#pragma once

// The data base's lock as dbreset takes it (the protocol: formats/lock_file.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reset {

class DbLock {
 public:
  enum class Kind { kShared, kExclusive };
  enum class Outcome {
    kTaken,      // the lock is held until this object ends
    kInUse,      // another process holds a lock that excludes this one
    kNoLockFile  // the lock file could not be opened or created, or not be locked at all
  };

  DbLock() = default;
  ~DbLock();
  DbLock(const DbLock&) = delete;
  DbLock& operator=(const DbLock&) = delete;

  // Takes the lock on `lock_path`, creating the file when it is missing; never waits. A shared
  // lock opens an existing file for reading only when it cannot be opened for writing (a data
  // base on read-only media can still be checked).
  Outcome Take(const std::string& lock_path, Kind kind);
  // After kInUse: the pid in the lock file's "open <pid>" line, when there is one.
  std::optional<int64_t> holder() const { return holder_; }
  // errno of the failure after kNoLockFile.
  int error() const { return error_; }
  // Replaces the content with "open <this process's pid>\n" (a writer, while it works) or
  // "closed\n" (when it is done); true when the line was written whole.
  bool MarkOpen();
  bool MarkClosed();

 private:
  int fd_ = -1;
  std::optional<int64_t> holder_;
  int error_ = 0;

  bool Replace(std::string_view line);
};

}  // namespace reset
