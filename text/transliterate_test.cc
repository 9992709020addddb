// Text into code page 437: kept, brought near, or "?".
#include "text/transliterate.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(Transliterate, KeepsWhatCodePage437HasAndBringsTheRestNear) {
  const struct {
    std::string utf8;
    std::string cp437;
    int replaced;
  } cases[] = {
      {"Jos\xC3\xA9 M\xC3\xBCller", "Jos\x82 M\x81ller", 0},  // é, ü stay
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "L\xA2"
       "dz",
       0},                                                // Łódź: ó stays
      {"\xC3\x98stergaard \xC5\x91", "Ostergaard o", 0},  // Ø, ő
      {"\xC3\x86gir \xC5\x93uvre", "\x92gir oeuvre", 0},  // Æ stays, œ
      {"\xE2\x80\x9CQuote\xE2\x80\x9D \xE2\x80\x94 it\xE2\x80\x99s", "\"Quote\" - it's", 0},
      {"Stra\xC3\x9F"
       "e",
       "Stra\xE1"
       "e",
       0},                                                                // ß
      {"\xE6\x9D\xB1\xE4\xBA\xAC", "??", 2},                              // other scripts
      {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "??????", 6},  // Cyrillic
      {"a\nb\tc", "a b c", 0},
      {"Th\xE1\xBA\xA3o Nguy\xE1\xBB\x85n", "Thao Nguyen", 0},  // Vietnamese: two marks
  };
  for (const auto& c : cases) {
    const Transliterated t = ToCp437(c.utf8);
    EXPECT_EQ(t.text, c.cp437) << c.utf8;
    EXPECT_EQ(t.replaced, c.replaced) << c.utf8;
  }
}

}  // namespace
}  // namespace text
