#include "reset/dos_error.h"

#include <cerrno>

namespace reset {

int DosErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EBADF:
      return 6;
    case ENOMEM:
      return 8;
    default:  // EACCES, EPERM, EROFS and everything without a DOS match
      return 5;
  }
}

}  // namespace reset
