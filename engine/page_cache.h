// The engine-wide cache of index pages: 31 slots shared by every open index,
// replaced strictly least-recently-used, written back only when a dirty slot
// is taken for another page or its index is flushed or closed.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine_limits.h"
#include "engine/key_index.h"

namespace engine {

struct CacheSlot {
  uint8_t image[PageImageSize];  // one page in the in-memory layout
  KeyIndex* Owner;               // nullptr: the slot is free
  int32_t PageNo;
  bool Dirty;
};

// Slots 1 to 31 (index 0 unused, so slot numbers read as the PC's did), and
// the recency list, least recently used first: positions 1 to 31 each hold a
// slot number, every one exactly once.
struct PageCache {
  std::array<CacheSlot, CacheSlots + 1> slots;
  std::array<uint8_t, CacheSlots + 1> RecencyList;
};

}  // namespace engine
