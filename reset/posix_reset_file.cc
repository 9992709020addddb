#include "reset/posix_reset_file.h"

#include <cerrno>

#include "host/dos_error.h"

namespace reset {

int PosixResetFile::Open(const std::string& path, bool writable) {
  return host::DosErrorOf(
      file_.Open(path, writable ? host::File::Access::kReadWrite : host::File::Access::kRead));
}

int PosixResetFile::Commit() {
  if (!file_.is_open()) return host::dos_error::kFileNotOpen;
  return host::DosErrorOf(file_.Sync());
}

int PosixResetFile::Close() { return host::DosErrorOf(file_.Close()); }

int PosixResetFile::Length(int64_t& bytes) {
  if (!file_.is_open()) return host::dos_error::kFileNotOpen;
  uint64_t size = 0;
  if (const int error = file_.Size(size)) return host::DosErrorOf(error);
  bytes = static_cast<int64_t>(size);
  return 0;
}

int PosixResetFile::ReadAt(int64_t offset, std::span<uint8_t> buffer) {
  if (!file_.is_open()) return host::dos_error::kFileNotOpen;
  const host::Transfer got = file_.ReadAt(static_cast<uint64_t>(offset), buffer);
  if (got.error != 0) return host::DosErrorOf(got.error);
  return got.count == buffer.size() ? 0 : host::dos_error::kDiskRead;
}

int PosixResetFile::WriteAt(int64_t offset, std::span<const uint8_t> buffer) {
  if (!file_.is_open()) return host::dos_error::kFileNotOpen;
  const host::Transfer put = file_.WriteAt(static_cast<uint64_t>(offset), buffer);
  // DOS wrote what fitted and reported fewer bytes on a full disk: the short write error.
  if (put.error == ENOSPC || put.error == EFBIG) return host::dos_error::kDiskWrite;
  if (put.error != 0) return host::DosErrorOf(put.error);
  return put.count == buffer.size() ? 0 : host::dos_error::kDiskWrite;
}

}  // namespace reset
