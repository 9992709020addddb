// Files of fixed-length records: VELMDB.DAT, and VELMDB.IXN, whose records are index pages.
// Record n lies at byte n * RecLen; nothing lies before, between or after the records, and the
// records in the file are its length divided by RecLen (a partial record at the end is no
// record). Record 0 is the header; records from 1 on belong to the caller or lie on the chain
// of free records. Integers are little-endian.
//
// Record 0, the header:
// | offset | size        | field        | meaning                                               |
// |--------|-------------|--------------|-------------------------------------------------------|
// | 0      | 4           | `FreeHead`   | int32: first record on the free chain, -1 when empty  |
// | 4      | 4           | `FreeCount`  | int32: records on the free chain                      |
// | 8      | 4           | `StoredRoot` | int32: root page of an index file; 0 in a data file   |
// | 12     | 2           | `RecLen`     | uint16: record length the file was made with          |
// | 14     | RecLen - 14 | -            | written as zero bytes; nobody reads them              |
//
// A free record (1 ... records - 1):
// | offset | size        | meaning                                                          |
// |--------|-------------|------------------------------------------------------------------|
// | 0      | 4           | int32: next free record, -1 at the end of the chain (never 0)    |
// | 4      | RecLen - 4  | no meaning                                                       |
//
// The free chain is a stack: the record deleted last is its head. In VELMDB.DAT a record in use
// keeps a 32-bit zero in its first four bytes (the address record's status word), so a data
// record is free exactly when they are not zero; the index rebuild and dbreset rely on it. An
// index page in use has no such mark: a page is free when it is on the chain.
#pragma once

#include <cstdint>

#include "formats/le.h"

namespace formats {

inline constexpr uint16_t MaxDataRecSize = 251;  // longest record; the record of VELMDB.DAT
inline constexpr uint16_t HeaderSize = 14;       // header bytes; also the shortest record
inline constexpr int32_t NoRecord = -1;          // end of a free chain

inline constexpr int FreeHeadOffset = 0;
inline constexpr int FreeCountOffset = 4;
inline constexpr int StoredRootOffset = 8;
inline constexpr int RecLenOffset = 12;

struct DataHeader {
  int32_t FreeHead = NoRecord;
  int32_t FreeCount = 0;
  int32_t StoredRoot = 0;
  uint16_t RecLen = MaxDataRecSize;
};

// The 14 header bytes; the caller owns the zero bytes after them.
inline void EncodeHeader(const DataHeader& header, uint8_t* record0) {
  PutLE32Signed(record0 + FreeHeadOffset, header.FreeHead);
  PutLE32Signed(record0 + FreeCountOffset, header.FreeCount);
  PutLE32Signed(record0 + StoredRootOffset, header.StoredRoot);
  PutLE16(record0 + RecLenOffset, header.RecLen);
}

inline DataHeader DecodeHeader(const uint8_t* record0) {
  return DataHeader{GetLE32Signed(record0 + FreeHeadOffset),
                    GetLE32Signed(record0 + FreeCountOffset),
                    GetLE32Signed(record0 + StoredRootOffset), GetLE16(record0 + RecLenOffset)};
}

// The first word of a record: zero for a data record in use, the chain link of a free record.
inline int32_t FirstWord(const uint8_t* record) { return GetLE32Signed(record); }
inline void SetFirstWord(uint8_t* record, int32_t value) { PutLE32Signed(record, value); }

// Whether `link`, read from a free record, is one the engine can have written into a file of
// `records` records (header included): the end mark, or a record of the file (a record
// deleted twice links to itself; the chain's check finds that loop).
inline bool IsFreeLink(int32_t link, int64_t records) {
  return link == NoRecord || (link >= 1 && link < records);
}

// What a record's status word says when the free chain is rebuilt from the records: in use
// (0), free (a link the engine can have written), or damaged. A damaged word may belong to an
// address, so both rebuilds keep such a record in use (its word set to 0) rather than let the
// next Add overwrite it.
enum class RecordStatus { kInUse, kFree, kDamaged };
inline RecordStatus ClassifyStatus(int32_t status, int64_t records) {
  if (status == 0) return RecordStatus::kInUse;
  return IsFreeLink(status, records) ? RecordStatus::kFree : RecordStatus::kDamaged;
}

}  // namespace formats
