// Where the program's own files live: the directory of the running program
// file, or VELMDB_HOME when set, always with a trailing "/".
#pragma once

#include <string>

namespace platform {

std::string ProgramDirectory();
// The directory of the running program file itself, whatever VELMDB_HOME says.
std::string ProgramFileDirectory();

}  // namespace platform
