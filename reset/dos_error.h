#pragma once

namespace reset {

// The DOS error number a run-time error reports for a failed POSIX call: ENOENT 2, ENOTDIR 3,
// EMFILE/ENFILE 4, EACCES/EPERM/EROFS 5, EBADF 6, ENOMEM 8. DOS has no match for the rest
// (EIO, EISDIR, ...), which report 5, access denied, the nearest it had for a file it could
// not use.
int DosErrorFromErrno(int error);

}  // namespace reset
