#include "book/listed_walk.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "book/program_rig.h"

namespace book {
namespace {

struct Entry {
  int32_t n;
  std::string last_name;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// A data base whose key order is no order of the file: names in random
// order, some of them equal, and a part deleted so that free records lie
// between those in use.
struct WalkRig : ProgramRig {
  WalkRig() {
    MakeDatabase();
    std::mt19937 random(1987);
    std::vector<int32_t> numbers;
    for (int i = 0; i < 300; ++i) {
      records::AddressRecord r;
      r.LastName = "NAME" + std::to_string(random() % 200);
      r.City = "CITY" + std::to_string(i);
      numbers.push_back(book.Add(r));
    }
    for (std::size_t i = 0; i < numbers.size(); i += 3) {
      const records::AddressRecord r = book.Get(numbers[i]);
      book.Remove(numbers[i], r);
    }
  }

  // The walk the export did before: Next and GetListed, one by one.
  std::vector<Entry> OneByOne() {
    book.ResetPosition();
    std::vector<Entry> out;
    int32_t n = 0;
    std::string key;
    while (book.Next(n, key)) out.push_back({n, book.GetListed(n, key).LastName.str()});
    return out;
  }
};

TEST(ListedWalk, HandsOutWhatNextAndGetListedDoInEveryBatchSize) {
  WalkRig rig;
  const std::vector<Entry> expected = rig.OneByOne();
  ASSERT_EQ(expected.size(), 200u);
  // 0 reads the whole file at the start; others are batches of so many records.
  for (std::size_t batch : {0, 1, 7, 64, 199, 200, 1000}) {
    int reads = 0;
    rig.files.fault = [&](pc::MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
      if (op == pc::MemoryDosFiles::Op::kRead && name == rig.book.DataName()) ++reads;
      return 0;
    };
    rig.book.ResetPosition();
    ListedWalk walk(rig.book, batch == 0 ? SIZE_MAX : 0,
                    std::max<std::size_t>(batch, 1) * records::kAddressRecordSize);
    std::vector<Entry> got;
    records::AddressRecord r;
    int32_t n = 0;
    while (walk.Next(r, n)) got.push_back({n, r.LastName.str()});
    rig.files.fault = nullptr;
    EXPECT_EQ(got, expected) << batch;
    EXPECT_EQ(walk.Entries(), 200) << batch;
    // The file is 75 KB: a batch comes in a few transfers, not one per record.
    if (batch == 0) {
      EXPECT_EQ(reads, 1);
    } else if (batch >= 64) {
      EXPECT_LE(reads, 20) << batch;
    }
  }
}

TEST(ListedWalk, StoppedLeavesThePositionOnTheLastEntryHandedOut) {
  WalkRig rig;
  const std::vector<Entry> expected = rig.OneByOne();
  for (const bool whole_file : {false, true})
    for (std::size_t stop_after : {1, 5, 16, 17, 150}) {
      rig.book.ResetPosition();
      ListedWalk walk(rig.book, whole_file ? SIZE_MAX : 0, 16 * records::kAddressRecordSize);
      records::AddressRecord r;
      int32_t n = 0;
      for (std::size_t i = 0; i < stop_after; ++i) ASSERT_TRUE(walk.Next(r, n));
      walk.Stop();
      EXPECT_FALSE(walk.Next(r, n));
      std::string key;
      ASSERT_TRUE(rig.book.Next(n, key)) << stop_after;
      EXPECT_EQ(n, expected[stop_after].n) << stop_after;
    }
}

}  // namespace
}  // namespace book
