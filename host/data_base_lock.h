// The one-writer lock of a data base, as VELMDB and dbreset take it (the
// protocol and the lock file's content: formats/lock_file.h). The lock is an
// fcntl open-file-description lock over the whole lock file, never waited
// for: the kernel drops it when the process ends, however it ends, on local
// disks and NFS alike. A writer marks the data base "open" on the disk
// before its first change and "closed" once its files are committed, so a
// writer cut short is seen by the next one as an unclean end.
#pragma once

#include <string>

#include "host/file.h"

namespace host {

class DataBaseLock {
 public:
  enum class Kind {
    kShared,     // a reader (dbreset --check): any number, while nobody writes
    kExclusive,  // a writer (VELMDB, dbreset's repair)
  };
  struct Outcome {
    enum class Kind {
      kTaken,  // held until this object ends
      kInUse,  // another process holds a lock that excludes this one
      kFailed  // the lock file could not be made, opened or locked
    };
    Kind kind = Kind::kTaken;
    bool unclean = false;  // kTaken: the file says "open": the last writer did not close
    int holder = 0;        // kInUse: the pid the file names, 0 when it names none
    int error = 0;         // kFailed: the errno
  };

  // Takes the lock on the lock file `path` (made with mode 0644 when missing;
  // a symbolic link there is refused, never followed). A shared lock opens an
  // existing file for reading only when it cannot be opened for writing, so
  // that a data base on read-only media can still be checked.
  Outcome Take(const std::string& path, Kind kind);
  bool held() const { return file_.is_open(); }

  // "open <this pid>" on the disk when this returns; 0 or the errno.
  int MarkOpen();
  // "closed": the writer's files are committed before. Not forced to the
  // disk: a "closed" lost in a power cut only brings the repair question.
  int MarkClosed();

 private:
  int Rewrite(const std::string& line, bool sync);

  File file_;
};

}  // namespace host
