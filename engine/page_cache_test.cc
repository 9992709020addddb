#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/test_support.h"
#include "formats/le.h"

namespace engine {
namespace {

using pc::MemoryDosFiles;
using testing::EngineRig;

std::string NumberKey(int i) {
  std::string s = std::to_string(i);
  return std::string(6 - s.size(), '0') + s;
}

// An index of at least `pages` pages, flushed, so that no page is cached.
void Fill(EngineRig& t, KeyIndex& ix, const std::string& name, uint8_t key_length, int pages) {
  t.engine.MakeIndex(ix, name, key_length, false);
  for (int i = 1; ix.RecTotal <= pages; ++i) {
    std::string key = NumberKey(i);
    t.engine.AddKey(ix, i, key);
  }
  t.engine.FlushIndex(ix);
}

int SlotOf(Engine& e, const KeyIndex& ix, int32_t page) {
  for (int s = 1; s <= CacheSlots; ++s)
    if (e.Slot(s).Owner == &ix && e.Slot(s).PageNo == page) return s;
  return 0;
}

TEST(PageCache, SecondFetchIsServedFromTheCache) {
  EngineRig t;
  KeyIndex ix;
  Fill(t, ix, "X.IXN", 25, 3);
  int reads = 0;
  t.rig.files.fault = [&](MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    reads += op == MemoryDosFiles::Op::kRead;
    return 0;
  };
  const int s = t.engine.FetchPage(ix, 2);
  EXPECT_EQ(t.engine.FetchPage(ix, 2), s);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(t.engine.RecencyAt(CacheSlots), s);
  EXPECT_FALSE(t.engine.Slot(s).Dirty);
}

// A large cache sets its slots up as it first takes them and grows its table
// on the way: every page it took stays found, none is read twice, and the
// slots never taken are the oldest, free.
TEST(PageCache, ALargeCacheKeepsFindingEveryPageAsItGrows) {
  constexpr int kSlots = 1000;
  constexpr int kPages = 300;
  EngineRig t("x", kSlots);
  KeyIndex ix;
  Fill(t, ix, "X.IXN", 25, kPages);
  int reads = 0;
  t.rig.files.fault = [&](MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    reads += op == MemoryDosFiles::Op::kRead;
    return 0;
  };
  std::vector<int> slots;
  for (int32_t p = 1; p <= kPages; ++p) slots.push_back(t.engine.FetchPage(ix, p));
  for (int32_t p = 1; p <= kPages; ++p) EXPECT_EQ(t.engine.FetchPage(ix, p), slots[p - 1]);
  EXPECT_EQ(reads, kPages);
  for (int i = 1; i <= kPages; ++i)
    EXPECT_EQ(t.engine.RecencyAt(kSlots - kPages + i), slots[i - 1]);
  EXPECT_EQ(t.engine.Slot(kSlots).Owner, nullptr);
  t.engine.ReleasePages(ix);
  for (int s : slots) EXPECT_EQ(t.engine.Slot(s).Owner, nullptr);
}

TEST(PageCache, RecencyListMovesTheTouchedSlotToTheEnd) {
  EngineRig t;
  KeyIndex ix;
  Fill(t, ix, "X.IXN", 25, 4);
  const int a = t.engine.FetchPage(ix, 1);
  const int b = t.engine.FetchPage(ix, 2);
  const int c = t.engine.FetchPage(ix, 3);
  t.engine.FetchPage(ix, 1);
  EXPECT_EQ(t.engine.RecencyAt(29), b);
  EXPECT_EQ(t.engine.RecencyAt(30), c);
  EXPECT_EQ(t.engine.RecencyAt(31), a);
  // Every slot number stays in the list exactly once.
  int seen[CacheSlots + 1] = {};
  for (int i = 1; i <= CacheSlots; ++i) ++seen[t.engine.RecencyAt(i)];
  for (int s = 1; s <= CacheSlots; ++s) EXPECT_EQ(seen[s], 1);
}

TEST(PageCache, ThirtySecondPageEvictsTheFirstAndWritesItBackPacked) {
  EngineRig t;
  KeyIndex ix;
  Fill(t, ix, "X.IXN", 10, 40);
  const int s = t.engine.FetchPage(ix, 1);
  PageView page = t.engine.Page(s);
  page.PutEntry(1, MakeEntry(4242, page.Child(1), "CHANGED"));
  t.engine.MarkDirty(s);
  const std::vector<uint8_t> before = t.File("X.IXN");
  for (int32_t p = 2; p <= 31; ++p) t.engine.FetchPage(ix, p);
  EXPECT_EQ(t.File("X.IXN"), before);  // still cached
  t.engine.FetchPage(ix, 32);
  EXPECT_EQ(SlotOf(t.engine, ix, 1), 0);
  const uint8_t* rec1 = t.File("X.IXN").data() + 1145;
  EXPECT_EQ(formats::GetLE32Signed(rec1 + 5), 4242);
  EXPECT_EQ(rec1[5 + 8], 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec1 + 5 + 9), 7), "CHANGED");
  // Entry 2 follows at the packed stride of 19 bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec1 + 5 + 19 + 9), 6), NumberKey(2));
  EXPECT_EQ(t.File("X.IXN").size(), before.size());
}

