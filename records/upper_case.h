// Upper case in the PC character set (code page 437): a-z, and the accented
// letters 81h-A7h, some of which keep their accent (ä → Ä) and some of which
// fold to the plain capital (è → E), as the PC's country tables did. Name keys
// are built with these, so the folding decides the index order and must not
// change.
#pragma once

#include <string>
#include <string_view>

namespace records {

char UpperChar(char c);
// The text cut to 80 characters, every character through UpperChar.
std::string UpperText(std::string_view text);

}  // namespace records
