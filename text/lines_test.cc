#include "text/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text {
namespace {

TEST(NextLine, EndsAtCrLfCrOrLfAlone) {
  const std::string_view text = "a\r\nb\rc\nd\r\r\ne";
  std::vector<std::string_view> lines;
  for (std::size_t pos = 0; pos < text.size();) lines.push_back(NextLine(text, pos));
  EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b", "c", "d", "", "e"}));
}

}  // namespace
}  // namespace text
