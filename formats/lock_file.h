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
#include <string>
#include <string_view>

namespace formats {

inline constexpr unsigned LockFileMode = 0644;
inline constexpr std::string_view LockOpenPrefix = "open ";  // followed by the pid and "\n"
inline constexpr std::string_view LockClosedLine = "closed\n";

// The line a writer puts in the lock file once it holds the lock.
inline std::string LockOpenLine(int64_t pid) {
  return std::string(LockOpenPrefix) + std::to_string(pid) + "\n";
}

// What a lock file says. Only the first line counts: a writer puts its line
// over the old one and then cuts the file to it, so a crash between the two
// leaves a first line that still says the truth, and the rest of an older,
// longer line behind it.
struct LockContent {
  bool open = false;  // the first line is "open ...": a writer has the data base open
  int pid = 0;        // the pid on that line, 0 when there is none or it is not a number
};

inline LockContent ParseLockContent(std::string_view bytes) {
  const std::string_view line = bytes.substr(0, bytes.find('\n'));
  LockContent content;
  if (line.substr(0, 4) != "open") return content;
  content.open = true;
  std::string_view rest = line.substr(4);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (rest.empty() || rest.size() > 9) return content;
  int pid = 0;
  for (const char c : rest) {
    if (c < '0' || c > '9') return content;
    pid = pid * 10 + (c - '0');
  }
  content.pid = pid;
  return content;
}

}  // namespace formats
