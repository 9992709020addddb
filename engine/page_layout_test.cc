#include "engine/page_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

TEST(PageLayout, KeyLengthTenPacksIntoNineteenByteEntries) {
  uint8_t image[PageImageSize];
  std::memset(image, 0xEE, sizeof image);
  PageView page(image);
  page.SetCount(PageCapacity);
  page.SetLeftChild(77);
  for (int i = 1; i <= PageCapacity; ++i) {
    const std::string key = "K" + std::to_string(1000 + i * 7).substr(0, 9);
    page.PutEntry(i, MakeEntry(i * 1000 + 1, i + 500, key.substr(0, 10)));
  }
  uint8_t original[PageImageSize];
  std::memcpy(original, image, sizeof image);

  PackPage(image, 10);
  ASSERT_EQ(PageSize(10), 1145);
  EXPECT_EQ(image[0], PageCapacity);
  EXPECT_EQ(formats::GetLE32Signed(image + 1), 77);
  for (int i = 1; i <= PageCapacity; ++i) {
    const uint8_t* e = image + 5 + (i - 1) * 19;
    EXPECT_EQ(formats::GetLE32Signed(e), i * 1000 + 1);
    EXPECT_EQ(formats::GetLE32Signed(e + 4), i + 500);
    EXPECT_EQ(std::memcmp(e + 8, original + 5 + (i - 1) * 34 + 8, 11), 0) << i;
  }

  UnpackPage(image, 10);
  for (int i = 1; i <= PageCapacity; ++i) {
    EXPECT_EQ(page.RecNo(i), i * 1000 + 1);
    EXPECT_EQ(page.Child(i), i + 500);
    EXPECT_EQ(page.Key(i), PageView(original).Key(i));
  }
  EXPECT_EQ(std::memcmp(image, original, 5 + 19), 0);
}

TEST(PageLayout, KeyLength25NeedsNoConversion) {
  uint8_t image[PageImageSize];
  for (int i = 0; i < PageImageSize; ++i) image[i] = static_cast<uint8_t>(i * 13);
  uint8_t copy[PageImageSize];
  std::memcpy(copy, image, sizeof image);
  PackPage(image, 25);
  UnpackPage(image, 25);
  EXPECT_EQ(std::memcmp(image, copy, sizeof image), 0);
  EXPECT_EQ(PageSize(25), 2045);
}

TEST(PageLayout, EntryOrder) {
  struct Case {
    const char* a;
    const char* b;
    int32_t ra, rb;
    bool dup;
    int want;
  };
  const Case cases[] = {
      {"SMITH", "SMITH", 1, 2, false, 0},
      {"SMITH", "SMITH", 1, 2, true, -1},
      {"SMITH", "SMITH", 7, 7, true, 0},
      {"SMITH", "Smith", 9, 1, false, -1},  // capitals first
      {"SMITH", "SMITH ", 9, 1, true, -1},  // shorter first
      {"SMITHA", "SMITH", 1, 9, true, 1},
      {"\x80", "z", 1, 1, false, 1},  // characters unsigned
      {"A", "A", -1, 5, true, 1},     // record numbers unsigned
      {"", "A", 1, 1, false, -1},
      // Long keys differ in every part of the comparison.
      {"ANDERSON       JOHNATHAN", "ANDERSON       JOHNATHAN", 3, 4, true, -1},
      {"ANDERSON       JOHNATHAN", "ANDERSON       JOHNATHAM", 1, 1, false, 1},
      {"ANDERSON       JOHN", "ANDERSON       JOHNATHAN", 9, 1, true, -1},
      {"ANDERSOM       JOHN", "ANDERSON       JOHN", 1, 1, false, -1},
      {"ANDERSON\xE9      JOHN", "ANDERSON       JOHN", 1, 1, false, 1},
      {"ABCDEFGH", "ABCDEFG", 1, 1, false, 1},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOQ", 1, 1, false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareEntry(c.a, c.b, c.ra, c.rb, c.dup), c.want) << c.a << "/" << c.b;
}

TEST(PageLayout, InPageSearch) {
  uint8_t image[PageImageSize] = {};
  PageView page(image);
  const char* keys[] = {"B", "D", "D", "F"};
  const int32_t recs[] = {1, 3, 8, 2};
  for (int i = 1; i <= 4; ++i) page.PutEntry(i, MakeEntry(recs[i - 1], 0, keys[i - 1]));
  page.SetCount(4);
  struct Case {
    const char* key;
    int32_t rec;
    bool found;
    int k, r;
  };
  const Case cases[] = {{"A", 0, false, 0, 0}, {"B", 1, true, 1, 0},  {"D", 0, false, 0, 1},
                        {"D", 8, true, 3, 2},  {"D", 9, false, 0, 3}, {"G", 0, false, 0, 4}};
  for (const Case& c : cases) {
    const PageSearch s = SearchPage(page, c.key, c.rec, true);
    EXPECT_EQ(s.found, c.found) << c.key << c.rec;
    if (c.found) {
      EXPECT_EQ(s.k, c.k) << c.key << c.rec;
    }
    EXPECT_EQ(s.r, c.r) << c.key << c.rec;
  }
  page.SetCount(0);
  EXPECT_FALSE(SearchPage(page, "B", 1, true).found);
  EXPECT_EQ(SearchPage(page, "B", 1, true).r, 0);
}

}  // namespace
}  // namespace engine
