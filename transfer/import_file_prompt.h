// The import's file-name prompt on row 24: a name typed (in capitals) or
// chosen from the directory list on F1, Esc to give up. A name that does not
// open is reported on row 25 ("Cannot find ... hit any key") and the prompt
// starts again empty.
#pragma once

#include "exchange/import_state.h"
#include "pc/text_file.h"
#include "screen/display.h"

namespace transfer {

// True with `file` open for reading; false after Esc, with Aborted set. Rows
// 24 and 25 are cleared either way.
bool AskImportFile(screen::Display& display, exchange::ImportState& state, pc::TextReader& file);

}  // namespace transfer
