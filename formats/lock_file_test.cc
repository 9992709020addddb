#include "formats/lock_file.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(LockHolderPid, ReadsOnlyAWholeOpenLine) {
  const std::pair<std::string_view, std::optional<int64_t>> cases[] = {
      {"open 1234\n", 1234},
      {"open 4194304\n", 4194304},
      {"closed\n", std::nullopt},
      {"", std::nullopt},
      {"open 1234", std::nullopt},  // cut short while being written
      {"open \n", std::nullopt},
      {"open 0\n", std::nullopt},
      {"open -5\n", std::nullopt},
      {"open 12a\n", std::nullopt},
      {"open 99999999999\n", std::nullopt},
      {"OPEN 12\n", std::nullopt},
      {"open 12\nx", std::nullopt},
  };
  for (const auto& [content, pid] : cases) EXPECT_EQ(LockHolderPid(content), pid) << content;
}

TEST(LockOpenLine, IsReadBackAsItsPid) {
  EXPECT_EQ(LockOpenLine(31337), "open 31337\n");
  EXPECT_EQ(LockHolderPid(LockOpenLine(4194304)), 4194304);
}

}  // namespace
}  // namespace formats
