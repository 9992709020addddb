// Index pages: the packed layout on disk and the fixed layout in memory, and
// the order of their entries.
//
// A page on disk: the table in formats/index_page.h, which dbreset --check reads too.
//
// The page in memory (a cache slot's image) is the same with the stride fixed
// at 34 (EntrySize) and 25 key characters, so the layouts coincide for k = 25
// and PackPage/UnpackPage convert for any other key length.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/engine_limits.h"
#include "formats/index_page.h"
#include "formats/le.h"

namespace engine {

using formats::CountOffset;
using formats::EntriesOffset;
using formats::LeftChildOffset;
// Within an entry.
using formats::ChildOffset;
using formats::KeyOffset;
using formats::RecNoOffset;

// Turns a page image in memory into the disk layout for key length k, in
// place (all 60 entries, whatever Count says). Nothing to do for k = 25.
void PackPage(uint8_t* image, uint8_t key_length);
// The reverse; entry bytes past the first k + 9 keep what the image held.
void UnpackPage(uint8_t* image, uint8_t key_length);

// The order of entries (formats/index_page.h).
using formats::CompareEntry;

// One entry as it lies in a page image in memory.
struct EntryBytes {
  uint8_t bytes[EntrySize];
};

// Access to a page image in the in-memory layout; entries count from 1, and
// Child(0) is the LeftChild, so "the child right of entry i" works for i = 0.
class PageView {
 public:
  explicit PageView(uint8_t* image) : p_(image) {}

  int Count() const { return static_cast<int8_t>(p_[CountOffset]); }
  void SetCount(int count) { p_[CountOffset] = static_cast<uint8_t>(count); }
  int32_t LeftChild() const { return formats::GetLE32Signed(p_ + LeftChildOffset); }
  void SetLeftChild(int32_t page) { formats::PutLE32Signed(p_ + LeftChildOffset, page); }

  uint8_t* Entry(int i) { return p_ + EntriesOffset + (i - 1) * EntrySize; }
  const uint8_t* Entry(int i) const { return p_ + EntriesOffset + (i - 1) * EntrySize; }
  int32_t RecNo(int i) const { return formats::GetLE32Signed(Entry(i) + RecNoOffset); }
  int32_t Child(int i) const {
    return i == 0 ? LeftChild() : formats::GetLE32Signed(Entry(i) + ChildOffset);
  }
  void SetChild(int i, int32_t page) {
    if (i == 0) {
      SetLeftChild(page);
    } else {
      formats::PutLE32Signed(Entry(i) + ChildOffset, page);
    }
  }
  // The key of entry i; a length byte past 25 cannot overrun the entry.
  std::string_view Key(int i) const {
    const uint8_t* e = Entry(i) + KeyOffset;
    return {reinterpret_cast<const char*>(e + 1), e[0] <= MaxKeyLen ? e[0] : MaxKeyLen};
  }
  uint8_t KeyLengthByte(int i) const { return Entry(i)[KeyOffset]; }

  void GetEntry(int i, EntryBytes& e) const { std::memcpy(e.bytes, Entry(i), EntrySize); }
  void PutEntry(int i, const EntryBytes& e) { std::memcpy(Entry(i), e.bytes, EntrySize); }
  // Moves `count` entries starting at `from` so that they start at `to`.
  void MoveEntries(int to, int from, int count) {
    if (count > 0)
      std::memmove(Entry(to), Entry(from), static_cast<std::size_t>(count) * EntrySize);
  }

 private:
  uint8_t* p_;
};

// A new entry (key cut to 25 characters; the unused key bytes are zero).
EntryBytes MakeEntry(int32_t rec, int32_t child, std::string_view key);
inline int32_t EntryChild(const EntryBytes& e) {
  return formats::GetLE32Signed(e.bytes + ChildOffset);
}
inline void SetEntryChild(EntryBytes& e, int32_t page) {
  formats::PutLE32Signed(e.bytes + ChildOffset, page);
}

// Where the in-page search ended: `found` with the entry number `k`, and `r`,
// the number of entries smaller than the search pair (the child to descend to).
struct PageSearch {
  bool found = false;
  int k = 0;
  int r = 0;
};
// Binary search of a page for (key, rec).
PageSearch SearchPage(const PageView& page, std::string_view key, int32_t rec, bool duplicates);

}  // namespace engine
