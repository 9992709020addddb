#include "formats/data_file.h"

#include <gtest/gtest.h>

#include <array>

namespace formats {
namespace {

TEST(DataHeader, EncodesTheFourteenBytesInOrderAndBack) {
  std::array<uint8_t, 16> bytes{};
  bytes.fill(0xEE);
  EncodeHeader(DataHeader{0x01020304, -2, 7, 251}, bytes.data());
  const std::array<uint8_t, 16> expected = {0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF,
                                            0x07, 0x00, 0x00, 0x00, 0xFB, 0x00, 0xEE, 0xEE};
  EXPECT_EQ(bytes, expected);
  const DataHeader back = DecodeHeader(bytes.data());
  EXPECT_EQ(back.FreeHead, 0x01020304);
  EXPECT_EQ(back.FreeCount, -2);
  EXPECT_EQ(back.StoredRoot, 7);
  EXPECT_EQ(back.RecLen, 251);
}

TEST(IsFreeLink, AcceptsTheEndMarkAndRecordsOfTheFileOnly) {
  const std::pair<int32_t, bool> cases[] = {{-1, true},         {1, true},         {9, true},
                                            {0, false},         {10, false},       {-2, false},
                                            {INT32_MIN, false}, {INT32_MAX, false}};
  for (const auto& [link, free] : cases) EXPECT_EQ(IsFreeLink(link, 10), free) << link;
}

TEST(ClassifyStatus, InUseFreeOrDamagedInAFileOfTenRecords) {
  struct Case {
    int32_t status;
    RecordStatus expected;
  };
  for (const Case& c :
       {Case{0, RecordStatus::kInUse}, Case{-1, RecordStatus::kFree}, Case{1, RecordStatus::kFree},
        Case{9, RecordStatus::kFree}, Case{10, RecordStatus::kDamaged},
        Case{-2, RecordStatus::kDamaged}, Case{INT32_MIN, RecordStatus::kDamaged}})
    EXPECT_EQ(ClassifyStatus(c.status, 10), c.expected) << c.status;
}

}  // namespace
}  // namespace formats