TEST(PageCache, IndexesShareTheSlotsAndEachWritesToItsOwnFile) {
  EngineRig t;
  KeyIndex a, b;
  Fill(t, a, "A.IXN", 10, 3);
  Fill(t, b, "B.IXN", 25, 40);
  const int s = t.engine.FetchPage(a, 2);
  PageView page = t.engine.Page(s);
  page.PutEntry(2, MakeEntry(99, 0, "ABCDEFGHIJ"));
  t.engine.MarkDirty(s);
  const std::vector<uint8_t> b_before = t.File("B.IXN");
  for (int32_t p = 1; p <= 31; ++p) t.engine.FetchPage(b, p);
  EXPECT_EQ(SlotOf(t.engine, a, 2), 0);
  EXPECT_EQ(t.File("B.IXN"), b_before);
  const uint8_t* rec2 = t.File("A.IXN").data() + 2 * 1145;
  EXPECT_EQ(formats::GetLE32Signed(rec2 + 5 + 19), 99);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec2 + 5 + 19 + 9), 10), "ABCDEFGHIJ");
}

TEST(PageCache, AllocationTakesTheLastFreedPageOrGrowsTheFileOnWriteBack) {
  EngineRig t;
  KeyIndex ix;
  t.engine.MakeIndex(ix, "X.IXN", 25, false);
  int32_t n = 0;
  int s = t.engine.AllocPage(ix, n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(ix.RecTotal, 2);
  EXPECT_EQ(t.File("X.IXN").size(), 2045u);  // not yet written
  t.engine.Page(s).SetCount(0);
  t.engine.Page(s).SetLeftChild(0);
  t.engine.MarkDirty(s);
  s = t.engine.AllocPage(ix, n);
  EXPECT_EQ(n, 2);
  t.engine.MarkDirty(s);
  t.engine.ReleasePages(ix);
  EXPECT_EQ(t.File("X.IXN").size(), 3u * 2045);

  t.engine.FreePage(t.engine.FetchPage(ix, 1));
  t.engine.FreePage(t.engine.FetchPage(ix, 2));
  EXPECT_EQ(ix.FreeHead, 2);
  EXPECT_EQ(ix.FreeCount, 2);
  t.engine.AllocPage(ix, n);
  EXPECT_EQ(n, 2);
  t.engine.AllocPage(ix, n);
  EXPECT_EQ(n, 1);
  t.engine.AllocPage(ix, n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(ix.RecTotal, 4);
}

TEST(PageCache, ReleaseLeavesOtherIndexesAlone) {
  EngineRig t;
  KeyIndex a, b;
  Fill(t, a, "A.IXN", 25, 3);
  Fill(t, b, "B.IXN", 25, 3);
  const int sa = t.engine.FetchPage(a, 1);
  const int sb = t.engine.FetchPage(b, 1);
  t.engine.MarkDirty(sa);
  t.engine.MarkDirty(sb);
  t.engine.ReleasePages(a);
  for (int s = 1; s <= CacheSlots; ++s) {
    EXPECT_NE(t.engine.Slot(s).Owner, &a);
    if (t.engine.Slot(s).Owner == nullptr) {
      EXPECT_FALSE(t.engine.Slot(s).Dirty);
    }
  }
  EXPECT_EQ(t.engine.Slot(sb).Owner, &b);
  EXPECT_TRUE(t.engine.Slot(sb).Dirty);
}

}  // namespace
}  // namespace engine
