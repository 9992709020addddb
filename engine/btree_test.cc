#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/test_support.h"

namespace engine {
namespace {

using testing::AuditTree;
using testing::EngineRig;
using testing::Entry;
using testing::PageKeys;
using testing::WalkBackward;
using testing::WalkForward;

std::string K(int i) {
  std::string s = std::to_string(i);
  return std::string(4 - s.size(), '0') + s;
}

std::vector<std::string> Keys(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(K(i));
  return out;
}

struct TreeRig : EngineRig {
  explicit TreeRig(bool duplicates = false) { engine.MakeIndex(ix, "T.IXN", 25, duplicates); }
  bool Add(int32_t n, std::string k) {
    engine.AddKey(ix, n, k);
    return engine.EngineOk;
  }
  bool Delete(int32_t n, std::string k) {
    engine.DeleteKey(ix, n, k);
    return engine.EngineOk;
  }
  void AddRange(int from, int to) {
    for (int i = from; i <= to; ++i) Add(i, K(i));
  }
  std::vector<std::string> Page(int32_t p) { return PageKeys(engine, ix, p); }
  PageView View(int32_t p) { return engine.Page(engine.FetchPage(ix, p)); }

  KeyIndex ix;
  int32_t rec = 0;
  std::string key;
};

TEST(BTree, EmptyIndexHasNothingToFindOrDelete) {
  TreeRig t;
  t.engine.SearchKey(t.ix, t.rec, t.key = "A");
  EXPECT_FALSE(t.engine.EngineOk);
  t.engine.NextKey(t.ix, t.rec, t.key);
  EXPECT_FALSE(t.engine.EngineOk);
  t.engine.PrevKey(t.ix, t.rec, t.key);
  EXPECT_FALSE(t.engine.EngineOk);
  EXPECT_FALSE(t.Delete(1, "A"));
  EXPECT_EQ(t.ix.Root, 0);
}

TEST(BTree, FirstKeyMakesPageOneTheRoot) {
  TreeRig t;
  EXPECT_TRUE(t.Add(5, "SMITH"));
  EXPECT_EQ(t.ix.Root, 1);
  EXPECT_EQ(t.View(1).Count(), 1);
  EXPECT_EQ(t.View(1).LeftChild(), 0);
  EXPECT_EQ(t.View(1).RecNo(1), 5);
}

TEST(BTree, SixtyFirstAscendingKeySplitsIntoPagesOneTwoAndRootThree) {
  TreeRig t;
  t.AddRange(1, 60);
  EXPECT_EQ(t.ix.Root, 1);
  EXPECT_EQ(t.Page(1), Keys(1, 60));
  t.AddRange(61, 61);
  EXPECT_EQ(t.ix.Root, 3);
  EXPECT_EQ(t.Page(1), Keys(1, 30));
  EXPECT_EQ(t.Page(2), Keys(32, 61));
  EXPECT_EQ(t.View(2).LeftChild(), 0);
  EXPECT_EQ(t.Page(3), Keys(31, 31));
  EXPECT_EQ(t.View(3).LeftChild(), 1);
  EXPECT_EQ(t.View(3).Child(1), 2);
  EXPECT_EQ(t.View(3).RecNo(1), 31);
}

TEST(BTree, SplitPlacesTheNewEntryOnEitherSideOfTheMiddle) {
  // Keys 10, 20, ..., 600 fill a page; the 61st lands before, at or after
  // the middle place.
  struct Case {
    int extra;
    int up;  // the entry carried to the new root
    int left_last, right_first;
  };
  const Case cases[] = {{5, 300, 290, 310},   {295, 300, 295, 310}, {301, 301, 300, 310},
                        {305, 305, 300, 310}, {315, 310, 300, 315}, {605, 310, 300, 320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    TreeRig t;
    for (int i = 1; i <= 60; ++i) t.Add(i, K(i * 10));
    t.Add(1000, K(c.extra));
    ASSERT_EQ(t.ix.Root, 3);
    EXPECT_EQ(t.Page(3), std::vector<std::string>{K(c.up)});
    EXPECT_EQ(t.Page(1).size(), 30u);
    EXPECT_EQ(t.Page(2).size(), 30u);
    EXPECT_EQ(t.Page(1).back(), K(c.left_last));
    EXPECT_EQ(t.Page(2).front(), K(c.right_first));
    EXPECT_EQ(AuditTree(t.engine, t.ix).size(), 61u);
  }
}

TEST(BTree, DuplicateKeys) {
  TreeRig unique;
  EXPECT_TRUE(unique.Add(1, "JONES"));
  EXPECT_FALSE(unique.Add(2, "JONES"));
  EXPECT_EQ(WalkForward(unique.engine, unique.ix), (std::vector<Entry>{{"JONES", 1}}));
  // Without duplicates DeleteKey tells which record the key had.
  int32_t rec = 0;
  std::string key = "JONES";
  unique.engine.DeleteKey(unique.ix, rec, key);
  EXPECT_TRUE(unique.engine.EngineOk);
  EXPECT_EQ(rec, 1);

  TreeRig dup(true);
  EXPECT_TRUE(dup.Add(7, "JONES"));
  EXPECT_TRUE(dup.Add(3, "JONES"));
  EXPECT_TRUE(dup.Add(9, "JONES"));
  EXPECT_FALSE(dup.Add(3, "JONES"));
  EXPECT_EQ(WalkForward(dup.engine, dup.ix),
            (std::vector<Entry>{{"JONES", 3}, {"JONES", 7}, {"JONES", 9}}));
  dup.engine.SearchKey(dup.ix, dup.rec, dup.key = "JONES");
  EXPECT_TRUE(dup.engine.EngineOk);
  EXPECT_EQ(dup.rec, 3);
  dup.engine.NextKey(dup.ix, dup.rec, dup.key);
  EXPECT_EQ(dup.key, "JONES");
  EXPECT_EQ(dup.rec, 7);
  EXPECT_FALSE(dup.Delete(4, "JONES"));
  EXPECT_TRUE(dup.Delete(7, "JONES"));
  EXPECT_EQ(WalkForward(dup.engine, dup.ix), (std::vector<Entry>{{"JONES", 3}, {"JONES", 9}}));
}

TEST(BTree, LongKeysAreCutInTheCallersVariable) {
  TreeRig t;
  KeyIndex small;
  t.engine.MakeIndex(small, "S.IXN", 5, false);
  std::string key = "ABCDEFGH";
  t.engine.AddKey(small, 1, key);
  EXPECT_EQ(key, "ABCDE");
  key = "ABCDEXYZ";
  int32_t rec = 0;
  t.engine.SearchKey(small, rec, key);
  EXPECT_TRUE(t.engine.EngineOk);
  EXPECT_EQ(key, "ABCDE");
  EXPECT_EQ(rec, 1);
  key = "ABCDEQQ";
  t.engine.DeleteKey(small, rec, key);
  EXPECT_TRUE(t.engine.EngineOk);
  EXPECT_EQ(key, "ABCDE");
}

TEST(BTree, CapitalsAndShorterKeysSortFirst) {
  TreeRig t;
  t.Add(1, "Smith");
  t.Add(2, "SMITH ");
  t.Add(3, "SMITH");
  t.Add(4, "SMITHSON");
  EXPECT_EQ(WalkForward(t.engine, t.ix),
            (std::vector<Entry>{{"SMITH", 3}, {"SMITH ", 2}, {"SMITHSON", 4}, {"Smith", 1}}));
}

TEST(BTree, SearchFindsTheFirstKeyNotLess) {
  TreeRig t;
  for (int i = 1; i <= 200; ++i) t.Add(i, K(i * 2));
  struct Case {
    int probe;
    int want;
  };
  for (Case c : {Case{1, 2}, Case{2, 2}, Case{3, 4}, Case{61, 62}, Case{62, 62}, Case{399, 400}}) {
    t.engine.SearchKey(t.ix, t.rec, t.key = K(c.probe));
    EXPECT_TRUE(t.engine.EngineOk) << c.probe;
    EXPECT_EQ(t.key, K(c.want)) << c.probe;
    EXPECT_EQ(t.rec, c.want / 2) << c.probe;
    // The position is on that entry: the steps either side go on from it.
    t.engine.NextKey(t.ix, t.rec, t.key);
    if (c.want < 400) {
      EXPECT_EQ(t.key, K(c.want + 2)) << c.probe;
    }
    t.engine.SearchKey(t.ix, t.rec, t.key = K(c.probe));
    t.engine.PrevKey(t.ix, t.rec, t.key);
    if (c.want > 2) {
      EXPECT_EQ(t.key, K(c.want - 2)) << c.probe;
    }
  }
}

TEST(BTree, SearchBeyondTheLastKeyLeavesNoPosition) {
  TreeRig t;
  t.AddRange(1, 100);
  t.engine.SearchKey(t.ix, t.rec = 77, t.key = "9999");
  EXPECT_FALSE(t.engine.EngineOk);
  EXPECT_EQ(t.ix.Level, 0);
  EXPECT_EQ(t.key, "9999");
  EXPECT_EQ(t.rec, 77);
  t.engine.NextKey(t.ix, t.rec, t.key);
  EXPECT_EQ(t.key, K(1));
  t.engine.SearchKey(t.ix, t.rec, t.key = "9999");
  t.engine.PrevKey(t.ix, t.rec, t.key);
  EXPECT_EQ(t.key, K(100));
}

TEST(BTree, StepsWrapAroundAfterRunningOffAnEnd) {
  TreeRig t;
  t.AddRange(1, 150);
  t.engine.SearchKey(t.ix, t.rec, t.key = K(150));
  t.engine.NextKey(t.ix, t.rec, t.key);
  EXPECT_FALSE(t.engine.EngineOk);
  EXPECT_EQ(t.ix.Level, 0);
  t.engine.NextKey(t.ix, t.rec, t.key);
  EXPECT_TRUE(t.engine.EngineOk);
  EXPECT_EQ(t.key, K(1));
  t.engine.PrevKey(t.ix, t.rec, t.key);
  EXPECT_FALSE(t.engine.EngineOk);
  t.engine.PrevKey(t.ix, t.rec, t.key);
  EXPECT_TRUE(t.engine.EngineOk);
  EXPECT_EQ(t.key, K(150));

  std::vector<Entry> forward = WalkForward(t.engine, t.ix);
  std::vector<Entry> backward = WalkBackward(t.engine, t.ix);
  ASSERT_EQ(forward.size(), 150u);
  EXPECT_EQ(std::vector<Entry>(backward.rbegin(), backward.rend()), forward);
}

TEST(BTree, APositionNoPageHoldsStartsTheStepsAfresh) {
  TreeRig t;
  t.AddRange(1, 100);
  for (int32_t entry : {-3, 0, 31, 200}) {
    SCOPED_TRACE(entry);
    t.ix.Level = 1;
    t.ix.Trail[1] = {t.ix.Root, entry};
    if (entry != 0) {  // entry 0 is a place NextKey can step on from
      t.engine.NextKey(t.ix, t.rec, t.key);
      EXPECT_EQ(t.key, K(1));
    }
    t.ix.Level = 1;
    t.ix.Trail[1] = {t.ix.Root, entry};
    t.engine.PrevKey(t.ix, t.rec, t.key);
    EXPECT_EQ(t.key, K(100));
  }
  t.ix.Level = TrailDepth + 5;
  t.engine.NextKey(t.ix, t.rec, t.key);
  EXPECT_EQ(t.key, K(1));
}

TEST(BTree, ChangesClearThePosition) {
  TreeRig t;
  t.AddRange(1, 100);
  t.engine.SearchKey(t.ix, t.rec, t.key = K(50));
  t.Add(500, "X");
  t.engine.NextKey(t.ix, t.rec, t.key);
  EXPECT_EQ(t.key, K(1));
  t.engine.SearchKey(t.ix, t.rec, t.key = K(50));
  t.Delete(1, K(1));
  t.engine.NextKey(t.ix, t.rec, t.key);
  EXPECT_EQ(t.key, K(2));
}

TEST(BTree, DeletingFromThirtyBesideThirtyMergesAndFreesTheSibling) {
  TreeRig t;
  t.AddRange(1, 92);  // pages 1 [1-30], 2 [32-61], 4 [63-92]; root 3 [31, 62]
  ASSERT_EQ(t.Page(3), (std::vector<std::string>{K(31), K(62)}));
  ASSERT_EQ(t.Page(2), Keys(32, 61));
  ASSERT_EQ(t.View(3).Child(2), 4);
  EXPECT_TRUE(t.Delete(1, K(1)));
  std::vector<std::string> merged = Keys(2, 61);
  EXPECT_EQ(t.Page(1), merged);
  EXPECT_EQ(t.Page(3), std::vector<std::string>{K(62)});
  EXPECT_EQ(t.View(3).LeftChild(), 1);
  EXPECT_EQ(t.ix.FreeHead, 2);
  EXPECT_EQ(t.ix.FreeCount, 1);
  // The next split takes the freed page.
  t.Add(1000, K(10) + "A");
  EXPECT_EQ(t.ix.FreeHead, -1);
  EXPECT_EQ(t.View(3).Child(1), 2);
  EXPECT_EQ(t.Page(2).front(), K(32));
  AuditTree(t.engine, t.ix);
}

TEST(BTree, MergeOfTheLastChildIntoItsLeftSibling) {
  TreeRig t;
  t.AddRange(1, 92);
  EXPECT_TRUE(t.Delete(92, K(92)));  // page 4, the last child, borrows or merges leftward
  EXPECT_EQ(t.Page(3), std::vector<std::string>{K(31)});
  EXPECT_EQ(t.Page(2), Keys(32, 91));
  EXPECT_EQ(t.ix.FreeHead, 4);
  AuditTree(t.engine, t.ix);
}

TEST(BTree, BorrowingMovesHalfTheSurplus) {
  struct Case {
    int sibling;  // entries of the right sibling of page 2
    int moved;
  };
  for (Case c : {Case{31, 1}, Case{40, 5}, Case{60, 15}}) {
    SCOPED_TRACE(c.sibling);
    TreeRig t;
    t.AddRange(1, 92);
    for (int i = 93; i < 63 + c.sibling; ++i) t.Add(i, K(i));
    ASSERT_EQ(t.View(4).Count(), c.sibling);
    // Deleting 62 from the root brings up its predecessor 61 from page 2,
    // which then borrows from page 4 through the root.
    EXPECT_TRUE(t.Delete(62, K(62)));
    EXPECT_EQ(t.View(2).Count(), 29 + c.moved);
    EXPECT_EQ(t.View(4).Count(), c.sibling - c.moved);
    EXPECT_EQ(t.Page(3), (std::vector<std::string>{K(31), K(62 + c.moved)}));
    // The separator 61 came down; the sibling's first entries follow it.
    EXPECT_EQ(t.Page(2).back(), K(c.moved == 1 ? 61 : 62 + c.moved - 1));
    AuditTree(t.engine, t.ix);
  }
}

TEST(BTree, BorrowingFromTheLeftSibling) {
  TreeRig t;
  t.AddRange(1, 92);
  for (int i = 1; i <= 9; ++i) t.Add(1000 + i, K(61) + std::to_string(i));  // page 2 to 39
  ASSERT_EQ(t.View(2).Count(), 39);
  EXPECT_TRUE(t.Delete(92, K(92)));
  EXPECT_EQ(t.View(4).Count(), 29 + 5);
  EXPECT_EQ(t.View(2).Count(), 34);
  EXPECT_EQ(t.Page(4).front(), K(61) + "6");
  AuditTree(t.engine, t.ix);
}

TEST(BTree, DeletingFromAnInnerPageBringsUpThePredecessor) {
  TreeRig t;
  t.AddRange(1, 92);
  for (int i = 93; i <= 102; ++i) t.Add(i, K(i));  // page 4 holds 40
  t.Add(500, K(45) + "A");                         // page 2 holds 31
  EXPECT_TRUE(t.Delete(62, K(62)));
  EXPECT_EQ(t.Page(3), (std::vector<std::string>{K(31), K(61)}));
  EXPECT_EQ(t.View(2).Count(), 30);
  EXPECT_EQ(t.Page(2).back(), K(60));
}

TEST(BTree, DeletingTheOnlyKeyEmptiesTheTree) {
  TreeRig t;
  t.Add(1, "ONLY");
  EXPECT_TRUE(t.Delete(1, "ONLY"));
  EXPECT_EQ(t.ix.Root, 0);
  EXPECT_EQ(t.ix.FreeHead, 1);
  EXPECT_EQ(t.ix.FreeCount, 1);
  t.Add(2, "AGAIN");
  EXPECT_EQ(t.ix.Root, 1);
}

TEST(BTree, CloseAndReopenKeepsRootAndOrder) {
  for (uint8_t key_length : {25, 10}) {
    SCOPED_TRACE(key_length);
    EngineRig t;
    KeyIndex ix;
    t.engine.MakeIndex(ix, "R.IXN", key_length, true);
    for (int i = 0; i < 500; ++i) {
      std::string key = "NAME" + std::to_string((i * 37) % 101);
      t.engine.AddKey(ix, i + 1, key);
    }
    const std::vector<Entry> before = WalkForward(t.engine, ix);
    const int32_t root = ix.Root;
    t.engine.CloseIndex(ix);
    for (int s = 1; s <= t.engine.CacheSlotCount(); ++s) EXPECT_NE(t.engine.Slot(s).Owner, &ix);
    EXPECT_EQ(t.File("R.IXN").size(), static_cast<std::size_t>(ix.RecTotal) * PageSize(key_length));
    KeyIndex again;
    t.engine.OpenIndex(again, "R.IXN", key_length, true);
    ASSERT_TRUE(t.engine.EngineOk);
    EXPECT_EQ(again.Root, root);
    EXPECT_EQ(WalkForward(t.engine, again), before);
    EXPECT_EQ(AuditTree(t.engine, again), before);
  }
}

TEST(BTree, MakingAnOpenIndexAgainLeavesNoStalePagesInTheCache) {
  TreeRig t;
  t.AddRange(1, 200);  // dirty pages of the old tree stay cached
  t.engine.MakeIndex(t.ix, "T.IXN", 25, false);
  for (int s = 1; s <= t.engine.CacheSlotCount(); ++s) EXPECT_NE(t.engine.Slot(s).Owner, &t.ix);
  t.AddRange(1000, 1002);
  t.engine.CloseIndex(t.ix);
  KeyIndex again;
  t.engine.OpenIndex(again, "T.IXN", 25, false);
  EXPECT_EQ(WalkForward(t.engine, again),
            (std::vector<Entry>{{K(1000), 1000}, {K(1001), 1001}, {K(1002), 1002}}));
  EXPECT_EQ(again.RecTotal, 2);
}

TEST(BTree, PagesBeyond32767AreReached) {
  // A file grown past 40,000 pages (key length 1 keeps it small): new pages
  // get numbers no 16-bit page number could name.
  EngineRig t;
  KeyIndex ix;
  t.engine.MakeIndex(ix, "BIG.IXN", 1, true);
  t.engine.CloseIndex(ix);
  t.File("BIG.IXN").resize(40001u * PageSize(1));
  t.engine.OpenIndex(ix, "BIG.IXN", 1, true);
  for (int i = 1; i <= 200; ++i) {
    std::string key(1, static_cast<char>('A' + i % 3));
    t.engine.AddKey(ix, i, key);
  }
  EXPECT_GT(ix.Root, 40000);
  t.engine.CloseIndex(ix);
  t.engine.OpenIndex(ix, "BIG.IXN", 1, true);
  EXPECT_EQ(AuditTree(t.engine, ix).size(), 200u);
  EXPECT_EQ(WalkForward(t.engine, ix).size(), 200u);
}

TEST(BTree, IndexFilesThatCannotBeUsed) {
  struct Case {
    const char* what;
    uint16_t error;
    std::function<void(EngineRig&, KeyIndex&)> run;
  };
  const Case cases[] = {
      {"MakeIndex key length 26", 1002,
       [](EngineRig& t, KeyIndex& ix) { t.engine.MakeIndex(ix, "I.IXN", 26, true); }},
      {"OpenIndex key length 26", 1002,
       [](EngineRig& t, KeyIndex& ix) {
         t.engine.MakeIndex(ix, "I.IXN", 25, true);
         t.engine.CloseIndex(ix);
         t.engine.OpenIndex(ix, "I.IXN", 26, true);
       }},
      {"OpenIndex with another key length", 1004,
       [](EngineRig& t, KeyIndex& ix) {
         t.engine.MakeIndex(ix, "I.IXN", 25, true);
         t.engine.CloseIndex(ix);
         t.engine.OpenIndex(ix, "I.IXN", 20, true);
       }},
      {"MakeIndex cannot create", 5,
       [](EngineRig& t, KeyIndex& ix) {
         t.rig.files.fault = [](pc::MemoryDosFiles::Op op, const std::string& name) {
           return op == pc::MemoryDosFiles::Op::kCreate && name == "I.IXN" ? uint16_t{5}
                                                                           : uint16_t{0};
         };
         t.engine.MakeIndex(ix, "I.IXN", 25, true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineRig t;
    KeyIndex ix;
    ASSERT_TRUE(testing::RunToHalt([&] { c.run(t, ix); }));
    EXPECT_EQ(t.engine.EngineError, c.error);
    EXPECT_NE(t.Report().find("File: I.IXN\r\nRecord: 0\r\n"), std::string::npos);
  }

  EngineRig t;
  KeyIndex ix;
  t.engine.OpenIndex(ix, "NONE.IXN", 25, true);
  EXPECT_FALSE(t.engine.EngineOk);
  EXPECT_EQ(t.engine.EngineError, 2);
}

}  // namespace
}  // namespace engine
