// The kit's directory list: a pick list of the files of a directory that
// match a mask, in columns, with the subdirectories first (".." goes up,
// every other one is entered) and the highlight on the first file. Enter on
// a file gives its full path; Esc gives nothing. Names show as they are on
// disk, in code page 437; the path handed back is the real one. Names that
// begin with "." are left out, as a listing of the user's files leaves them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/pick_list.h"

namespace kit {

class Kit;

struct DirListLayout {
  std::string mask = "*.*";
  std::string directory;                 // where the list starts; "" for the current directory
  int left = 10, top = 10, bottom = 20;  // frame corners, 1-based absolute
  int columns = 5;
  int column_width = 13;  // one leading blank and twelve characters of a name
  PickColours colours{0x07, 0x07, 0x70, 0x70, 0x07, 0x70};
};

std::optional<std::string> DirList(Kit& kit, const DirListLayout& layout);

// DOS's wildcards, without regard to case: "*" any run of characters, "?"
// any one character; "*.*" takes every name, with or without a dot.
bool MatchesMask(std::string_view mask, std::string_view name);

}  // namespace kit
