#pragma once

#include <ostream>
#include <string>

namespace reset {

// The whole repair on VELMDB.DAT and VELMDB.IXN in `dir`: takes the data base's exclusive lock
// (refusing, exit code 1, while another process holds it), rebuilds the data file's free
// chain and header, deletes the index, marks the lock file closed and prints the fixed lines
// and the counts to `out`. Returns the exit code: 0, 1 when the data base is in use or cannot
// be locked, or the run-time error number after "Runtime error N" on `err`.
int RunDbReset(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace reset
