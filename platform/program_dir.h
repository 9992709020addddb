// Where the program's own files live: the directory of the running program
// file, or VELMDB_HOME when set, always with a trailing "/".
#pragma once

#include <string>

namespace platform {

std::string ProgramDirectory();

}  // namespace platform
