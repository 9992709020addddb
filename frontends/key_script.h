// Key scripts: UTF-8 text in which every character is a key, line ends are
// ignored, and <Name> is a special key (see pc_keys.h for the names; <Lt>
// types "<"). A pure parser: text in, key words or an error out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frontends {

struct KeyScript {
  std::vector<uint16_t> keys;
  std::string error;  // empty when the script is well formed
  bool ok() const { return error.empty(); }
};

KeyScript ParseKeyScript(const std::string& text);

}  // namespace frontends
