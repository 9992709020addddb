#include "host/dos_error.h"

#include <cerrno>

namespace host {

uint16_t DosErrorOf(int error) {
  switch (error) {
    case 0:
      return dos_error::kNone;
    case ENOENT:
      return dos_error::kFileNotFound;
    case ENOTDIR:
      return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return dos_error::kTooManyOpenFiles;
    case EBADF:
      return dos_error::kInvalidHandle;
    case ENOMEM:
    case EAGAIN:
      return dos_error::kNotEnoughMemory;
    case EEXIST:
      return dos_error::kFileExists;
    default:
      return dos_error::kAccessDenied;
  }
}

uint16_t DosErrorOfCreation(int error) {
  return error == ENOENT ? dos_error::kPathNotFound : DosErrorOf(error);
}

}  // namespace host
