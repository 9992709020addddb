// The ZIP directory stand-in: a resident module in the emulated PC that
// answers ZIPKEY's interrupt B3h from zipcodes.tsv (see records/zip_table.h), so that
// F2 in the entry form fills city and state as it did with ZIPKEY loaded.
//
// It takes one block of emulated memory for itself:
//
// | offset | size | meaning                                              |
// |--------|------|------------------------------------------------------|
// | 0000h  | -    | the INT B3h handler's entry (vector B3h points here)  |
// | 0075h  | 6    | "ZIPKEY", the signature callers test for              |
// | 007Bh  | 5    | 0; the block is 128 bytes                             |
//
// Functions, answered as ZIPKEY answers them (see zip_key.h for the
// registers): 76h writes the city at ES:DI and advances DI past it, 75h
// gives the state index in AL, 72h the state code in AL (first letter) and AH
// for a state index in BL. The carry flag is set for a ZIP code or state
// index it does not know (AL is then 0 for 75h). Cities come in mixed case as
// the postal service writes them ("Beverly Hills"), which is also how a user
// types them into the form. Any other function goes on to the vector that
// was there before.
#pragma once

#include <string>
#include <string_view>

#include "pc/machine.h"
#include "records/zip_table.h"

namespace resident {

using records::kZipTableFileName;
using records::ParseZipTable;
using records::ZipEntry;
using records::ZipTable;

// Makes the stand-in resident with the given table; false (and nothing
// changed) when no memory is left for it.
bool InstallZipDirectory(pc::Machine& machine, ZipTable table);

// Reads the table at `path` through the machine's DOS file service and makes
// the stand-in resident. False, leaving the machine as it was, when the file
// cannot be read or is not a valid table; `error`, when given, then says why.
bool InstallZipDirectory(pc::Machine& machine, std::string_view path, std::string* error = nullptr);

}  // namespace resident
