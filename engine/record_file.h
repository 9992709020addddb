// A file of fixed-length records, numbered from 0. Record 0 is the header;
// records from 1 on belong to the caller, or lie on the chain of free records.
//
// Record 0 (little-endian):
// | Offset | Size         | Meaning                                                    |
// |--------|--------------|------------------------------------------------------------|
// | 0      | 4            | FreeHead: first record on the free chain, -1 when empty    |
// | 4      | 4            | FreeCount: records on the free chain                       |
// | 8      | 4            | StoredRoot: root page of an index file, 0 in data files    |
// | 12     | 2            | RecLen: record length the file was made with (unsigned)    |
// | 14     | RecLen - 14  | zero bytes                                                 |
//
// A free record (1 ... RecTotal - 1):
// | Offset | Size         | Meaning                                                    |
// |--------|--------------|------------------------------------------------------------|
// | 0      | 4            | next free record, -1 at the end of the chain (never 0)     |
// | 4      | RecLen - 4   | no meaning                                                 |
//
// Record n lies at byte n * RecLen; nothing else is in the file. A record in
// use keeps a 32-bit zero in its first four bytes, so a record is free exactly
// when they are not zero (the index rebuild and the reset utility rely on it).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace engine {

// Header fields at the start of record 0.
constexpr int FreeHeadOffset = 0;
constexpr int FreeCountOffset = 4;
constexpr int StoredRootOffset = 8;
constexpr int RecLenOffset = 12;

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
  // Records in the file including record 0; taken from the file's length.
  int32_t RecTotal = 0;
};

inline int32_t RecordCount(const RecordFile& file) { return file.RecTotal; }
// FreeCount comes from the file and may hold anything, so the difference is
// taken in 64 bits and held to the int32 range rather than overflowing.
inline int32_t LiveRecordCount(const RecordFile& file) {
  const int64_t live = int64_t{file.RecTotal} - file.FreeCount - 1;
  return static_cast<int32_t>(std::clamp<int64_t>(live, INT32_MIN, INT32_MAX));
}

}  // namespace engine
