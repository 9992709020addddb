// The character encoding of a contacts file, decided by one rule: a byte
// order mark says it (UTF-8, or UTF-16 as Excel's "Unicode text" writes it);
// without one, text that is valid UTF-8 is UTF-8, and anything else is
// Windows-1252, which is what Windows programs write as "ANSI". Pure.
#pragma once

#include <string>
#include <string_view>

namespace contacts {

struct DecodedText {
  std::string_view utf8;  // without the byte order mark
  std::string encoding;   // "UTF-8", "UTF-16LE", "UTF-16BE", "Windows-1252"
};

// `utf8` is a view of `bytes` where they are UTF-8 already (a large file is
// not copied), else of `converted`, which this fills.
DecodedText DecodeText(std::string_view bytes, std::string& converted);

}  // namespace contacts
