// Pages of an index file (VELMDB.IXN): the file is a file of fixed-length records (see
// formats/data_file.h) whose records are B-tree pages. Its header's StoredRoot is the root page
// (0: empty tree), RecLen the page size, and FreeHead/FreeCount the chain of freed pages, each
// of which holds only its link in its first four bytes.
//
// A page on disk, k = the index's key length (25 for VELMDB.IXN), stride = k + 9:
// | offset                | size | field       | meaning                                       |
// |-----------------------|------|-------------|-----------------------------------------------|
// | 0                     | 1    | `Count`     | int8: entries in use, 1 to 60                  |
// | 1                     | 4    | `LeftChild` | int32: page left of entry 1, 0 in a leaf       |
// | 5 + (i - 1) * stride  | 4    | `RecNo`     | int32: data record of entry i                  |
// | 9 + (i - 1) * stride  | 4    | `Child`     | int32: page right of entry i, 0 in a leaf      |
// | 13 + (i - 1) * stride | 1    | key length  | of entry i, 0 to k                             |
// | 14 + (i - 1) * stride | k    | key         | characters past the length mean nothing        |
// All 60 entry places are present; those past Count mean nothing. A page is (k + 9) * 60 + 5
// bytes, 2,045 for k = 25.
//
// The tree: entries in a page strictly ascend by (key, record number) (keys compared as
// unsigned bytes, a key before a longer one it begins; record numbers as unsigned 32-bit);
// every entry of the subtree left of entry i is smaller than entry i and every entry of the
// subtree right of it greater; every page but the root holds at least 30 entries; every leaf
// lies at the same depth. Inner entries are real keys: there are no separator-only entries.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "formats/le.h"

namespace formats {

inline constexpr uint8_t MaxKeyLen = 25;  // longest key length an index may have
inline constexpr int PageCapacity = 60;   // entries a page holds
inline constexpr int PageMinimum = 30;    // fewest entries in any page but the root
inline constexpr int EntrySize = 34;      // bytes of an entry in the page image in memory

inline constexpr int CountOffset = 0;
inline constexpr int LeftChildOffset = 1;
inline constexpr int EntriesOffset = 5;
// Within an entry.
inline constexpr int RecNoOffset = 0;
inline constexpr int ChildOffset = 4;
inline constexpr int KeyOffset = 8;

// Page size of an index with key length k.
constexpr uint16_t PageSize(uint8_t key_length) {
  return static_cast<uint16_t>((key_length + 9) * PageCapacity + EntriesOffset);
}
inline constexpr uint16_t IndexPageSize = PageSize(MaxKeyLen);  // VELMDB.IXN: 2,045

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

// Read access to a packed page of key length k; entries count from 1, and Child(0) is the
// LeftChild. Nothing is checked: the caller checks Count and the key length bytes.
class PackedPage {
 public:
  PackedPage(const uint8_t* page, uint8_t key_length) : p_(page), stride_(key_length + 9) {}

  int Count() const { return static_cast<int8_t>(p_[CountOffset]); }
  int32_t LeftChild() const { return GetLE32Signed(p_ + LeftChildOffset); }
  const uint8_t* Entry(int i) const { return p_ + EntriesOffset + (i - 1) * stride_; }
  int32_t RecNo(int i) const { return GetLE32Signed(Entry(i) + RecNoOffset); }
  int32_t Child(int i) const {
    return i == 0 ? LeftChild() : GetLE32Signed(Entry(i) + ChildOffset);
  }
  uint8_t KeyLengthByte(int i) const { return Entry(i)[KeyOffset]; }
  // The key of entry i, its length byte cut to `limit` so a damaged page cannot overrun it.
  std::string_view Key(int i, uint8_t limit) const {
    const uint8_t n = KeyLengthByte(i) <= limit ? KeyLengthByte(i) : limit;
    return {reinterpret_cast<const char*>(Entry(i) + KeyOffset + 1), n};
  }

 private:
  const uint8_t* p_;
  int stride_;
};

}  // namespace formats
