#include "contacts/text_encoding.h"

#include <gtest/gtest.h>

namespace contacts {
namespace {

TEST(TextEncoding, OneRuleDecides) {
  const struct {
    std::string bytes, utf8, encoding;
  } cases[] = {
      {"M\xC3\xBCller", "M\xC3\xBCller", "UTF-8"},
      {"\xEF\xBB\xBFM\xC3\xBCller", "M\xC3\xBCller", "UTF-8"},
      {"M\xFCller \x80", "M\xC3\xBCller \xE2\x82\xAC", "Windows-1252"},
      {std::string("\xFF\xFEM\0\xFC\0\x3D\xD8\x00\xDE", 10), "M\xC3\xBC\xF0\x9F\x98\x80",
       "UTF-16LE"},
      {std::string("\xFE\xFF\0M\0\xFC", 6), "M\xC3\xBC", "UTF-16BE"},
      // Overlong forms and surrogates are not UTF-8.
      {"\xC0\xAF", "\xC3\x80\xC2\xAF", "Windows-1252"},
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", "Windows-1252"},
      {"caf\xC3", "caf\xC3\x83", "Windows-1252"},
  };
  for (const auto& c : cases) {
    std::string converted;
    const DecodedText d = DecodeText(c.bytes, converted);
    EXPECT_EQ(d.utf8, c.utf8) << c.bytes;
    EXPECT_EQ(d.encoding, c.encoding) << c.bytes;
  }
}

}  // namespace
}  // namespace contacts
