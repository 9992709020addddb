// A file of the host system through its descriptor, for the programs' own
// file services (VELMDB's DOS file service, dbreset's data file): positioned
// transfers that go on after a signal, the size, the commit to the disk.
// Every call returns 0 or the errno; a transfer also says how many bytes it
// moved, so that a full disk (ENOSPC) or the file size limit (EFBIG) is a
// transfer cut short with its reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace host {

struct Transfer {
  int error = 0;
  std::size_t count = 0;  // bytes moved
};

class File {
 public:
  enum class Access { kRead, kWrite, kReadWrite };
  enum class Creation {
    kReplace,  // an existing file is emptied
    kNewOnly,  // EEXIST when the name is taken
  };

  File() = default;
  explicit File(int fd) : fd_(fd) {}
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens a regular file. A FIFO is not waited on and, like a device, is
  // refused (ENODEV); a folder is refused (EISDIR).
  int Open(const std::string& path, Access access);
  // A file for reading and writing, mode 0666 less the umask.
  int Create(const std::string& path, Creation creation);
  int Close();
  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  // Reads up to the end of the file: fewer bytes than asked there.
  Transfer ReadAt(uint64_t position, std::span<uint8_t> out);
  Transfer WriteAt(uint64_t position, std::span<const uint8_t> in);
  // Pieces that lie one after another from `position` on, in as few calls
  // as the system takes.
  Transfer WriteAtGather(uint64_t position, std::span<const std::span<const uint8_t>> pieces);
  int Size(uint64_t& size) const;
  // Data and length on the disk.
  int Sync();

  // Whether `path` still leads to this file: another program may have
  // deleted it or renamed another file over it (device and inode compared,
  // as a data base library tells a file moved under it). True when it
  // cannot be told.
  bool StillNamed(const std::string& path) const;

 private:
  // A large write starts on its way to the disk at once, while the program
  // goes on: a commit later has little left to wait for.
  void StartWriteBack(uint64_t position, std::size_t bytes);

  int fd_ = -1;
};

}  // namespace host
