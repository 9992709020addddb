#include "velm/envelope_layout.h"

#include <gtest/gtest.h>

namespace velm {
namespace {

// A font whose every character is 0.6 em wide, like most monospaced ones.
double FixedAdvance(std::string_view text, double size) {
  double chars = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
  return chars * 0.6 * size;
}

std::vector<PlacedText> AddressOf(const EnvelopeLayout& layout, std::size_t count) {
  return {layout.texts.end() - static_cast<std::ptrdiff_t>(count), layout.texts.end()};
}

TEST(LayOutEnvelope, NumberTenPutsTheBlockFourInchesInAndTwoDown) {
  const Settings s;
  const EnvelopeLayout layout =
      LayOutEnvelope({"John Doe", "12 Main St", "Springfield, IL 62701"}, s, FixedAdvance);
  EXPECT_DOUBLE_EQ(layout.width_pt, 684);
  EXPECT_DOUBLE_EQ(layout.height_pt, 297);
  ASSERT_EQ(layout.texts.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(layout.texts[i].x, 288);
    EXPECT_DOUBLE_EQ(layout.texts[i].baseline, 144 + 12 + 14.4 * static_cast<double>(i));
    EXPECT_DOUBLE_EQ(layout.texts[i].size_pt, 12);
  }
  EXPECT_EQ(layout.texts[2].text, "Springfield, IL 62701");
}

TEST(LayOutEnvelope, ReturnAddressSitsSmallerInTheTopLeftCorner) {
  Settings s;
  s.return_address = {"Jane Sender", "1 Elm Rd"};
  const EnvelopeLayout layout = LayOutEnvelope({"John Doe"}, s, FixedAdvance);
  ASSERT_EQ(layout.texts.size(), 3u);
  EXPECT_EQ(layout.texts[0].text, "Jane Sender");
  EXPECT_DOUBLE_EQ(layout.texts[0].x, 27);
  EXPECT_DOUBLE_EQ(layout.texts[0].baseline, 37);
  EXPECT_DOUBLE_EQ(layout.texts[1].baseline, 49);
  EXPECT_DOUBLE_EQ(layout.texts[1].size_pt, 10);
  EXPECT_EQ(layout.texts[2].text, "John Doe");

  const EnvelopeLayout no_address = LayOutEnvelope({}, s, FixedAdvance);
  EXPECT_EQ(no_address.texts.size(), 2u);
}

TEST(LayOutEnvelope, LongLinesMoveTheBlockLeftAndShrinkOnlyWhenTheyMust) {
  const std::string longest(70, 'W');  // 504 pt at 12 pt
  const EnvelopeLayout moved = LayOutEnvelope({"Short", longest}, Settings{}, FixedAdvance);
  for (const PlacedText& t : moved.texts) {
    EXPECT_DOUBLE_EQ(t.x, 684 - 36 - 504);  // right edge half an inch from the envelope's
    EXPECT_DOUBLE_EQ(t.size_pt, 12);
  }

  Settings narrow;
  narrow.width_in = 4;  // 288 pt: the line cannot fit at 12 pt
  const EnvelopeLayout shrunk = LayOutEnvelope({longest}, narrow, FixedAdvance);
  ASSERT_EQ(shrunk.texts.size(), 1u);
  EXPECT_DOUBLE_EQ(shrunk.texts[0].x, 36);
  EXPECT_LE(shrunk.texts[0].x + FixedAdvance(longest, shrunk.texts[0].size_pt), 288 - 36 + 1e-9);
  EXPECT_LT(shrunk.texts[0].size_pt, 12);
}

TEST(LayOutEnvelope, TallBlocksStayAboveTheBarcodeZone) {
  Settings low;
  low.height_in = 2.5;  // 180 pt; the barcode zone starts at 135 pt
  const EnvelopeLayout layout = LayOutEnvelope({"1", "2", "3", "4", "5"}, low, FixedAdvance);
  const std::vector<PlacedText> block = AddressOf(layout, 5);
  const double last_baseline = block.back().baseline;
  EXPECT_LE(last_baseline + 0.25 * 12, 135 + 1e-9);
  EXPECT_DOUBLE_EQ(last_baseline - block.front().baseline, 4 * 14.4);
  // A short block on the same envelope keeps its proportional place.
  const EnvelopeLayout one = LayOutEnvelope({"1"}, low, FixedAdvance);
  EXPECT_DOUBLE_EQ(one.texts[0].baseline, 180 * 2 / 4.125 + 12);
}

}  // namespace
}  // namespace velm
