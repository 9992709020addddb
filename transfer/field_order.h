// The field-order screen of the import: the user gives, for each of the
// eleven address fields, its column in the text file (0: not in the file).
// Two numbers alike are refused with the "no duplicate numbers" box. The
// values stay in the import state for the rest of the run, also after Esc.
//
// Keys: Enter and Down next field, Up previous (both wrap round), F1 the
// editing-keys help, F10 accept, Esc abort.
#pragma once

#include "exchange/import_state.h"
#include "screen/display.h"

namespace transfer {

// Shows the screen, edits the positions and leaves the work area cleared and
// the bars drawn again; sets FieldPositions, ImportFieldCount and, on Esc,
// Aborted.
void AskFieldOrder(screen::Display& display, exchange::ImportState& state);

}  // namespace transfer
