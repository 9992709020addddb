// Index pages: the packed layout on disk and the fixed layout in memory, and
// the order of their entries.
//
// A page on disk, k = the index's key length, stride = k + 9:
// | Offset                   | Size | Meaning                                             |
// |--------------------------|------|-----------------------------------------------------|
// | 0                        | 1    | Count: entries in use, 0 to 60 (signed 8-bit)       |
// | 1                        | 4    | LeftChild: page left of entry 1, 0 in a leaf        |
// | 5 + (i - 1) * stride     | 4    | RecNo of entry i: data record number                |
// | 9 + (i - 1) * stride     | 4    | Child of entry i: page right of entry i, 0 in a leaf |
// | 13 + (i - 1) * stride    | 1    | key length of entry i, 0 to k                       |
// | 14 + (i - 1) * stride    | k    | key characters; those past the length mean nothing  |
// All 60 entry places are present; those past Count mean nothing. The page is
// (k + 9) * 60 + 5 bytes, 2,045 for k = 25.
//
// The page in memory (a cache slot's image) is the same with the stride fixed
// at 34 (EntrySize) and 25 key characters, so the layouts coincide for k = 25
// and PackPage/UnpackPage convert for any other key length.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/engine_limits.h"
#include "platform/le.h"

namespace engine {

constexpr int CountOffset = 0;
constexpr int LeftChildOffset = 1;
constexpr int EntriesOffset = 5;
// Within an entry.
constexpr int RecNoOffset = 0;
constexpr int ChildOffset = 4;
constexpr int KeyOffset = 8;

// Turns a page image in memory into the disk layout for key length k, in
// place (all 60 entries, whatever Count says). Nothing to do for k = 25.
void PackPage(uint8_t* image, uint8_t key_length);
// The reverse; entry bytes past the first k + 9 keep what the image held.
void UnpackPage(uint8_t* image, uint8_t key_length);

// The order of entries: by key (unsigned characters, a shorter key before a
// longer one it begins), then, with duplicates allowed, by record number as
// an unsigned 32-bit value. -1, 0 or 1.
inline int CompareEntry(std::string_view key1, std::string_view key2, int32_t rec1, int32_t rec2,
                        bool duplicates) {
  // Eight characters at a time as big-endian words, whose order is the
  // characters' order: a search compares keys far more than anything else.
  const std::size_t n = key1.size() < key2.size() ? key1.size() : key2.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, key1.data() + i, 8);
    std::memcpy(&b, key2.data() + i, 8);
    if (a != b) {
      if constexpr (std::endian::native == std::endian::little) {
        a = __builtin_bswap64(a);
        b = __builtin_bswap64(b);
      }
      return a > b ? 1 : -1;
    }
  }
  for (; i < n; ++i) {
    const auto a = static_cast<uint8_t>(key1[i]), b = static_cast<uint8_t>(key2[i]);
    if (a != b) return a > b ? 1 : -1;
  }
  if (key1.size() != key2.size()) return key1.size() > key2.size() ? 1 : -1;
  if (!duplicates || rec1 == rec2) return 0;
  return static_cast<uint32_t>(rec1) > static_cast<uint32_t>(rec2) ? 1 : -1;
}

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
  int32_t LeftChild() const { return platform::GetLE32Signed(p_ + LeftChildOffset); }
  void SetLeftChild(int32_t page) { platform::PutLE32Signed(p_ + LeftChildOffset, page); }

  uint8_t* Entry(int i) { return p_ + EntriesOffset + (i - 1) * EntrySize; }
  const uint8_t* Entry(int i) const { return p_ + EntriesOffset + (i - 1) * EntrySize; }
  int32_t RecNo(int i) const { return platform::GetLE32Signed(Entry(i) + RecNoOffset); }
  int32_t Child(int i) const {
    return i == 0 ? LeftChild() : platform::GetLE32Signed(Entry(i) + ChildOffset);
  }
  void SetChild(int i, int32_t page) {
    if (i == 0) {
      SetLeftChild(page);
    } else {
      platform::PutLE32Signed(Entry(i) + ChildOffset, page);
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
  return platform::GetLE32Signed(e.bytes + ChildOffset);
}
inline void SetEntryChild(EntryBytes& e, int32_t page) {
  platform::PutLE32Signed(e.bytes + ChildOffset, page);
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
