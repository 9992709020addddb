#include "reset/data_base_files.h"

#include <cstring>

#include "host/caseless_path.h"
#include "host/folders.h"

namespace reset {

bool UsableFolder(const std::string& dir, std::ostream& err) {
  const int error = host::CheckFolder(dir);
  if (error == 0) return true;
  err << "dbreset: " << dir << ": " << std::strerror(error) << "\n";
  err.flush();
  return false;
}

std::string PathIn(const std::string& dir, const std::string& name) {
  return host::ResolveCaseless(dir.ends_with('/') ? dir + name : dir + "/" + name);
}

bool TakeLock(host::DataBaseLock& lock, const std::string& dir, host::DataBaseLock::Kind kind,
              const std::string& consequence, std::ostream& err) {
  using Result = host::DataBaseLock::Outcome::Kind;
  const host::DataBaseLock::Outcome outcome = lock.Take(PathIn(dir, LockFileName), kind);
  switch (outcome.kind) {
    case Result::kTaken:
      return true;
    case Result::kInUse:
      err << "dbreset: the data base is in use";
      if (outcome.holder > 0) err << " by process " << outcome.holder;
      err << " (VELMDB is running on it); " << consequence << "\n";
      break;
    case Result::kFailed:
      if (kind == host::DataBaseLock::Kind::kShared) return true;
      err << "dbreset: cannot lock the data base through " << LockFileName << ": "
          << std::strerror(outcome.error) << "; " << consequence << "\n";
      break;
  }
  err.flush();
  return false;
}

}  // namespace reset
