// The page cache: 31 slots, strictly least-recently-used, found by a linear
// scan of (owner, page number); dirty pages go back to disk only when their
// slot is taken or their index is released.
#include <cstring>

#include "engine/engine.h"

namespace engine {

void Engine::TouchSlot(int slot) {
  // Each slot number stands once in the list, so its first place is its only
  // one; recently used slots, the ones touched most, are found soonest from
  // the back.
  auto& list = cache_->RecencyList;
  int i = CacheSlots;
  while (i > 1 && list[i] != slot) --i;
  std::memmove(list.data() + i, list.data() + i + 1, static_cast<std::size_t>(CacheSlots - i));
  list[CacheSlots] = static_cast<uint8_t>(slot);
}

void Engine::PackPage(int slot, uint8_t key_length) {
  engine::PackPage(SlotImage(slot), key_length);
}

void Engine::UnpackPage(int slot, uint8_t key_length) {
  engine::UnpackPage(SlotImage(slot), key_length);
}

void Engine::WriteBack(int slot, KeyIndex& owner) {
  CacheSlot& s = cache_->slots[slot];
  PackPage(slot, owner.KeyLength);
  PutRec(owner, s.PageNo, SlotImage(slot));
  s.Dirty = false;
}

int Engine::FetchPage(KeyIndex& index, int32_t n) {
  if (n < 1 || n >= index.RecTotal) IndexDamaged(index, n);
  int s = 1;
  while (s <= CacheSlots && (cache_->slots[s].Owner != &index || cache_->slots[s].PageNo != n)) ++s;
  if (s > CacheSlots) {
    s = cache_->RecencyList[1];
    CacheSlot& slot = cache_->slots[s];
    if (slot.Dirty) WriteBack(s, *slot.Owner);
    slot.Owner = nullptr;
    GetRec(index, n, SlotImage(s));
    UnpackPage(s, index.KeyLength);
    CheckPage(index, n, Page(s));
    slot.Owner = &index;
    slot.PageNo = n;
    slot.Dirty = false;
  }
  TouchSlot(s);
  return s;
}

int Engine::AllocPage(KeyIndex& index, int32_t& n) {
  const int s = cache_->RecencyList[1];
  CacheSlot& slot = cache_->slots[s];
  if (slot.Dirty) WriteBack(s, *slot.Owner);
  slot.Owner = nullptr;
  n = TakeFreeRecord(index);
  slot.Owner = &index;
  slot.PageNo = n;
  slot.Dirty = false;
  TouchSlot(s);
  return s;
}

void Engine::FreePage(int slot) {
  CacheSlot& s = cache_->slots[slot];
  DeleteRec(*s.Owner, s.PageNo);
  s.Owner = nullptr;
  s.Dirty = false;
}

void Engine::ReleasePages(KeyIndex& index) {
  for (int s = 1; s <= CacheSlots; ++s) {
    CacheSlot& slot = cache_->slots[s];
    if (slot.Owner != &index) continue;
    slot.Owner = nullptr;
    if (slot.Dirty) WriteBack(s, index);
  }
}

}  // namespace engine
