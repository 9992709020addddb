#pragma once

// The files of the data base dbreset works on, and taking their lock with the messages a
// refusal gives.

#include <ostream>
#include <string>

#include "host/data_base_lock.h"

namespace reset {

inline constexpr char DataFileName[] = "VELMDB.DAT";
inline constexpr char IndexFileName[] = "VELMDB.IXN";
inline constexpr char LockFileName[] = "VELMDB.LCK";  // the data file's base name + ".LCK"

// Whether `dir` is a folder dbreset can look into; if not, says why on `err`.
bool UsableFolder(const std::string& dir, std::ostream& err);

// The path of file `name` in `dir`, found without regard to case like VELMDB's files.
std::string PathIn(const std::string& dir, const std::string& name);

// Takes `kind` of lock on the data base in `dir` (the lock file found without regard to case,
// created as VELMDB.LCK when missing). When the data base is in use, or the lock cannot be
// had at all, writes one line to `err` that names the holding process when the lock file
// tells it, followed by `consequence`, and returns false. A shared lock only reads: where no
// lock file can be opened or created (read-only media), nobody writes either, and it goes on
// without one.
bool TakeLock(host::DataBaseLock& lock, const std::string& dir, host::DataBaseLock::Kind kind,
              const std::string& consequence, std::ostream& err);

}  // namespace reset
