// The one-writer lock of a data base. A lock file `<base>.LCK` lies beside
// the data file (created when missing, never deleted). A writer holds an
// exclusive open-file-description lock (fcntl F_OFD_SETLK, F_WRLCK) over the
// whole file for as long as it runs; the kernel drops it when the process
// ends, however it ends, and it works on local disks and NFS alike. A reader
// (dbreset --check) takes a shared lock (F_RDLCK) the same way.
//
// The lock file holds one text line:
// | content        | meaning                                                  |
// |----------------|----------------------------------------------------------|
// | `open <pid>\n` | a writer (process pid) has the data base open for change |
// | `closed\n`     | the last writer closed the data base cleanly             |
// | (empty)        | a new lock file: nothing was ever opened through it      |
// A writer that takes the lock and finds `open ...` knows the last writer
// ended without closing the files (killed, power lost, crashed). Only the
// first line counts: the line is rewritten in place and the file then cut to
// its length, so a crash between the two leaves a first line that still says
// the truth.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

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

struct LockContent {
  bool open = false;  // the first line is "open ..."
  int pid = 0;        // the pid on an "open" line, 0 when there is none or it is not a number
};

// Reads the lock file's bytes (pure; any bytes are accepted).
LockContent ParseLockContent(std::string_view bytes);
std::string OpenLine(int pid);
inline constexpr std::string_view kClosedLine = "closed\n";

}  // namespace platform
