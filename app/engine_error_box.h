// The program's part of a fatal storage error: the 220 Hz tone, the error box
// (columns 5-75, rows 18-23, bright white on black) with the error and a note
// on the report file, one key, and row 24 cleared in a full-screen window.
//
// The box is written cell by cell into video memory (the kit's console
// writing would scroll the window at its bottom right corner).
#pragma once

#include "engine/engine.h"
#include "kit/kit.h"

namespace app {

void ShowEngineErrorBox(kit::Kit& kit, const engine::FatalErrorNotice& notice);

}  // namespace app
