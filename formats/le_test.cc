#include "formats/le.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(LittleEndian, EncodesAndDecodesByteExact) {
  uint8_t b[4];
  PutLE16(b, 0x1234);
  EXPECT_EQ(b[0], 0x34);
  EXPECT_EQ(b[1], 0x12);
  EXPECT_EQ(GetLE16(b), 0x1234);

  PutLE32Signed(b, -1);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[3], 0xFF);
  EXPECT_EQ(GetLE32Signed(b), -1);

  PutLE32(b, 0x89ABCDEF);
  EXPECT_EQ(b[0], 0xEF);
  EXPECT_EQ(b[1], 0xCD);
  EXPECT_EQ(b[2], 0xAB);
  EXPECT_EQ(b[3], 0x89);
  EXPECT_EQ(GetLE32(b), 0x89ABCDEFu);
  EXPECT_EQ(GetLE32Signed(b), static_cast<int32_t>(0x89ABCDEF));
}

}  // namespace
}  // namespace formats
