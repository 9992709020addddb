#pragma once

#include <cstdint>

#include "formats/data_file.h"
#include "reset/reset_file.h"

namespace reset {

// What a rebuild found, for the lines dbreset prints after its work.
struct ResetCounts {
  int64_t in_use = 0;      // records whose status word is zero, kept as they were
  int64_t free = 0;        // records now on the free chain
  int64_t unreadable = 0;  // damaged status words, now zero: kept in use
  int64_t tail_bytes = 0;  // bytes after the last whole record, left as they were
};

// Rebuilds the free chain and header of a data file from its records: every free record goes
// on the chain, highest number first, and record 0 gets a fresh header. A record is free when
// its status word is a link the engine can have written (-1, or a record of the file);
// a status word that is neither zero nor such a link is damage, and since the record may well
// be an address in use, its status word is set to zero (in use) rather than the address lost.
// Records in use and the bytes after a free record's link are left alone; a trailing part of a
// record is left untouched. Returns 0, or the run-time error number of the first failed
// transfer (the file may then be partly relinked; a second run redoes it all).
int RebuildFreeChain(ResetFile& file, ResetCounts* counts = nullptr);

// Writes record 0: `header`, then zero bytes to the record's end. The default header is that of
// a data file without records, which a file too short for any header gets. Returns 0 or the
// run-time error number.
int WriteHeaderRecord(ResetFile& file, const formats::DataHeader& header = {});

}  // namespace reset
