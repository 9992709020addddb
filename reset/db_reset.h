#pragma once

#include <ostream>
#include <string>

namespace reset {

// The whole DBRESET run on VELMDB.DAT and VELMDB.IXN in `dir`: rebuilds the data file's free
// chain and header, deletes the index and prints the fixed lines to `out`. Returns the exit
// code: 0, or the run-time error number after "Runtime error N" on `err`.
int RunDbReset(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace reset
