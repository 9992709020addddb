// The lock of a data base: one writer at a time, any number of readers while nobody writes.
//
// The lock file lies beside the data file, with its base name and the extension .LCK
// (VELMDB.LCK beside VELMDB.DAT), found without regard to case like the data file. It is
// created when missing, with mode 0644, and never deleted. The lock is an fcntl open file
// description lock (F_OFD_SETLK) over the whole file, never waited for: F_WRLCK for a writer
// (velmdb; dbreset's repair), F_RDLCK for a reader (dbreset --check). A refused lock means the
// data base is in use.
//
// Its content, one line of text:
// | content        | written by                            | meaning                          |
// |----------------|---------------------------------------|----------------------------------|
// | `open <pid>\n` | a writer, right after taking the lock | process <pid> is writing         |
// | `closed\n`     | a writer after a clean close          | nobody writes; files are whole   |
// | (empty)        | nobody: the file was just created     | no writer has used it yet        |
// A writer that takes the lock and finds `open ...` knows the last writer ended uncleanly. The
// pid is what "in use by process N" shows when a lock is refused. dbreset's repair is a writer
// like velmdb: `open <pid>\n` while it works, `closed\n` when it has finished (the index is
// deleted; velmdb rebuilds it), so a repair cut short also reads as an unclean end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

inline constexpr std::string_view LockExtension = ".LCK";
inline constexpr unsigned LockFileMode = 0644;
inline constexpr std::string_view LockOpenPrefix = "open ";  // followed by the pid and "\n"
inline constexpr std::string_view LockClosedLine = "closed\n";

// The line a writer puts in the lock file once it holds the lock.
inline std::string LockOpenLine(int64_t pid) {
  return std::string(LockOpenPrefix) + std::to_string(pid) + "\n";
}

// The pid of an `open <pid>\n` line; nothing for any other content (a line that is not whole,
// a pid that is not a positive decimal number that fits, "closed", or an empty file).
inline std::optional<int64_t> LockHolderPid(std::string_view content) {
  if (content.substr(0, LockOpenPrefix.size()) != LockOpenPrefix) return std::nullopt;
  content.remove_prefix(LockOpenPrefix.size());
  if (content.empty() || content.back() != '\n') return std::nullopt;
  content.remove_suffix(1);
  if (content.empty() || content.size() > 10) return std::nullopt;
  int64_t pid = 0;
  for (char c : content) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  if (pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace formats
