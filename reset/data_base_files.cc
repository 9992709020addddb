#include "reset/data_base_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "reset/caseless_name.h"

namespace reset {

bool UsableFolder(const std::string& dir, std::ostream& err) {
  struct stat info;
  if (stat(dir.c_str(), &info) != 0) {
    err << "dbreset: " << dir << ": " << std::strerror(errno) << "\n";
  } else if (!S_ISDIR(info.st_mode)) {
    err << "dbreset: " << dir << ": " << std::strerror(ENOTDIR) << "\n";
  } else {
    return true;
  }
  err.flush();
  return false;
}

bool TakeLock(DbLock& lock, const std::string& dir, DbLock::Kind kind,
              const std::string& consequence, std::ostream& err) {
  switch (lock.Take(FindCaseless(dir, LockFileName), kind)) {
    case DbLock::Outcome::kTaken:
      return true;
    case DbLock::Outcome::kInUse:
      err << "dbreset: the data base is in use";
      if (lock.holder()) err << " by process " << *lock.holder();
      err << " (VELMDB is running on it); " << consequence << "\n";
      break;
    case DbLock::Outcome::kNoLockFile:
      if (kind == DbLock::Kind::kShared) return true;
      err << "dbreset: cannot lock the data base through " << LockFileName << ": "
          << std::strerror(lock.error()) << "; " << consequence << "\n";
      break;
  }
  err.flush();
  return false;
}

}  // namespace reset
