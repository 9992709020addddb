/*
 * Tests ParseSettings, which reads velm.conf text into a Settings value and a list of messages,
 * each of the form "velm.conf line N: ...". The tests check the built-in defaults, each key's
 * range, label offsets for all stocks or for one, and text from Windows files. They also check
 * that a bad line is reported and skipped while the good lines around it still take effect.
 */
#include "velm/settings.h"

#include <gtest/gtest.h>

namespace velm {
namespace {

TEST(ParseSettings, ReadsEveryKey) {
  // Keys and values lose the blanks around them, a line starting with "#" is skipped, and a "#"
  // inside a value is kept. Each return_address line appends one line in order, and an empty value
  // appends an empty line.
  const ParsedSettings p = ParseSettings(
      "# my envelopes\n"
      "return_address = Jane Sender\n"
      "  return_address=Apt #4, 12 Main St  \n"
      "\n"
      "return_address =\n"
      "width_in = 9\n"
      "height_in = 3.875\n"
      "font = DejaVu Sans Mono\n"
      "font_size = 11.5\n"
      "printer = office-laser\n"
      "media = Env9\n");
  EXPECT_TRUE(p.problems.empty());
  const Settings& s = p.settings;
  // The third, empty line comes from "return_address =" with nothing after the "=".
  EXPECT_EQ(s.return_address, (std::vector<std::string>{"Jane Sender", "Apt #4, 12 Main St", ""}));
  EXPECT_EQ(s.width_in, 9);
  EXPECT_EQ(s.height_in, 3.875);
  EXPECT_EQ(s.font, "DejaVu Sans Mono");
  EXPECT_EQ(s.font_size_pt, 11.5);
  EXPECT_EQ(s.printer, "office-laser");
  EXPECT_EQ(s.media, "Env9");
}

TEST(ParseSettings, LabelOffsetsForEveryStockAndForOne) {
  const ParsedSettings p = ParseSettings(
      "label_offset = 1.5 -0.5\n"
      "label_offset.L7160 = 0,2\n"
      "label_offset.5161 = 30 0\n"
      "label_offset.9999 = 1 1\n"
      "label_offset.5160 = 1\n");
  EXPECT_EQ(p.settings.OffsetFor("5160"), (LabelOffset{1.5, -0.5}));
  // The stock is set as "L7160" and found as "l7160", so stock names match without regard to case.
  EXPECT_EQ(p.settings.OffsetFor("l7160"), (LabelOffset{0, 2}));
  // Because its own line was refused, 5161 falls back to the offset for every stock, just as 5160
  // does.
  EXPECT_EQ(p.settings.OffsetFor("5161"), (LabelOffset{1.5, -0.5}));
  ASSERT_EQ(p.problems.size(), 3u);
  EXPECT_EQ(p.problems[0],
            "velm.conf line 3: label_offset.5161 must be two numbers of millimetres from -25 to "
            "25 (right, down)");
  // Only the start of the message is compared; the text after the "(" is not pinned by this test.
  EXPECT_EQ(p.problems[1].substr(0, 41), "velm.conf line 4: no label stock \"9999\" (");
}

TEST(ParseSettings, EmptyTextGivesANumberTenEnvelopeOnTheDefaultPrinter) {
  // With no text at all, the envelope is 9.5 by 4.125 inches, the font is 12 pt, and the printer
  // is empty.
  const ParsedSettings p = ParseSettings("");
  EXPECT_TRUE(p.problems.empty());
  EXPECT_TRUE(p.settings.return_address.empty());
  EXPECT_EQ(p.settings.width_in, 9.5);
  EXPECT_EQ(p.settings.height_in, 4.125);
  EXPECT_EQ(p.settings.font_size_pt, 12);
  EXPECT_EQ(p.settings.printer, "");
}

TEST(ParseSettings, ReportsWhatItDoesNotUnderstandAndKeepsTheRest) {
  const ParsedSettings p = ParseSettings(
      "width_in = wide\n"
      "height_in = 40\n"
      "colour = red\n"
      "just words\n"
      "font =\n"
      "font_size = 12pt\n"
      "return_address = 1\nreturn_address = 2\nreturn_address = 3\n"
      "return_address = 4\nreturn_address = 5\nreturn_address = 6\nreturn_address = 7\n"
      "printer = none\n");
  EXPECT_EQ(p.problems, (std::vector<std::string>{
                            "velm.conf line 1: width_in must be a number from 3 to 20",
                            "velm.conf line 2: height_in must be a number from 2 to 12",
                            "velm.conf line 3: unknown key \"colour\"",
                            "velm.conf line 4: expected key = value",
                            "velm.conf line 5: font needs a family name",
                            "velm.conf line 6: font_size must be a number from 6 to 36",
                            "velm.conf line 13: at most 6 return_address lines",
                        }));
  EXPECT_EQ(p.settings.width_in, 9.5);
  EXPECT_EQ(p.settings.height_in, 4.125);
  // An empty font value is refused, so the default family stays.
  EXPECT_EQ(p.settings.font, "DejaVu Sans");
  EXPECT_EQ(p.settings.return_address.size(), 6u);
  EXPECT_EQ(p.settings.printer, "none");
}

// "nan" reads as a number but lies in no range: the envelope keeps its size.
TEST(ParseSettings, NotANumberIsRefusedLikeAnyNumberOutOfRange) {
  // Every spelling of nan and infinity, including "nan(1)" and the signed forms, is refused on all
  // three numeric keys. That gives three messages, and the defaults stay.
  for (const char* text : {"nan", "-nan", "NAN", "nan(1)", "inf", "-inf"}) {
    const ParsedSettings p =
        ParseSettings(std::string("width_in = ") + text + "\nheight_in = " + text +
                      "\nfont_size = " + text + "\n");
    EXPECT_EQ(p.problems.size(), 3u) << text;
    EXPECT_EQ(p.settings.width_in, 9.5) << text;
    EXPECT_EQ(p.settings.height_in, 4.125) << text;
    EXPECT_EQ(p.settings.font_size_pt, 12) << text;
  }
}

TEST(ParseSettings, AcceptsWindowsFilesAndMendsBrokenUtf8) {
  // The three leading bytes are dropped before the first key. "\r\n" line ends are read like "\n".
  // The lone byte "\xE9" becomes U+FFFD, while the valid two-byte "é" is kept.
  const ParsedSettings p =
      ParseSettings("\xEF\xBB\xBFreturn_address = Caf\xE9 Ren\xC3\xA9\r\nwidth_in = 9\r\n");
  EXPECT_TRUE(p.problems.empty());
  EXPECT_EQ(p.settings.return_address, (std::vector<std::string>{"Caf\uFFFD René"}));
  EXPECT_EQ(p.settings.width_in, 9);
}

}  // namespace
}  // namespace velm
