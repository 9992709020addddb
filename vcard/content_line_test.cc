// Content lines: unfolding, groups and parameters of all three versions.
#include "vcard/content_line.h"

#include <gtest/gtest.h>

namespace vcard {
namespace {

TEST(ContentLine, UnfoldsByEachVersionsRule) {
  // 3.0 and 4.0 drop the line end and the one blank after it (RFC 2425,
  // RFC 6350 3.2); 2.1 folds at blanks, which stay.
  const auto lines = SplitContentLines(
      "BEGIN:VCARD\r\nVERSION:4.0\r\nNOTE:abc\r\n def\r\n\tghi\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\nVERSION:2.1\nNOTE:abc\n def\nEND:VCARD\n");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2].name, "NOTE");
  EXPECT_EQ(lines[2].value, "abcdefghi");
  EXPECT_EQ(lines[2].line_number, 3);
  EXPECT_EQ(lines[3].line_number, 6);
  EXPECT_EQ(lines[6].value, "abc def");
}

TEST(ContentLine, QuotedPrintableSoftLineBreaksJoinTheNextLine) {
  // vCard 2.1, 2.1.3: a quoted-printable value goes on after "=" at a line end.
  const auto lines = SplitContentLines(
      "ADR;HOME;ENCODING=QUOTED-PRINTABLE:;;1 Rue=\r\n de la Paix;Paris\r\nTEL:1\r\n"
      "NOTE;QUOTED-PRINTABLE:a=\r\nb=\r\n c=\r\nd\r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].value, ";;1 Rue de la Paix;Paris");
  EXPECT_EQ(lines[1].name, "TEL");
  // Soft line breaks one after another: each takes the next line whole, a
  // leading blank too.
  EXPECT_EQ(lines[2].value, "ab cd");
  EXPECT_EQ(lines[2].line_number, 4);
}

TEST(ContentLine, GroupsAndParametersOfEveryForm) {
  const auto lines = SplitContentLines(
      "item1.ADR;type=HOME;type=pref:;;1 Main\r\n"
      "TEL;WORK;VOICE;PREF:555\r\n"
      "tel;TYPE=\"cell,home\";PREF=1:tel:+1\r\n"
      "N;CHARSET=UTF-8;QUOTED-PRINTABLE:x\r\n"
      "ADR;LABEL=\"1 Main^nSpringfield ^'A^'\";GEO=\"geo:1,2\":;;x\r\n"
      "no colon here\r\n");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].group, "item1");
  EXPECT_EQ(lines[0].name, "ADR");
  EXPECT_TRUE(lines[0].HasType("home"));
  EXPECT_TRUE(lines[0].HasType("PREF"));
  EXPECT_TRUE(lines[1].HasType("work"));
  EXPECT_TRUE(lines[1].HasType("voice"));
  EXPECT_EQ(lines[2].name, "TEL");
  EXPECT_EQ(lines[2].Values("TYPE"), (std::vector<std::string>{"cell", "home"}));
  EXPECT_EQ(lines[2].Values("PREF"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(lines[2].value, "tel:+1");
  EXPECT_EQ(lines[3].Values("CHARSET"), (std::vector<std::string>{"UTF-8"}));
  EXPECT_EQ(lines[3].Values("ENCODING"), (std::vector<std::string>{"QUOTED-PRINTABLE"}));
  EXPECT_EQ(lines[4].Values("LABEL"), (std::vector<std::string>{"1 Main\nSpringfield \"A\""}));
  EXPECT_EQ(lines[4].value, ";;x");
  EXPECT_TRUE(lines[5].malformed);
}

TEST(ContentLine, ByteOrderMarkBlankLinesAndLoneCarriageReturns) {
  const auto lines = SplitContentLines(
      "\xEF\xBB\xBF"
      "BEGIN:VCARD\r\rFN:A\rEND:VCARD");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].name, "BEGIN");
  EXPECT_EQ(lines[1].line_number, 3);
  EXPECT_EQ(lines[2].value, "VCARD");
}

TEST(ContentLine, FoldedLinesReadBackWholeAndNeverSplitACharacter) {
  // 74 ASCII octets then "é" (2 octets): a cut at octet 75 would fall inside it.
  const std::string value = std::string(70, 'a') + "\xC3\xA9" + std::string(100, 'b');
  std::string folded;
  AppendFolded(folded, "NOTE:" + value, "\n");
  for (std::size_t start = 0, end; (end = folded.find('\n', start)) != std::string::npos;
       start = end + 1)
    EXPECT_LE(end - start, 75u);
  EXPECT_EQ(folded.find("\xC3\n"), std::string::npos);
  const auto lines = SplitContentLines(folded);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].value, value);
  std::string whole;
  AppendFolded(whole, "NOTE:" + value, "\r\n", false);
  EXPECT_EQ(whole, "NOTE:" + value + "\r\n");
}

}  // namespace
}  // namespace vcard
