#include "text/pstring.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace text {
namespace {

TEST(PString, AssignmentCutsToTheCapacity) {
  const struct {
    std::string_view text;
    std::string_view kept;
  } cases[] = {{"", ""}, {"abc", "abc"}, {"abcde", "abcde"}, {"abcdefg", "abcde"}};
  for (const auto& c : cases) {
    PString<5> s;
    s = c.text;
    EXPECT_EQ(s.view(), c.kept) << c.text;
  }
}

// An empty view made without characters has no pointer; the import hands
// such a view over for a column that lies outside the columns read.
TEST(PString, EmptyViewWithoutCharactersEmptiesTheString) {
  PString<5> s = "abc";
  s = std::string_view();
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.view(), "");
}

TEST(PString, LengthByteAboveTheCapacityIsCutOnReading) {
  const std::array<uint8_t, 4> bytes = {200, 'x', 'y', 'z'};
  PString<3> s;
  s.FromBytes(bytes.data());
  EXPECT_EQ(s.view(), "xyz");
  std::array<uint8_t, 4> out{};
  s.ToBytes(out.data());
  EXPECT_EQ(out, (std::array<uint8_t, 4>{3, 'x', 'y', 'z'}));
}

}  // namespace
}  // namespace text
