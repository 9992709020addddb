#pragma once

#include <string>

namespace reset {

// The path of the file `name` in `dir` the way DOS finds it: the exact name when it exists,
// else an existing entry whose name matches it ignoring ASCII case (the first such in byte
// order, so the choice does not depend on the directory's order), else the exact name.
std::string FindCaseless(const std::string& dir, const std::string& name);

}  // namespace reset
