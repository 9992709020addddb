// The key-script parser on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontends/key_script.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const frontends::KeyScript script = frontends::ParseKeyScript(text);
  if (!script.ok()) {
    fuzz::Check(script.keys.empty(), "keys kept from a script with an error");
    fuzz::Check(script.error.starts_with("key script line "), "an error that names no line");
    return 0;
  }
  // Every key takes at least one character of the script.
  fuzz::Check(script.keys.size() <= text.size(), "more keys than characters");
  // Line ends are not keys: the script without them types the same keys.
  std::string joined;
  for (const char c : text)
    if (c != '\r') joined += c;
  if (joined.find('\n') == std::string::npos) {
    const frontends::KeyScript again = frontends::ParseKeyScript(joined);
    fuzz::Check(again.ok() && again.keys == script.keys, "a carriage return changed the keys");
  }
  return 0;
}
