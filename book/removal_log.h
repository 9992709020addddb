// The removal log: the record numbers removed from a data base that is
// synced with a folder of cards (its links file is there), each with the
// fingerprint of the record removed. The data file's free chain hands a
// removed record's number to the next record added, so without the log the
// sync could not tell a new record in an old slot from an edit of the old
// one; with it, a slot logged as removed holds a new record.
//
// VELMDB.SYR, text, one line per removal, appended:
//
//   | field | meaning                                              |
//   |-------|------------------------------------------------------|
//   | 1     | record number, decimal                               |
//   | 2     | ContactFingerprint of the record removed, 16 hex     |
//
// separated by one blank, each line ending in LF. The sync reads it whole
// and, once its links file says so, no longer counts what it has read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos_files.h"

namespace book {

struct Removal {
  int32_t number = 0;
  uint64_t fingerprint = 0;
  bool operator==(const Removal&) const = default;
};

// One removal appended to `log_name` when `links_name` is there (a data base
// never synced keeps no log). A log that cannot be written is let be: the
// removal itself goes on.
void NoteRemoval(pc::DosFiles& files, const std::string& links_name, const std::string& log_name,
                 const Removal& removal);

// The line of a removal, and the removals of a log's bytes (a line that is
// not one, such as one cut short by a crash, is passed over). Pure.
std::string RemovalLine(const Removal& removal);
std::vector<Removal> ParseRemovalLog(std::string_view bytes);

}  // namespace book
