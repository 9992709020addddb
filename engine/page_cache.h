// The engine-wide cache of index pages, shared by every open index, replaced
// strictly least-recently-used, written back only when a dirty slot is taken
// for another page or its index is flushed or closed.
//
// The PC had room for 31 slots; here the cache holds as many as the engine is
// started with (Engine::cache_slots), thousands by default. What reaches the
// files does not depend on that number: a page's number is taken when it is
// allocated, never when it is written, and every dirty page is written before
// a flush or close ends, so the same operations leave the same bytes.
//
// A slot is found by a hash of (owner, page number) into an open-addressed
// table, and the recency list is a doubly linked list through the slots, so
// that neither costs more with thousands of slots than with 31.
//
// Slots are handed out in order, and a slot never handed out is free and
// older than every other: until the cache has used them all, the oldest is
// simply the next one. So nothing of a slot is set up before it is first
// taken, and the table grows with the slots in use: a run that uses 20 pages
// of a cache of thousands pays for 20, not for thousands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/engine_limits.h"
#include "engine/key_index.h"

namespace engine {

struct CacheSlot {
  KeyIndex* Owner;  // nullptr: the slot is free
  int32_t PageNo;
  bool Dirty;  // the image changed since it was read or made
};

// Slots 1 to `count` (index 0 unused, so slot numbers read as the PC's did).
class PageCache {
 public:
  explicit PageCache(int count);

  int count() const { return count_; }
  // Slots taken at least once: 1 to used(); every later one is free.
  int used() const { return used_; }
  // A slot taken at least once (Oldest() hands them out).
  CacheSlot& slot(int s) { return slots_[s]; }
  // Any slot 1 to count().
  const CacheSlot& slot(int s) const { return s <= used_ ? slots_[s] : kUnused; }
  uint8_t* image(int s) { return images_[s].bytes; }

  // The slot holding page n of `owner`, 0 when none does.
  int Find(const KeyIndex* owner, int32_t n) const;
  // Enters slot s, whose Owner and PageNo are set, into the table.
  void Enter(int s);
  // Takes slot s, still holding its Owner and PageNo, out of the table.
  void Remove(int s);

  // The least recently used slot, which the caller takes and touches. While
  // slots were never taken, it is the first of them, set up here.
  int Oldest();
  void Touch(int s);
  // The slot at position 1 ... count of the recency list (a walk; for tests).
  int RecencyAt(int position) const;

 private:
  static constexpr CacheSlot kUnused{nullptr, 0, false};

  std::size_t Home(const KeyIndex* owner, int32_t n) const;
  // The table at `size` entries, holding every slot that has an owner.
  void Rehash(std::size_t size);

  int count_;
  int used_ = 0;
  // Slots 0 to count_, set up as they are first taken (used_); 0 unused.
  std::unique_ptr<CacheSlot[]> slots_;
  // Links of the recency list through slots 1 to used_; 0 is its head and
  // tail. Slots never taken come before the head, in slot order.
  std::unique_ptr<int32_t[]> prev_, next_;
  // Slot numbers by hash, 0 = empty; a power of two at least twice the slots
  // in use.
  std::vector<int32_t> table_;
  std::size_t mask_ = 0;
  // Page images in the in-memory layout, each on a cache-line boundary: the
  // kernel copies a page read into them fastest there. Left uninitialised:
  // a slot's image is read or made before it is looked at.
  struct alignas(64) Image {
    uint8_t bytes[PageImageSize];
  };
  std::unique_ptr<Image[]> images_;
};

}  // namespace engine
