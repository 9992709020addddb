// The page cache's size decides only how often pages are read and written,
// never what the files hold: the same operations on engines with caches of
// different sizes must leave byte-identical data and index files at every
// flush and after the close.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/test_support.h"

namespace engine {
namespace {

using testing::EngineRig;

constexpr uint16_t kRecLen = 40;

struct Snapshot {
  std::vector<uint8_t> data, index;
  bool operator==(const Snapshot&) const = default;
};

// Adds, searches, deletes and adds again with duplicate keys, a flush now and
// then, and a close and reopen in the middle; the files after every flush.
std::vector<Snapshot> RunWorkload(int slots) {
  EngineRig t("x", slots);
  Engine& e = t.engine;
  RecordFile data;
  KeyIndex ix;
  e.MakeFile(data, "C.DAT", kRecLen);
  e.MakeIndex(ix, "C.IXN", 25, true);
  std::vector<Snapshot> shots;
  const auto flush = [&] {
    e.FlushFile(data);
    e.FlushIndex(ix);
    shots.push_back({t.File("C.DAT"), t.File("C.IXN")});
  };
  std::mt19937 r(1987);
  std::vector<std::pair<std::string, int32_t>> live;
  const auto add = [&] {
    std::string key = "K" + std::to_string(r() % 6000);  // some keys repeat
    uint8_t rec[kRecLen] = {};
    std::memcpy(rec + 2, key.data(), std::min<std::size_t>(key.size(), kRecLen - 2));
    int32_t n = 0;
    e.AddRec(data, n, rec);
    const std::string kept = key;
    e.AddKey(ix, n, key);
    live.emplace_back(kept, n);
  };
  const auto remove = [&] {
    const std::size_t i = r() % live.size();
    auto [key, n] = live[i];
    live[i] = live.back();
    live.pop_back();
    int32_t entry = n;
    e.DeleteKey(ix, entry, key);
    EXPECT_TRUE(e.EngineOk);
    e.DeleteRec(data, n);
  };
  for (int i = 1; i <= 12000; ++i) {
    add();
    if (i % 4001 == 0) flush();
  }
  flush();
  e.CloseIndex(ix);
  e.CloseFile(data);
  shots.push_back({t.File("C.DAT"), t.File("C.IXN")});
  e.OpenFile(data, "C.DAT", kRecLen);
  e.OpenIndex(ix, "C.IXN", 25, true);
  for (int i = 1; i <= 9000; ++i) {
    if (r() % 3 == 0) {
      add();
    } else {
      remove();
    }
    if (i % 50 == 0) {  // searches move pages in the cache, never in the files
      std::string key = live[r() % live.size()].first;
      int32_t n = 0;
      e.SearchKey(ix, n, key);
      EXPECT_TRUE(e.EngineOk);
    }
    if (i % 2999 == 0) flush();
  }
  e.CloseIndex(ix);
  e.CloseFile(data);
  shots.push_back({t.File("C.DAT"), t.File("C.IXN")});
  return shots;
}

TEST(CacheSize, SameOperationsLeaveByteIdenticalFilesAtEverySize) {
  const std::vector<Snapshot> pc = RunWorkload(CacheSlots);
  ASSERT_GE(pc.size(), 7u);
  ASSERT_GT(pc.back().index.size(), 200u * PageSize(25));  // far more pages than 31 slots
  for (int slots : {64, DefaultCacheSlots}) {
    SCOPED_TRACE(slots);
    const std::vector<Snapshot> other = RunWorkload(slots);
    ASSERT_EQ(other.size(), pc.size());
    for (std::size_t i = 0; i < pc.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(other[i].data == pc[i].data);
      EXPECT_TRUE(other[i].index == pc[i].index);
    }
  }
}

TEST(CacheSize, TheEngineStartsWithTheLargeCacheAndNeverBelowThePcs) {
  EngineRig large("x", DefaultCacheSlots);
  EXPECT_EQ(large.engine.CacheSlotCount(), DefaultCacheSlots);
  EngineRig tiny("x", 3);
  EXPECT_EQ(tiny.engine.CacheSlotCount(), CacheSlots);
}

}  // namespace
}  // namespace engine
