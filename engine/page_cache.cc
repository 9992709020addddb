// The page cache: strictly least-recently-used, found by a hash of (owner,
// page number); dirty pages go back to disk only when their slot is taken or
// their index is released.
#include "engine/page_cache.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "engine/engine.h"
#include "host/huge_pages.h"

namespace engine {

namespace {

// Pages a write-back joins into one transfer at most: 512 KB.
constexpr std::size_t kPagesPerTransfer = 256;
// Indexes of more pages than this (8 MB) outgrow the processor's caches: a
// page found in the page cache is fetched whole before it is searched.
constexpr int32_t kPrefetchFromPages = 4096;
// Entries of the hash table of a new cache; it doubles as slots are taken.
constexpr std::size_t kFirstTableSize = 64;
// Page images of this many bytes and more are asked for on huge pages.
constexpr std::size_t kHugePagesFrom = 4 << 20;

}  // namespace

PageCache::PageCache(int count)
    : count_(count),
      slots_(std::make_unique_for_overwrite<CacheSlot[]>(static_cast<std::size_t>(count) + 1)),
      prev_(std::make_unique_for_overwrite<int32_t[]>(static_cast<std::size_t>(count) + 1)),
      next_(std::make_unique_for_overwrite<int32_t[]>(static_cast<std::size_t>(count) + 1)) {
  prev_[0] = next_[0] = 0;
  Rehash(kFirstTableSize);
  const std::size_t bytes = (static_cast<std::size_t>(count) + 1) * sizeof(Image);
  images_.reset(new (std::nothrow) Image[static_cast<std::size_t>(count) + 1]);
  if (!images_) throw std::bad_alloc();
  // Thousands of pages at 4 KB each are more than the processor's address
  // translation holds: every page visited would cost a table walk besides.
  // Slots are taken in order, so a small index touches few huge pages. A
  // cache smaller than a few huge pages gains nothing, and would only split
  // the heap's mapping where it lies.
  if (bytes >= kHugePagesFrom) host::PreferHugePages(images_.get(), bytes);
}

int PageCache::Oldest() {
  if (used_ == count_) return next_[0];
  const int s = ++used_;
  slots_[s] = kUnused;
  // It goes to the head: older than every slot taken before it, and the one
  // its caller touches at once, so the order of the rest holds.
  prev_[s] = 0;
  next_[s] = next_[0];
  prev_[next_[0]] = s;
  next_[0] = s;
  if (2 * static_cast<std::size_t>(used_) > table_.size()) Rehash(2 * table_.size());
  return s;
}

void PageCache::Rehash(std::size_t size) {
  table_.assign(size, 0);
  mask_ = size - 1;
  for (int s = 1; s <= used_; ++s)
    if (slots_[s].Owner != nullptr) Enter(s);
}

std::size_t PageCache::Home(const KeyIndex* owner, int32_t n) const {
  uint64_t h =
      reinterpret_cast<uintptr_t>(owner) ^ (static_cast<uint64_t>(n) * 0x9E3779B97F4A7C15u);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9u;
  h ^= h >> 32;
  return static_cast<std::size_t>(h) & mask_;
}

int PageCache::Find(const KeyIndex* owner, int32_t n) const {
  for (std::size_t i = Home(owner, n);; i = (i + 1) & mask_) {
    const int32_t s = table_[i];
    if (s == 0) return 0;
    if (slots_[s].Owner == owner && slots_[s].PageNo == n) return s;
  }
}

void PageCache::Enter(int s) {
  std::size_t i = Home(slots_[s].Owner, slots_[s].PageNo);
  while (table_[i] != 0) i = (i + 1) & mask_;
  table_[i] = s;
}

void PageCache::Remove(int s) {
  std::size_t i = Home(slots_[s].Owner, slots_[s].PageNo);
  while (table_[i] != s) {
    if (table_[i] == 0) return;
    i = (i + 1) & mask_;
  }
  // Entries after the hole that could not sit at their home move back into
  // it, so that no search stops early at the gap.
  for (std::size_t j = i;;) {
    j = (j + 1) & mask_;
    const int32_t t = table_[j];
    if (t == 0) break;
    const std::size_t k = Home(slots_[t].Owner, slots_[t].PageNo);
    const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
    if (stays) continue;
    table_[i] = t;
    i = j;
  }
  table_[i] = 0;
}

void PageCache::Touch(int s) {
  if (prev_[0] == s) return;  // the newest already: the root, on every search
  next_[prev_[s]] = next_[s];
  prev_[next_[s]] = prev_[s];
  const int last = prev_[0];
  next_[last] = s;
  prev_[s] = last;
  next_[s] = 0;
  prev_[0] = s;
}

int PageCache::RecencyAt(int position) const {
  const int never_taken = count_ - used_;
  if (position <= never_taken) return used_ + position;
  int s = 0;
  for (int i = never_taken; i < position; ++i) s = next_[s];
  return s;
}

void Engine::TouchSlot(int slot) { cache_->Touch(slot); }

void Engine::PackPage(int slot, uint8_t key_length) {
  engine::PackPage(SlotImage(slot), key_length);
}

void Engine::UnpackPage(int slot, uint8_t key_length) {
  engine::UnpackPage(SlotImage(slot), key_length);
}

void Engine::WriteBack(int slot, KeyIndex& owner) {
  CacheSlot& s = cache_->slot(slot);
  PackPage(slot, owner.KeyLength);
  PutRec(owner, s.PageNo, SlotImage(slot));
  s.Dirty = false;
}

// Empties the least recently used slot for another page, writing it back
// first when it changed.
int Engine::TakeOldestSlot() {
  const int s = cache_->Oldest();
  CacheSlot& slot = cache_->slot(s);
  if (slot.Owner != nullptr) {
    if (slot.Dirty) WriteBack(s, *slot.Owner);
    cache_->Remove(s);
    slot.Owner = nullptr;
  }
  return s;
}

int Engine::FetchPage(KeyIndex& index, int32_t n) {
  if (n < 1 || n >= index.RecTotal) IndexDamaged(index, n);
  int s = cache_->Find(&index, n);
  if (s != 0) {
    // A search looks at the count and then at entries anywhere in the page,
    // one after another: fetched all at once, the page costs one wait on
    // memory instead of one per step when it has left the processor's cache.
    // A small index stays in that cache, and the fetch would only cost time.
    if (index.RecTotal > kPrefetchFromPages) {
      const uint8_t* image = SlotImage(s);
      for (std::size_t at = 0; at < PageImageSize; at += 64) __builtin_prefetch(image + at);
    }
  } else {
    s = TakeOldestSlot();
    CacheSlot& slot = cache_->slot(s);
    GetRec(index, n, SlotImage(s));
    UnpackPage(s, index.KeyLength);
    CheckPage(index, n, Page(s));
    slot.Owner = &index;
    slot.PageNo = n;
    slot.Dirty = false;
    cache_->Enter(s);
  }
  TouchSlot(s);
  return s;
}

int Engine::AllocPage(KeyIndex& index, int32_t& n) {
  const int s = TakeOldestSlot();
  CacheSlot& slot = cache_->slot(s);
  n = TakeFreeRecord(index);
  // A new page starts blank: the bytes past its last entry reach the file,
  // and left over from the slot's last page they would depend on which slot
  // it got, and so on the cache's size.
  std::memset(SlotImage(s), 0, PageImageSize);
  slot.Owner = &index;
  slot.PageNo = n;
  slot.Dirty = false;
  cache_->Enter(s);
  TouchSlot(s);
  return s;
}

void Engine::FreePage(int slot) {
  CacheSlot& s = cache_->slot(slot);
  DeleteRec(*s.Owner, s.PageNo);
  cache_->Remove(slot);
  s.Owner = nullptr;
  s.Dirty = false;
}

void Engine::ReleasePages(KeyIndex& index) {
  // Dirty pages go back in page order: one sweep along the file rather than
  // a jump for every page.
  std::vector<int> dirty;
  for (int s = 1; s <= cache_->used(); ++s) {
    CacheSlot& slot = cache_->slot(s);
    if (slot.Owner != &index) continue;
    if (slot.Dirty) dirty.push_back(s);
    cache_->Remove(s);
    slot.Owner = nullptr;
  }
  std::sort(dirty.begin(), dirty.end(),
            [&](int a, int b) { return cache_->slot(a).PageNo < cache_->slot(b).PageNo; });
  // Pages next to each other in the file go in one transfer.
  std::size_t first = 0;
  while (first < dirty.size()) {
    std::size_t end = first + 1;
    while (end < dirty.size() && end - first < kPagesPerTransfer &&
           cache_->slot(dirty[end]).PageNo == cache_->slot(dirty[end - 1]).PageNo + 1)
      ++end;
    WriteBackRun(std::span<const int>(dirty).subspan(first, end - first), index);
    first = end;
  }
}

void Engine::WriteBackRun(std::span<const int> slots, KeyIndex& owner) {
  if (slots.size() == 1) return WriteBack(slots[0], owner);
  EnterCall("PutRec");
  if (!owner.gathered.empty()) WriteGathered(owner);
  const int32_t n = cache_->slot(slots[0]).PageNo;
  std::vector<std::span<const uint8_t>> pieces;
  pieces.reserve(slots.size());
  for (int s : slots) {
    PackPage(s, owner.KeyLength);
    pieces.push_back({SlotImage(s), owner.record_length});
  }
  // Pages are rewritten or appended, never written past the end (PutRec).
  EngineError = owner.is_open ? 0 : engine_error::kFileNotOpen;
  CheckIo(owner, n);
  const int64_t last = int64_t{n} + static_cast<int64_t>(slots.size()) - 1;
  const pc::IoResult r =
      n < 0 || last > owner.RecTotal
          ? pc::IoResult{}
          : files_.WriteAtGather(owner.handle, static_cast<uint64_t>(n) * owner.record_length,
                                 pieces);
  if (r.error != 0 || r.count != slots.size() * owner.record_length)
    EngineError = engine_error::kDiskWrite;
  CheckIo(owner, n);
  for (int s : slots) cache_->slot(s).Dirty = false;
  LeaveCall();
}

}  // namespace engine
