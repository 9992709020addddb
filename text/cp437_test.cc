#include "text/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace text {
namespace {

TEST(Cp437, AllCodesMapToDistinctGlyphsAndBack) {
  std::set<char32_t> seen;
  for (int c = 0; c < 256; ++c) {
    const char32_t u = Cp437ToUnicode(static_cast<uint8_t>(c));
    EXPECT_TRUE(seen.insert(u).second) << "code " << c;
    EXPECT_EQ(UnicodeToCp437(u), c);
  }
  EXPECT_EQ(Cp437ToUnicode(0xC9), U'╔');
  EXPECT_EQ(Cp437ToUnicode(0xCD), U'═');
  EXPECT_EQ(Cp437ToUnicode(0xDB), U'█');
  EXPECT_EQ(Cp437ToUnicode(0x81), U'ü');
  EXPECT_FALSE(UnicodeToCp437(U'€').has_value());
}

TEST(Cp437, Utf8RoundTrip) {
  const std::string text = "╔═ Grüße ═╗";
  EXPECT_EQ(Cp437ToUtf8(Utf8ToCp437(text)), text);
  EXPECT_EQ(Utf8ToCp437("a€b"), "aEURb");
  EXPECT_EQ(Utf8ToCp437("a東b"), "a?b");
}

}  // namespace
}  // namespace text
