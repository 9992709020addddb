#pragma once

#include <string>

#include "host/file.h"
#include "reset/reset_file.h"

namespace reset {

// A file on disk through the host's files: the data file, opened for reading and writing by
// the repair, or either file opened for reading only by the check.
class PosixResetFile : public ResetFile {
 public:
  // 0, or the DOS error number when the file cannot be opened for reading and writing (for
  // reading only, unless `writable`); a folder, a device or a FIFO is not a file to open.
  int Open(const std::string& path, bool writable = true);
  // The file's bytes on the disk; 0 or the DOS error number.
  int Commit();
  // 0, or the DOS error number when closing fails. Closing a closed file does nothing.
  int Close();

  int Length(int64_t& bytes) override;
  int ReadAt(int64_t offset, std::span<uint8_t> buffer) override;
  int WriteAt(int64_t offset, std::span<const uint8_t> buffer) override;

 private:
  host::File file_;
};

}  // namespace reset
