#include "formats/lock_file.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(LockContent, OnlyTheFirstLineCounts) {
  struct Case {
    std::string bytes;
    bool open;
    int pid;
  } cases[] = {
      {"", false, 0},
      {"closed\n", false, 0},
      {"open 1234\n", true, 1234},
      {"open 4194304\n", true, 4194304},
      {"open 1234", true, 1234},    // the line without its end, as a crash may leave it
      {"closed\n345\n", false, 0},  // a longer line cut short after a crash
      {"open 77\nopen 99\n", true, 77},
      {"open 12\nx", true, 12},
      {"open\n", true, 0},
      {"open \n", true, 0},
      {"open 0\n", true, 0},
      {"open -5\n", true, 0},
      {"open x12\n", true, 0},
      {"open 12x\n", true, 0},
      {"open 99999999999999999999\n", true, 0},
      {"OPEN 12\n", false, 0},
      {"garbage", false, 0},
      {std::string("open 5\0\0", 8), true, 0},
  };
  for (const Case& c : cases) {
    const LockContent got = ParseLockContent(c.bytes);
    EXPECT_EQ(got.open, c.open) << c.bytes;
    EXPECT_EQ(got.pid, c.pid) << c.bytes;
  }
}

TEST(LockOpenLine, IsReadBackAsItsPid) {
  EXPECT_EQ(LockOpenLine(31337), "open 31337\n");
  EXPECT_EQ(ParseLockContent(LockOpenLine(4194304)).pid, 4194304);
}

}  // namespace
}  // namespace formats
