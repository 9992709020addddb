#pragma once

#include <ostream>
#include <string>

namespace reset {

// `dbreset --check` on the data base in `dir`: takes the shared lock, checks VELMDB.DAT and
// VELMDB.IXN without changing anything, and prints a verdict line and one line per problem to
// `out`. Returns 0 when the data base is sound, 1 when it is not, is missing, or is in use.
int RunDbCheck(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace reset
