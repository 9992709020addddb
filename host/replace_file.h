// Files the programs produce (an export, an error report, a PDF, a side file)
// are never written in place. The bytes go into a new file beside the target,
// created exclusively and without following a symbolic link, and that file
// takes the target's name only once it is complete and on the disk. Until
// then the old file stays whole; a symbolic link at the name is replaced by
// the new file, never followed into what it points at.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/file.h"

namespace host {

class FileReplacement {
 public:
  // How the finished file takes its name.
  enum class Naming {
    kReplace,  // over whatever has the name now
    kNewOnly,  // only where nothing has the name: EEXIST otherwise
  };

  FileReplacement() = default;
  // A replacement that was not committed is removed.
  ~FileReplacement();
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&& other) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the new file ".NAME.XXXXXX" in the target's folder, with the mode
  // the umask leaves of 0666; 0 or the errno.
  int Begin(std::string target);
  // Appends all of `bytes`; 0 or the errno (ENOSPC for a disk that took
  // only part of them, EFBIG beyond the file size limit).
  int Write(std::string_view bytes);
  // On the disk, then under the target's name; 0 or the errno. The
  // replacement is gone either way.
  int Commit(Naming naming = Naming::kReplace);
  // Removes the new file; the target stays as it was.
  void Abandon();

  bool active() const { return file_.is_open(); }
  // The new file, open for writing, while it is active.
  File& file() { return file_; }
  const std::string& target() const { return target_; }
  const std::string& temporary() const { return temporary_; }

 private:
  File file_;
  uint64_t written_ = 0;  // where Write goes on
  std::string target_;
  std::string temporary_;
};

// The whole of `bytes` as the new content of `target`; 0 or the errno.
int ReplaceFileWith(const std::string& target, std::string_view bytes,
                    FileReplacement::Naming naming = FileReplacement::Naming::kReplace);

// The same, but only where `target` does not hold `bytes` already, so that
// a run that changed nothing leaves the file and its time as they were (a
// sync that watches times would see a change otherwise). `written` says
// whether it was written.
int ReplaceFileIfChanged(const std::string& target, std::string_view bytes,
                         bool* written = nullptr);

}  // namespace host
