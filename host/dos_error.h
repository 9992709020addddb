// The error numbers the programs report, as the PC's DOS and run-time library
// gave them, and the one mapping of the host's errno values onto them.
#pragma once

#include <cstdint>

namespace host {

namespace dos_error {
constexpr uint16_t kNone = 0;
constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kTooManyOpenFiles = 4;
constexpr uint16_t kAccessDenied = 5;
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kNotEnoughMemory = 8;
constexpr uint16_t kFileExists = 80;
// The run-time library's: fewer bytes read or written than asked (a file
// cut short, a full disk), and a transfer on a file that is not open.
constexpr uint16_t kDiskRead = 100;
constexpr uint16_t kDiskWrite = 101;
constexpr uint16_t kFileNotOpen = 103;
}  // namespace dos_error

// ENOENT 2, ENOTDIR 3, EMFILE/ENFILE 4, EBADF 6, ENOMEM/EAGAIN 8, EEXIST 80.
// DOS had no match for the rest (EACCES, EROFS, EIO, EISDIR, ...): they are
// 5, access denied, the nearest it had for a file it could not use.
uint16_t DosErrorOf(int error);
// The same for making a new file, where a name that is not there can only
// be a folder on the way to it: DOS's "path not found".
uint16_t DosErrorOfCreation(int error);

}  // namespace host
