#include "text/windows_1252.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(Windows1252, HighCodesAreWindowsOnesAndTheRestLatin1) {
  EXPECT_EQ(Windows1252ToUtf8("Caf\xE9 \x80"
                              "5 \x93ok\x94"),
            "Caf\xC3\xA9 \xE2\x82\xAC"
            "5 \xE2\x80\x9Cok\xE2\x80\x9D");
  EXPECT_EQ(Windows1252ToUtf8("\x81\x9D"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // undefined
  EXPECT_EQ(Windows1252ToUtf8("plain"), "plain");
}

}  // namespace
}  // namespace text
