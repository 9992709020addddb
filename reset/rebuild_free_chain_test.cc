#include "reset/rebuild_free_chain.h"

#include <gtest/gtest.h>

#include <optional>

#include "reset/data_file_fixture.h"
#include "reset/memory_file.h"

namespace reset {
namespace {

class RebuildFreeChainCases : public testing::TestWithParam<ResetCase> {};

TEST_P(RebuildFreeChainCases, LinksFreeRecordsDownwardsAndWritesFreshHeader) {
  const ResetCase& c = GetParam();
  const Bytes before = MakeDataFile(c.old_header, c.first_words);
  MemoryFile file(before);
  ASSERT_EQ(RebuildFreeChain(file), 0);
  ExpectReset(before, file.bytes(), c.head, c.count, c.links);
}

INSTANTIATE_TEST_SUITE_P(
    RebuildFreeChain, RebuildFreeChainCases,
    testing::Values(
        ResetCase{"OnlyRecordZero", StaleHeader(), {}, -1, 0, {}},
        ResetCase{"TwoAndFiveFree", StaleHeader(), {0, 6, 0, 0, -1, 0}, 5, 2, {{5, 2}, {2, -1}}},
        ResetCase{"AllInUse", StaleHeader(), {0, 0, 0, 0}, -1, 0, {}},
        ResetCase{"AllFree", StaleHeader(), {-1, 1, 2, 3}, 4, 4, {{4, 3}, {3, 2}, {2, 1}, {1, -1}}},
        // A free record's old link may point at any record of the file, even one in use
        // again: it still only means "free".
        ResetCase{"OldLinksToRecordsInUse", StaleHeader(), {0, 1, 0, 3}, 4, 2, {{4, 2}, {2, -1}}},
        ResetCase{"LastRecordFree", StaleHeader(), {0, 0, 1}, 3, 1, {{3, -1}}},
        // A status word the engine cannot have written (past the end, below -1) is damage:
        // the record may be an address in use, so it is kept in use (its status word becomes
        // 0) and never put on the chain, where the next Add would overwrite it. A record that
        // links to itself was deleted twice: free.
        ResetCase{"DamagedStatusWordsKeptInUse",
                  StaleHeader(),
                  {0, 1000, 0, INT32_MIN, 0x00000100, -2, 7, -1},
                  8,
                  2,
                  {{2, 0}, {4, 0}, {5, 0}, {6, 0}, {7, -1}, {8, 7}}},
        ResetCase{"AFlippedBitInUseWithAFreeNeighbour",
                  StaleHeader(),
                  {0x01000000, -1, 0x00010000},
                  2,
                  1,
                  {{1, 0}, {2, -1}, {3, 0}}}),
    ResetCaseName);

TEST(RebuildFreeChain, IgnoresAndKeepsATrailingPartRecord) {
  Bytes before = MakeDataFile(StaleHeader(), {0, 1});
  before.insert(before.end(), {1, 2, 3, 4, 5, 6, 7});
  MemoryFile file(before);
  ResetCounts counts;
  ASSERT_EQ(RebuildFreeChain(file, &counts), 0);
  ExpectReset(before, file.bytes(), 2, 1, {{2, -1}});
  EXPECT_EQ(counts.tail_bytes, 7);
}

TEST(RebuildFreeChain, CountsRecordsInUseFreeAndDamaged) {
  struct Case {
    std::vector<int32_t> first_words;
    size_t tail;
    ResetCounts counts;
  };
  const Case cases[] = {
      {{}, 0, {0, 0, 0, 0}},
      {{0, 0, 0}, 0, {3, 0, 0, 0}},
      {{0, -1, 1, 0}, 250, {2, 2, 0, 250}},
      {{9, 0, -1, -7}, 1, {1, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    Bytes bytes = MakeDataFile(StaleHeader(), c.first_words);
    bytes.insert(bytes.end(), c.tail, 0);
    MemoryFile file(bytes);
    ResetCounts counts{-1, -1, -1, -1};
    ASSERT_EQ(RebuildFreeChain(file, &counts), 0);
    EXPECT_EQ(counts.in_use, c.counts.in_use);
    EXPECT_EQ(counts.free, c.counts.free);
    EXPECT_EQ(counts.unreadable, c.counts.unreadable);
    EXPECT_EQ(counts.tail_bytes, c.counts.tail_bytes);
  }
}

TEST(RebuildFreeChain, RunTwiceGivesTheSameBytes) {
  MemoryFile file(MakeDataFile(StaleHeader(), {0, 4, 0, 0, 8, 0, 3}));
  ASSERT_EQ(RebuildFreeChain(file), 0);
  const Bytes once = file.bytes();
  ASSERT_EQ(RebuildFreeChain(file), 0);
  EXPECT_EQ(file.bytes(), once);
}

TEST(RebuildFreeChain, FileShorterThanRecordZeroIsAShortReadAndStaysUntouched) {
  for (size_t size : {size_t{0}, size_t{14}, size_t{MaxDataRecSize - 1}}) {
    SCOPED_TRACE(size);
    const Bytes before(size, 0x11);
    MemoryFile file(before);
    EXPECT_EQ(RebuildFreeChain(file), 100);
    EXPECT_EQ(file.writes, 0);
    EXPECT_EQ(file.bytes(), before);
  }
}

TEST(RebuildFreeChain, StopsAtTheFirstFailedTransferAndARerunRepairsTheFile) {
  const Bytes before = MakeDataFile(StaleHeader(), {0, 6, 0, 6, 6, 0});
  struct Failure {
    const char* what;
    std::optional<int64_t> read_at;
    std::optional<int64_t> write_at;
    int code;
  };
  const Failure failures[] = {
      {"read of record 3", 3 * MaxDataRecSize, std::nullopt, 5},
      {"write of record 4", std::nullopt, 4 * MaxDataRecSize, 101},
      {"write of the header", std::nullopt, 0, 101},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    MemoryFile file(before);
    file.fail_read_at = f.read_at;
    file.fail_write_at = f.write_at;
    file.fail_code = f.code;
    EXPECT_EQ(RebuildFreeChain(file), f.code);
    // The header is written last, so a failed run leaves the old one.
    EXPECT_EQ(Bytes(file.bytes().begin(), file.bytes().begin() + MaxDataRecSize),
              Bytes(before.begin(), before.begin() + MaxDataRecSize));

    MemoryFile rerun(file.bytes());
    ASSERT_EQ(RebuildFreeChain(rerun), 0);
    ExpectReset(before, rerun.bytes(), 5, 3, {{5, 4}, {4, 2}, {2, -1}});
  }
}

}  // namespace
}  // namespace reset
