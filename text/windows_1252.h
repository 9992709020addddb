// Windows-1252, the code page of Outlook's and Excel's text files and of
// vCards that name no charset, as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace text {

// The bytes as UTF-8: ISO 8859-1 but for 80h-9Fh, which hold Windows-1252's
// quotes, dashes, euro sign and the like; the five codes it leaves undefined
// become U+FFFD.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace text
