#include "screen/mono_table.h"

#include <gtest/gtest.h>

namespace screen {
namespace {

TEST(MonoTable, FollowsTheForegroundAndBackgroundRules) {
  const std::pair<uint8_t, uint8_t> cases[] = {
      {0x00, 0x00}, {0x80, 0x00},                // black on black
      {0x30, 0x70}, {0x70, 0x70}, {0x10, 0x70},  // black on a colour: reverse
      {0xB0, 0xF0}, {0xF0, 0xF0},                // ... blinking
      {0x11, 0x00}, {0x77, 0x00}, {0xC4, 0x00},  // foreground = background: hidden
      {0x07, 0x07}, {0x16, 0x07}, {0x17, 0x07}, {0x86, 0x87}, {0x0E, 0x0F}, {0x1F, 0x0F},
      {0x78, 0x0F}, {0x8E, 0x8F}, {0xFF, 0x8F}, {0x65, 0x65}, {0xE5, 0x65},  // the marker attribute
                                                                             // survives
  };
  for (auto [colour, mono] : cases) EXPECT_EQ(MonoTable[colour], mono) << std::hex << int(colour);
}

TEST(MonoTable, MappingTwiceEqualsMappingOnce) {
  for (int a = 0; a < 256; ++a) EXPECT_EQ(MonoTable[MonoTable[a]], MonoTable[a]) << a;
}

}  // namespace
}  // namespace screen
