// File names found the way DOS found them: an existing file whose name
// differs only in the case of its letters is the file named
// (formats/caseless_name.h). VELMDB's file service and dbreset find
// VELMDB.DAT as velmdb.dat through this one lookup.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The existing path that matches `path` without regard to case, component by
// component (of several entries of a folder that match, the least in byte
// order); a component that matches nothing is kept as given, so a file to be
// made gets the name as typed. The exact path when it exists.
std::string ResolveCaseless(std::string_view path);

}  // namespace host
