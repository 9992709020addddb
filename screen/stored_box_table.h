// The eight boxes the program pops up: help for the editor and the two
// menus, the messages of the tag scan and the import, the tag entry and the
// box the address is shown in for printing.
#pragma once

#include <span>

#include "screen/box_description.h"

namespace screen {

constexpr int kStoredBoxCount = 8;

// Box n (1..8) is entry n - 1.
std::span<const BoxDescription, kStoredBoxCount> StoredBoxTable();

}  // namespace screen
