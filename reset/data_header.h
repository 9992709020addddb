#pragma once

// Record 0 of VELMDB.DAT, the header of a data file of fixed 251-byte records. Record n starts at
// byte n * RecLen; nothing lies before, between or after the records. Integers are little-endian.
//
// | offset | size | field        | meaning                                                      |
// |--------|------|--------------|--------------------------------------------------------------|
// | 0      | 4    | `FreeHead`   | int32: first record on the free chain, -1 when it is empty   |
// | 4      | 4    | `FreeCount`  | int32: records on the free chain                             |
// | 8      | 4    | `StoredRoot` | int32: root page of an index file; 0 in a data file          |
// | 12     | 2    | `RecLen`     | uint16: record length the file was made with                 |
// | 14     | 237  | -            | zero bytes; nobody reads them                                |
//
// A data record (1 and up) is in use when its first four bytes are zero. A free record holds
// there, as an int32, the number of the next free record or -1 at the end of the chain.

#include <array>
#include <cstdint>

namespace reset {

inline constexpr uint16_t MaxDataRecSize = 251;  // the one record length of VELMDB.DAT
inline constexpr int HeaderSize = 14;
inline constexpr int32_t NoRecord = -1;

using RecordBuffer = std::array<uint8_t, MaxDataRecSize>;

struct DataHeader {
  int32_t FreeHead = NoRecord;
  int32_t FreeCount = 0;
  int32_t StoredRoot = 0;
  uint16_t RecLen = MaxDataRecSize;
};

// Record 0 as written: the header followed by zero bytes.
RecordBuffer EncodeHeader(const DataHeader& header);
DataHeader DecodeHeader(const RecordBuffer& record);

// The first word of a data record: zero for a record in use, the chain link of a free one.
int32_t FirstWord(const RecordBuffer& record);
void SetFirstWord(RecordBuffer& record, int32_t value);

}  // namespace reset
