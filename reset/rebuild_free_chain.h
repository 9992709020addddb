#pragma once

#include "reset/reset_file.h"

namespace reset {

// Rebuilds the free chain and header of a data file from its records: every record whose
// first word is nonzero goes on the chain, highest number first, and record 0 gets a fresh
// header. Records in use and the bytes after a free record's link are left alone; a trailing
// part of a record is ignored. Returns 0, or the run-time error number of the first failed
// transfer (the file may then be partly relinked; a second run redoes it all).
int RebuildFreeChain(ResetFile& file);

}  // namespace reset
