#include "reset/rebuild_free_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "reset/data_file_fixture.h"

namespace reset {
namespace {

// The data file in memory, with one transfer that can be made to fail.
class MemoryFile : public ResetFile {
 public:
  explicit MemoryFile(Bytes bytes) : bytes_(std::move(bytes)) {}

  int Length(int64_t& bytes) override {
    bytes = static_cast<int64_t>(bytes_.size());
    return 0;
  }
  int ReadAt(int64_t offset, std::span<uint8_t> buffer) override {
    if (fail_read_at == offset) return fail_code;
    const auto start = static_cast<size_t>(offset);
    if (start + buffer.size() > bytes_.size()) return 100;
    std::copy_n(bytes_.begin() + offset, buffer.size(), buffer.begin());
    return 0;
  }
  int WriteAt(int64_t offset, std::span<const uint8_t> buffer) override {
    ++writes;
    if (fail_write_at == offset) return fail_code;
    std::copy(buffer.begin(), buffer.end(), bytes_.begin() + offset);
    return 0;
  }

  const Bytes& bytes() const { return bytes_; }

  std::optional<int64_t> fail_read_at;
  std::optional<int64_t> fail_write_at;
  int fail_code = 0;
  int writes = 0;

 private:
  Bytes bytes_;
};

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
        ResetCase{"TwoAndFiveFree", StaleHeader(), {0, 9, 0, 0, -1, 0}, 5, 2, {{5, 2}, {2, -1}}},
        ResetCase{"AllInUse", StaleHeader(), {0, 0, 0, 0}, -1, 0, {}},
        ResetCase{
            "AllFree", StaleHeader(), {-1, 1, 2, 77}, 4, 4, {{4, 3}, {3, 2}, {2, 1}, {1, -1}}},
        // A link left over from a chain that pointed at record 0 or past the end still
        // only means "free": the old link value plays no part.
        ResetCase{
            "OddLinksStillFree", StaleHeader(), {0, 1000, 0, INT32_MIN}, 4, 2, {{4, 2}, {2, -1}}},
        ResetCase{"LastRecordFree", StaleHeader(), {0, 0, 0x01000000}, 3, 1, {{3, -1}}}),
    ResetCaseName);

TEST(RebuildFreeChain, IgnoresAndKeepsATrailingPartRecord) {
  Bytes before = MakeDataFile(StaleHeader(), {0, 5});
  before.insert(before.end(), {1, 2, 3, 4, 5, 6, 7});
  MemoryFile file(before);
  ASSERT_EQ(RebuildFreeChain(file), 0);
  ExpectReset(before, file.bytes(), 2, 1, {{2, -1}});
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
