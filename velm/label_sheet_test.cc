// Label sheets: where each label lies, and addresses shrunk, never cut, to fit.
#include "velm/label_sheet.h"

#include <gtest/gtest.h>

namespace velm {
namespace {

// A font whose every character is half the type size wide.
double HalfEm(std::string_view text, double size) { return text.size() * size * 0.5; }

TEST(LabelSheet, GridsMatchTheTemplates) {
  const LabelSheet* avery = FindLabelSheet("5160");
  ASSERT_NE(avery, nullptr);
  EXPECT_EQ(avery->PerSheet(), 30);
  // Both grids are centred on their paper.
  EXPECT_NEAR(2 * avery->left_pt + 2 * avery->column_pitch_pt + avery->label_width_pt,
              avery->page_width_pt, 1e-9);
  EXPECT_NEAR(2 * avery->top_pt + avery->rows * avery->label_height_pt, avery->page_height_pt,
              1e-9);
  const LabelSheet* a4 = FindLabelSheet("l7160");
  ASSERT_NE(a4, nullptr);
  EXPECT_EQ(a4->PerSheet(), 21);
  EXPECT_NEAR(2 * a4->left_pt + 2 * a4->column_pitch_pt + a4->label_width_pt, a4->page_width_pt,
              0.05 * 72 / 25.4);
  EXPECT_NEAR(2 * a4->top_pt + a4->rows * a4->label_height_pt, a4->page_height_pt, 1e-9);
  EXPECT_EQ(FindLabelSheet("L7160"), nullptr);  // names come lower-cased
}

TEST(LabelSheet, SlotsRunAcrossThenDownThenOntoTheNextSheet) {
  const LabelSheet& s = *FindLabelSheet("5160");
  const struct {
    int slot, sheet;
    double x_in, y_in;
  } cases[] = {
      {0, 0, 0.1875, 0.5},  {1, 0, 2.9375, 0.5},  {2, 0, 5.6875, 0.5},  {3, 0, 0.1875, 1.5},
      {29, 0, 5.6875, 9.5}, {30, 1, 0.1875, 0.5}, {55, 1, 2.9375, 8.5},
  };
  for (const auto& c : cases) {
    const LabelPlace p = PlaceLabel(s, c.slot);
    EXPECT_EQ(p.sheet, c.sheet) << c.slot;
    EXPECT_NEAR(p.x, c.x_in * 72, 1e-9) << c.slot;
    EXPECT_NEAR(p.y, c.y_in * 72, 1e-9) << c.slot;
  }
}

TEST(LabelSheet, AnAddressThatFitsKeepsTheSheetsTypeAndStaysInside) {
  const LabelSheet& s = *FindLabelSheet("5160");
  double size = 0;
  const auto texts =
      SetLabel(s, 100, 200, {"Jane Doe", "1 Elm St", "Tampa, Florida 33602"}, HalfEm, size);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(size, s.type_size_pt);
  for (const PlacedText& t : texts) {
    EXPECT_GE(t.x, 100);
    EXPECT_LE(t.x + HalfEm(t.text, t.size_pt), 100 + s.label_width_pt);
    EXPECT_GT(t.baseline - t.size_pt, 200);
    EXPECT_LT(t.baseline, 200 + s.label_height_pt);
  }
}

TEST(LabelSheet, TooLongOrTooManyLinesAreShrunkNeverCut) {
  const LabelSheet& s = *FindLabelSheet("5160");
  const std::string longest(70, 'W');  // the longest line an address block has
  // Five lines (the most a block has) fit at the sheet's size; a 70-character
  // line does not.
  const std::vector<std::vector<std::string>> addresses = {
      {longest, "1 Elm St", "Tampa"},
      {"A", "B", "C", "D", "E"},
  };
  for (const auto& lines : addresses) {
    double size = 0;
    const auto texts = SetLabel(s, 0, 0, lines, HalfEm, size);
    ASSERT_EQ(texts.size(), lines.size());
    if (lines[0] == longest) {
      EXPECT_NEAR(size, (2.625 - 0.2) * 72 / 35, 1e-9);  // fills the label's width
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].text, lines[i]);
      EXPECT_LE(texts[i].x + HalfEm(texts[i].text, size), s.label_width_pt);
      EXPECT_LE(texts[i].baseline + 0.25 * size, s.label_height_pt);
      EXPECT_GE(texts[i].baseline - size, 0);
    }
  }
}

}  // namespace
}  // namespace velm
