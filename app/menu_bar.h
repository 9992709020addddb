// The menu bar on row 22: up to eight items of up to 13 characters, each
// beginning with two blanks and carrying its hot letter third; a highlight
// moved with Left and Right, chosen by its letter (either case) or by Enter;
// PgDn and PgUp choose "N" and "P". F1 shows the editing help, and F7-F9
// print the given record when printing is allowed (otherwise they beep).
#pragma once

#include <array>
#include <string>

#include "records/address_record.h"
#include "resident/print_address.h"
#include "screen/display.h"

namespace app {

using MenuItems = std::array<std::string, 8>;
using MenuDescriptionLines = std::array<std::string, 8>;

// Returns the chosen hot letter, or "N"/"P" for PgDn/PgUp.
char MenuBar(screen::Display& display, resident::EnvelopePrinter& printer, const MenuItems& items,
             const MenuDescriptionLines& descriptions, int first,
             const records::AddressRecord& record, bool print_permission);

// What both menus do after the bar has given its letter: row 22 back to frame
// blocks, the description line and row 25 cleared.
void CleanUpAfterMenu(screen::Display& display);

}  // namespace app
