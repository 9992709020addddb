#include "engine/test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine::testing {

PageCopy CopyPage(Engine& engine, KeyIndex& index, int32_t page) {
  PageCopy copy;
  std::memcpy(copy.image, engine.SlotImage(engine.FetchPage(index, page)), PageImageSize);
  return copy;
}

std::vector<std::string> PageKeys(Engine& engine, KeyIndex& index, int32_t page) {
  PageCopy copy = CopyPage(engine, index, page);
  std::vector<std::string> keys;
  for (int i = 1; i <= copy.view().Count(); ++i) keys.emplace_back(copy.view().Key(i));
  return keys;
}

namespace {

struct Auditor {
  Engine& engine;
  KeyIndex& index;
  std::vector<Entry> entries;
  int leaf_level = 0;

  void Visit(int32_t p, int level) {
    ASSERT_LE(level, TrailDepth) << "tree deeper than the trail";
    PageCopy copy = CopyPage(engine, index, p);
    PageView page = copy.view();
    const int count = page.Count();
    if (level == 1) {
      EXPECT_TRUE(count >= 1 && count <= PageCapacity) << "root " << p << " holds " << count;
    } else {
      EXPECT_TRUE(count >= PageMinimum && count <= PageCapacity)
          << "page " << p << " holds " << count;
    }
    const bool leaf = page.LeftChild() == 0;
    if (leaf) {
      if (leaf_level == 0) leaf_level = level;
      EXPECT_EQ(level, leaf_level) << "leaf " << p << " on another level";
    }
    for (int i = 0; i <= count; ++i) {
      if (leaf) {
        EXPECT_EQ(page.Child(i), 0) << "leaf " << p << " has a child at " << i;
      } else {
        EXPECT_NE(page.Child(i), 0) << "inner page " << p << " lacks child " << i;
      }
      if (!leaf && page.Child(i) != 0) Visit(page.Child(i), level + 1);
      if (i < count) entries.emplace_back(std::string(page.Key(i + 1)), page.RecNo(i + 1));
    }
  }
};

}  // namespace

std::vector<Entry> AuditTree(Engine& engine, KeyIndex& index, int* depth) {
  Auditor audit{engine, index, {}, 0};
  if (index.Root != 0) audit.Visit(index.Root, 1);
  for (std::size_t i = 1; i < audit.entries.size(); ++i) {
    const Entry& a = audit.entries[i - 1];
    const Entry& b = audit.entries[i];
    EXPECT_LT(CompareEntry(a.first, b.first, a.second, b.second, index.AllowDuplicates), 0)
        << "out of order: " << a.first << "/" << a.second << " then " << b.first << "/" << b.second;
  }
  if (depth) *depth = audit.leaf_level;
  return audit.entries;
}

namespace {
std::vector<Entry> Walk(Engine& engine, KeyIndex& index,
                        void (Engine::*step)(KeyIndex&, int32_t&, std::string&)) {
  std::vector<Entry> out;
  Engine::ResetKeyPosition(index);
  int32_t rec = 0;
  std::string key;
  for ((engine.*step)(index, rec, key); engine.EngineOk; (engine.*step)(index, rec, key))
    out.emplace_back(key, rec);
  return out;
}
}  // namespace

std::vector<Entry> WalkForward(Engine& engine, KeyIndex& index) {
  return Walk(engine, index, &Engine::NextKey);
}

std::vector<Entry> WalkBackward(Engine& engine, KeyIndex& index) {
  return Walk(engine, index, &Engine::PrevKey);
}

}  // namespace engine::testing
