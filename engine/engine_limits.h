// The fixed sizes of the record storage engine. Files made by the PC program
// depend on every one of them, so none may change.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Data files.
constexpr uint16_t MaxDataRecSize = 251;  // longest record a data file may have
constexpr uint16_t HeaderSize = 14;       // header bytes of record 0; also the shortest record

// Index files.
constexpr uint8_t MaxKeyLen = 25;  // longest key length an index may have
constexpr int PageCapacity = 60;   // entries a page holds
constexpr int PageMinimum = 30;    // fewest entries in any page but the root
constexpr int EntrySize = 34;      // bytes of one entry in the in-memory page
constexpr int PageImageSize = 5 + PageCapacity * EntrySize;  // 2,045

// The position trail: deep enough for any tree an index file of 2^31 pages can
// hold (a tree of depth d needs at least 2 * 31^(d - 2) pages on its last level).
constexpr int TrailDepth = 16;

// Page cache.
constexpr int CacheSlots = 31;
constexpr std::size_t SlotSize = 2054;  // page image plus bookkeeping; also the work buffer

// Memory the engine takes at start-up (cache, recency list of 31 16-bit
// numbers, work buffer), and what must be free besides for the program.
constexpr std::size_t EngineMemory = CacheSlots * SlotSize + 62 + SlotSize;  // 65,790
constexpr std::size_t MemoryNeeded = EngineMemory + 9000;                    // 74,790

// Page size of an index with key length k.
constexpr uint16_t PageSize(uint8_t key_length) {
  return static_cast<uint16_t>((key_length + 9) * PageCapacity + 5);
}

}  // namespace engine
