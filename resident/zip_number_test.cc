#include "resident/zip_number.h"

#include <gtest/gtest.h>

namespace resident {
namespace {

TEST(ParseLongInt, ConvertsAsTheOriginalLanguageDid) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {"10001", true, 10001},
      {"00501", true, 501},
      {"  123", true, 123},  // leading blanks are skipped
      {"+9021", true, 9021},
      {"-9021", true, -9021},
      {"$FF", true, 255},
      {"$ff", true, 255},
      {"-$10", true, -16},
      {" +$1A", true, 26},
      {"0", true, 0},
      {"123  ", false, 0},  // trailing blanks spoil it
      {"12 34", false, 0},
      {"", false, 0},
      {"     ", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"$G", false, 0},
      {"1A", false, 0},
      {"K1A0B", false, 0},
      {"$-1", false, 0},
      {"--1", false, 0},
      {"1-", false, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    int32_t value = 777;
    EXPECT_EQ(ParseLongInt(c.text, value), c.ok) << "[" << c.text << "]";
    EXPECT_EQ(value, c.ok ? c.value : 777) << "[" << c.text << "]";
  }
}

TEST(ZipNumber, TakesTheFirstFiveCharactersAndGivesZeroForNoNumber) {
  struct Case {
    const char* zip;
    int32_t n;
  };
  const Case cases[] = {
      {"10001", 10001},      {"100011234", 10001}, {"90210", 90210},
      {"123  ", 0},          {"123", 123},         {"", 0},
      {"K1A0B1", 0},         {" 1234", 1234},      {"  12345", 123},
      {"$FFFF", 65535},      {"-9999", -9999},     {"1234-5678", 0},
      {"12345     ", 12345},
  };
  for (const Case& c : cases) EXPECT_EQ(ZipNumber(c.zip), c.n) << "[" << c.zip << "]";
}

}  // namespace
}  // namespace resident
