// Long random runs of AddKey and DeleteKey against a plain ordered set: after
// every batch the tree must keep its invariants and hold exactly the set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/test_support.h"

namespace engine {
namespace {

using testing::AuditTree;
using testing::EngineRig;
using testing::Entry;
using testing::WalkBackward;
using testing::WalkForward;

struct Model {
  bool duplicates;
  std::set<Entry> entries;                // with duplicates: (key, record)
  std::map<std::string, int32_t> by_key;  // without

  bool Has(const std::string& key, int32_t rec) const {
    return duplicates ? entries.count({key, rec}) > 0 : by_key.count(key) > 0;
  }
  void Add(const std::string& key, int32_t rec) {
    if (duplicates) {
      entries.insert({key, rec});
    } else {
      by_key[key] = rec;
    }
  }
  void Remove(const std::string& key, int32_t rec) {
    if (duplicates) {
      entries.erase({key, rec});
    } else {
      by_key.erase(key);
    }
  }
  std::vector<Entry> InOrder() const {
    if (duplicates) return {entries.begin(), entries.end()};
    return {by_key.begin(), by_key.end()};
  }
  std::size_t size() const { return duplicates ? entries.size() : by_key.size(); }
};

class ModelRun {
 public:
  ModelRun(uint8_t key_length, bool duplicates, uint32_t seed)
      : model_{duplicates, {}, {}}, key_length_(key_length), random_(seed) {
    t_.engine.MakeIndex(ix_, "M.IXN", key_length, duplicates);
  }

  // A name from a small vocabulary, so that equal keys are common; longer
  // than the key length now and then, so that cutting matters.
  std::string RandomKey(int vocabulary) {
    std::string key = "N" + std::to_string(Pick(vocabulary));
    if (Pick(10) == 0) key += std::string(30, 'X');
    return key.substr(0, key_length_);
  }

  void Add(std::string key, int32_t rec) {
    const bool present = model_.Has(key, rec);
    t_.engine.AddKey(ix_, rec, key);
    ASSERT_EQ(t_.engine.EngineOk, !present) << "add " << key << "/" << rec;
    if (!present) model_.Add(key, rec);
  }

  void Delete(std::string key, int32_t rec) {
    const bool present = model_.Has(key, rec);
    int32_t got = rec;
    t_.engine.DeleteKey(ix_, got, key);
    ASSERT_EQ(t_.engine.EngineOk, present) << "delete " << key << "/" << rec;
    if (present && !model_.duplicates) {
      EXPECT_EQ(got, model_.by_key[key]);
    }
    if (present) model_.Remove(key, rec);
  }

  void Run(int operations, int batch, int vocabulary, int add_percent) {
    for (int i = 1; i <= operations && !::testing::Test::HasFatalFailure(); ++i) {
      const int32_t rec = Pick(5000) + 1;
      if (Pick(100) < add_percent) {
        Add(RandomKey(vocabulary), rec);
      } else if (Pick(4) == 0) {
        Delete(RandomKey(vocabulary), rec);  // mostly absent
      } else {
        DeleteSomeCheap(vocabulary);
      }
      if (i % batch == 0) Check();
    }
    Check();
  }

  void Check() {
    int depth = 0;
    const std::vector<Entry> want = model_.InOrder();
    ASSERT_EQ(AuditTree(t_.engine, ix_, &depth), want);
    max_depth_ = std::max(max_depth_, depth);
    depth_ = depth;
    ASSERT_EQ(WalkForward(t_.engine, ix_), want);
  }

  void CheckAfterReopen() {
    const int32_t root = ix_.Root;
    t_.engine.CloseIndex(ix_);
    t_.engine.OpenIndex(ix_, "M.IXN", key_length_, model_.duplicates);
    ASSERT_TRUE(t_.engine.EngineOk);
    ASSERT_EQ(ix_.Root, root);
    Check();
    std::vector<Entry> back = WalkBackward(t_.engine, ix_);
    std::reverse(back.begin(), back.end());
    ASSERT_EQ(back, model_.InOrder());
  }

  int max_depth() const { return max_depth_; }
  int depth() const { return depth_; }
  std::size_t size() const { return model_.size(); }
  KeyIndex& index() { return ix_; }
  Engine& engine() { return t_.engine; }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

 private:
  // Deleting a present entry without copying the whole model each time: a
  // random key of the vocabulary, then the first entry at or after it.
  void DeleteSomeCheap(int vocabulary) {
    if (model_.size() == 0) return;
    const std::string probe = RandomKey(vocabulary);
    if (model_.duplicates) {
      auto it = model_.entries.lower_bound({probe, 0});
      if (it == model_.entries.end()) it = model_.entries.begin();
      const Entry e = *it;
      Delete(e.first, e.second);
    } else {
      auto it = model_.by_key.lower_bound(probe);
      if (it == model_.by_key.end()) it = model_.by_key.begin();
      const Entry e = *it;
      Delete(e.first, Pick(3) == 0 ? e.second : 12345);  // the record number is not asked
    }
  }

  EngineRig t_;
  KeyIndex ix_;
  Model model_;
  uint8_t key_length_;
  std::mt19937 random_;
  int max_depth_ = 0;
  int depth_ = 0;
};

TEST(BTreeModel, ManyDuplicatesKeyLength25) {
  ModelRun run(25, true, 20240611);
  run.Run(30000, 2500, 400, 60);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GE(run.max_depth(), 3);
  run.CheckAfterReopen();
  // Back down to nothing: the tree shrinks level by level to an empty root.
  run.Run(20000, 4000, 400, 0);
  EXPECT_EQ(run.size(), 0u);
  EXPECT_EQ(run.index().Root, 0);
  run.CheckAfterReopen();
}

TEST(BTreeModel, UniqueKeysKeyLength10) {
  ModelRun run(10, false, 7);
  run.Run(25000, 2500, 3000, 65);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GE(run.max_depth(), 2);
  run.CheckAfterReopen();
}

TEST(BTreeModel, GrowsToFourLevelsAndBack) {
  ModelRun run(25, true, 99);
  // Ascending keys leave every split page half full: the sparsest tree, and
  // the quickest way to a fourth level.
  for (int i = 1; i <= 62000 && !::testing::Test::HasFatalFailure(); ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "K%07d", i);
    run.Add(key, i);
    if (i % 15500 == 0) run.Check();
  }
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(run.max_depth(), 4);
  run.CheckAfterReopen();
  // Deletions in random order all over the deep tree, with insertions among
  // them, exercise borrowing and merging on every level until the tree is
  // small again.
  std::vector<int> order(62000);
  for (int i = 0; i < 62000; ++i) order[i] = i + 1;
  std::shuffle(order.begin(), order.end(), std::mt19937(5));
  for (int i = 0; i < 61500 && !::testing::Test::HasFatalFailure(); ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "K%07d", order[i]);
    run.Delete(key, order[i]);
    if (run.Pick(8) == 0) {
      std::snprintf(key, sizeof key, "K%07d", run.Pick(62000) + 1);
      run.Add(key, 100000 + i);
    }
    if (i % 10000 == 0) run.Check();
  }
  ASSERT_FALSE(HasFatalFailure());
  run.Check();
  EXPECT_LE(run.depth(), 3);
  run.CheckAfterReopen();
}

}  // namespace
}  // namespace engine
