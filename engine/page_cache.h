// The engine-wide cache of index pages: 31 slots shared by every open index,
// replaced strictly least-recently-used, written back only when a dirty slot
// is taken for another page or its index is flushed or closed.
//
// A slot is its page image plus its bookkeeping. The bookkeeping of all 31
// slots lies together, apart from the images, so that the linear search for
// a page reads a few cache lines rather than one in every image.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine_limits.h"
#include "engine/key_index.h"

namespace engine {

struct CacheSlot {
  KeyIndex* Owner;  // nullptr: the slot is free
  int32_t PageNo;
  bool Dirty;  // the image changed since it was read or made
};

// Slots 1 to 31 (index 0 unused, so slot numbers read as the PC's did), and
// the recency list, least recently used first: positions 1 to 31 each hold a
// slot number, every one exactly once.
struct PageCache {
  std::array<CacheSlot, CacheSlots + 1> slots;
  std::array<uint8_t, CacheSlots + 1> RecencyList;
  // Page images in the in-memory layout, each on a cache-line boundary: the
  // kernel copies a page read into them fastest there.
  struct alignas(64) Image {
    uint8_t bytes[PageImageSize];
  };
  std::array<Image, CacheSlots + 1> images;
};

}  // namespace engine
