// The fixed sizes of the record storage engine. Files made by the PC program
// depend on every one of them, so none may change.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/data_file.h"
#include "formats/index_page.h"

namespace engine {

// Data files (formats/data_file.h): the longest record length a data file may have, and the
// header bytes of record 0, also the shortest record.
using formats::HeaderSize;
using formats::MaxDataRecSize;

// Index files (formats/index_page.h): the longest key length, entries a page holds, fewest
// entries in any page but the root, bytes of one entry in the in-memory page.
using formats::EntrySize;
using formats::MaxKeyLen;
using formats::PageCapacity;
using formats::PageMinimum;
constexpr int PageImageSize = 5 + PageCapacity * EntrySize;  // 2,045

// The position trail: deep enough for any tree an index file of 2^31 pages can
// hold (a tree of depth d needs at least 2 * 31^(d - 2) pages on its last level).
constexpr int TrailDepth = 16;

// Page cache: the PC's 31 slots, which its memory figures below count, and
// the slots the engine takes here unless told otherwise: 24,576 pages of up to
// 2 KB, 48 MB at most, the whole index of a million keys. Images are touched
// only when used, so a small data base costs little of it.
constexpr int CacheSlots = 31;
constexpr int DefaultCacheSlots = 24576;
constexpr std::size_t SlotSize = 2054;  // page image plus bookkeeping; also the work buffer

// Appended data records gathered into one transfer at most (GatherAppends).
constexpr std::size_t GatherBytes = 256 * 1024;

// Memory the engine takes at start-up (cache, recency list of 31 16-bit
// numbers, work buffer), and what must be free besides for the program.
constexpr std::size_t EngineMemory = CacheSlots * SlotSize + 62 + SlotSize;  // 65,790
constexpr std::size_t MemoryNeeded = EngineMemory + 9000;                    // 74,790

// Page size of an index with key length k.
using formats::PageSize;

}  // namespace engine
