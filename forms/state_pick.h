// The state and territory pick list of the entry form: all entries of the
// state table in two columns, chosen with the arrow keys or by typing the
// first letter of a code. There is no way out without a choice: Esc also
// gives the highlighted entry.
#pragma once

#include <cstdint>
#include <string>

#include "kit/pick_list.h"
#include "pc/machine.h"

namespace forms {

constexpr const char* kStatePickTitle = " Abbreviated State & Territory Names ";

// Opens the list (columns 8-73, rows 7-19, in `colours`) with the highlight on
// entry `StateChoice` (1 at program start, kept for the run), leaves the
// number of the entry highlighted at the end in `StateChoice`, and returns
// that entry's full text ("NY New York").
std::string PickState(kit::Kit& kit, const kit::PickColours& colours, uint16_t& StateChoice);

}  // namespace forms
