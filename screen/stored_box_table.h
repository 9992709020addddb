// The eight boxes the program pops up: help for the editor and the two
// menus, the messages of the tag scan and the import, the tag entry and the
// box the address is shown in for printing.
#pragma once

#include <span>

#include "screen/box_description.h"

namespace screen {

constexpr int kStoredBoxCount = 8;

// The stored boxes by what they are for; the number is the box's.
enum class StoredBox : int {
  kEditHelp = 1,         // EDHELP.WIN: keyboard and editing help (F1 in a field)
  kTagEntry = 2,         // TAGSET.WIN: around the tag to scan for
  kLastTag = 3,          // LASTTAG.WIN: the tag scan reached the last record
  kPastTag = 4,          // PASTTAG.WIN: the scan passed its start; the tag is reset
  kDuplicateColumn = 5,  // DUPETAG.WIN: a column number twice in the import field order
  kAddressMarker = 6,    // MARKER.WIN: the address shown for printing
  kMainMenuHelp = 7,     // ADDHELP.WIN: help for the opening menu
  kBrowseHelp = 8,       // DELHELP.WIN: help for the browse menu
};

// Box n (1..8) is entry n - 1.
std::span<const BoxDescription, kStoredBoxCount> StoredBoxTable();

}  // namespace screen
