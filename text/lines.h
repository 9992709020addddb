// Lines of text as the PC's files have them and as Linux files have them: a
// line ends at CR LF, at CR, or at LF alone, and a Ctrl-Z ends the text.
#pragma once

#include <cstddef>
#include <string_view>

namespace text {

constexpr char kCtrlZ = 0x1A;

// The line of `bytes` that starts at `pos`, without its end (CR LF, CR or LF
// alone); `pos` moves past the end. For text that is already in memory.
std::string_view NextLine(std::string_view bytes, std::size_t& pos);

}  // namespace text
