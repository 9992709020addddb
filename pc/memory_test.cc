#include "pc/memory.h"

#include <gtest/gtest.h>

#include "text/pstring.h"

namespace pc {
namespace {

TEST(Memory, SegmentOffsetAliasesAndWrapsAtOneMegabyte) {
  Memory m;
  m.SetWord({0x0040, 0x0010}, 0xBEEF);
  EXPECT_EQ(m.Word({0x0000, 0x0410}), 0xBEEF);  // same linear address
  EXPECT_EQ(m.Byte({0x0041, 0x0000}), 0xEF);
  m.SetDWord({0xFFFF, 0x000F}, 0x11223344);  // top of memory, wraps to 0
  EXPECT_EQ(m.Byte({0xFFFF, 0x000F}), 0x44);
  EXPECT_EQ(m.Byte({0x0000, 0x0000}), 0x33);
}

TEST(Memory, FarPointersAreStoredOffsetFirst) {
  Memory m;
  m.SetPointer({0, 0x2CC}, {0xC000, 0x0123});
  EXPECT_EQ(m.Word({0, 0x2CC}), 0x0123);
  EXPECT_EQ(m.Word({0, 0x2CE}), 0xC000);
  EXPECT_EQ(m.Pointer({0, 0x2CC}), (FarPtr{0xC000, 0x0123}));
}

TEST(Memory, AllocateHandsOutDistinctSegmentsUntilFull) {
  Memory m;
  const FarPtr a = m.Allocate(17);  // two paragraphs
  const FarPtr b = m.Allocate(1);
  EXPECT_EQ(a.offset, 0);
  EXPECT_EQ(b.segment, a.segment + 2);
  EXPECT_TRUE(m.Allocate(0xA0000).IsNil());
}

TEST(PString, CutsOnAssignmentAndKeepsItsDiskForm) {
  text::PString<5> s = "ABCDEFG";
  EXPECT_EQ(s.view(), "ABCDE");
  uint8_t bytes[6];
  s.ToBytes(bytes);
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(bytes[5], 'E');
  const uint8_t damaged[6] = {200, 'x', 'y', 'z', 'w', 'v'};
  s.FromBytes(damaged);
  EXPECT_EQ(s.view(), "xyzwv");  // a length past the field is cut to it
  static_assert(sizeof(text::PString<5>) == 6);
  s = std::string("xyz");  // assignment from each kind of text
  EXPECT_TRUE(s == "xyz");
  s = "abcdefgh";
  EXPECT_TRUE(s == std::string("abcde"));
}

}  // namespace
}  // namespace pc
