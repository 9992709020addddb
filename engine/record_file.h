// A file of fixed-length records, numbered from 0. Record 0 is the header;
// records from 1 on belong to the caller, or lie on the chain of free records.
// The layout of record 0 and of a free record: the tables in
// formats/data_file.h, which dbreset reads and writes too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/data_file.h"

namespace engine {

// Header fields at the start of record 0.
using formats::FreeCountOffset;
using formats::FreeHeadOffset;
using formats::RecLenOffset;
using formats::StoredRootOffset;

struct RecordFile {
  // The open file: its DOS handle, the record length it was opened with, and
  // the name it was made or opened under (the error report prints it).
  bool is_open = false;
  int handle = -1;
  uint16_t record_length = 0;
  std::string name;

  // The header, authoritative while the file is open; the disk copy is
  // rewritten only by MakeFile, FlushFile and CloseFile.
  int32_t FreeHead = 0;
  int32_t FreeCount = 0;
  int32_t StoredRoot = 0;
  uint16_t RecLen = 0;
  // Record 0 as it is on the disk, as last read or written. A flush or close
  // that would write the same bytes writes nothing: a run that changed
  // nothing leaves the file, and its time, as it found them (a sync tool
  // that watches the time would otherwise see a change at every run).
  std::vector<uint8_t> header_on_disk;
  // Records in the file including record 0; taken from the file's length.
  int32_t RecTotal = 0;

  // Appended records held back to go out in one transfer (Engine::GatherAppends):
  // records gathered_first ... gathered_first + gathered.size() / record_length - 1.
  bool gather_appends = false;
  int32_t gathered_first = 0;
  std::vector<uint8_t> gathered;
};

inline int32_t RecordCount(const RecordFile& file) { return file.RecTotal; }
// FreeCount comes from the file and may hold anything, so the difference is
// taken in 64 bits and held to the int32 range rather than overflowing.
inline int32_t LiveRecordCount(const RecordFile& file) {
  const int64_t live = int64_t{file.RecTotal} - file.FreeCount - 1;
  return static_cast<int32_t>(std::clamp<int64_t>(live, INT32_MIN, INT32_MAX));
}

}  // namespace engine
