#include "engine/page_layout.h"

#include <algorithm>

namespace engine {

void PackPage(uint8_t* image, uint8_t key_length) {
  if (key_length == MaxKeyLen) return;
  const int stride = key_length + 9;
  // Ascending: every entry moves toward the front, never over one not yet moved.
  for (int i = 1; i <= PageCapacity; ++i)
    std::memmove(image + EntriesOffset + (i - 1) * stride,
                 image + EntriesOffset + (i - 1) * EntrySize, static_cast<std::size_t>(stride));
}

void UnpackPage(uint8_t* image, uint8_t key_length) {
  if (key_length == MaxKeyLen) return;
  const int stride = key_length + 9;
  for (int i = PageCapacity; i >= 1; --i)
    std::memmove(image + EntriesOffset + (i - 1) * EntrySize,
                 image + EntriesOffset + (i - 1) * stride, static_cast<std::size_t>(stride));
}

EntryBytes MakeEntry(int32_t rec, int32_t child, std::string_view key) {
  EntryBytes e{};
  const std::size_t n = std::min<std::size_t>(key.size(), MaxKeyLen);
  formats::PutLE32Signed(e.bytes + RecNoOffset, rec);
  formats::PutLE32Signed(e.bytes + ChildOffset, child);
  e.bytes[KeyOffset] = static_cast<uint8_t>(n);
  std::memcpy(e.bytes + KeyOffset + 1, key.data(), n);
  return e;
}

PageSearch SearchPage(const PageView& page, std::string_view key, int32_t rec, bool duplicates) {
  // An empty page (only ever a damaged one) has nothing to compare with.
  if (page.Count() <= 0) return {};
  int l = 1, r = page.Count(), k = 0;
  do {
    k = (l + r) / 2;
    // Both entries the next step may look at, fetched while this one is
    // compared: a page spans 32 cache lines and each step lands on another.
    __builtin_prefetch(page.Entry((l + k - 1) / 2 > 0 ? (l + k - 1) / 2 : 1) + KeyOffset);
    __builtin_prefetch(page.Entry((k + 1 + r) / 2 > 0 ? (k + 1 + r) / 2 : 1) + KeyOffset);
    const int c = CompareEntry(key, page.Key(k), rec, page.RecNo(k), duplicates);
    if (c <= 0) r = k - 1;
    if (c >= 0) l = k + 1;
  } while (r >= l);
  if (l - r > 1) return {true, k, r};
  return {false, 0, r};
}

}  // namespace engine
