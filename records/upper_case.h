// Upper case in the PC character set (code page 437); the table and why it
// must not change are in formats/name_key.h, which builds the name keys.
#pragma once

#include <string>
#include <string_view>

namespace records {

char UpperChar(char c);
// The text cut to 80 characters, every character through UpperChar.
std::string UpperText(std::string_view text);

}  // namespace records
