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

namespace velm {
namespace {

TEST(LabelStocks, EveryLabelLiesOnItsPageAndNoneOverlapsAnother) {
  for (const LabelSheet& s : LabelSheets()) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(FindLabelSheet(s.name), &s);
    std::vector<LabelPlace> places;
    for (int slot = 0; slot < s.PerSheet(); ++slot) places.push_back(PlaceLabel(s, slot));
    for (std::size_t i = 0; i < places.size(); ++i) {
      const LabelPlace& a = places[i];
      EXPECT_EQ(a.sheet, 0);
      EXPECT_GE(a.x, -1e-9);
      EXPECT_GE(a.y, -1e-9);
      EXPECT_LE(a.x + s.label_width_pt, s.page_width_pt + 1e-9);
      EXPECT_LE(a.y + s.label_height_pt, s.page_height_pt + 1e-9);
      for (std::size_t j = i + 1; j < places.size(); ++j) {
        const LabelPlace& b = places[j];
        const bool apart =
            a.x + s.label_width_pt <= b.x + 1e-9 || b.x + s.label_width_pt <= a.x + 1e-9 ||
            a.y + s.label_height_pt <= b.y + 1e-9 || b.y + s.label_height_pt <= a.y + 1e-9;
        EXPECT_TRUE(apart) << "labels " << i << " and " << j;
      }
    }
    // The next slot opens the next sheet.
    EXPECT_EQ(PlaceLabel(s, s.PerSheet()).sheet, 1);
  }
}

// Positions read off the makers' templates: the top left corner of a label
// (row and column counted from 1), in inches or millimetres.
TEST(LabelStocks, PositionsMatchThePublishedTemplates) {
  constexpr double kIn = 72, kMm = 72 / 25.4;
  const struct {
    const char* stock;
    int count, row, column;
    double x, y, unit;
  } cases[] = {
      {"5160", 30, 10, 3, 5.6875, 9.5, kIn},
      {"8160", 30, 1, 2, 2.9375, 0.5, kIn},
      {"5161", 20, 10, 2, 4.34375, 9.5, kIn},
      {"5162", 14, 7, 2, 4.34375, 0.8333 + 6 * 1.3333, kIn},
      {"5163", 10, 5, 2, 4.34375, 8.5, kIn},
      {"5167", 80, 20, 4, 6.46875, 10, kIn},
      {"l7159", 24, 8, 3, 139.28, 250.2, kMm},
      {"l7160", 21, 7, 3, 139.28, 243.75, kMm},
      {"l7161", 18, 6, 3, 139.28, 241.7, kMm},
      {"l7162", 16, 8, 2, 106.25, 250.2, kMm},
      {"l7163", 14, 7, 2, 106.25, 243.75, kMm},
      {"30252", 1, 1, 1, 0, 0, kIn},
  };
  for (const auto& c : cases) {
    const LabelSheet& s = *FindLabelSheet(c.stock);
    EXPECT_EQ(s.PerSheet(), c.count) << c.stock;
    const LabelPlace p = PlaceLabel(s, (c.row - 1) * s.columns + c.column - 1);
    EXPECT_NEAR(p.x / c.unit, c.x, 0.01) << c.stock;
    EXPECT_NEAR(p.y / c.unit, c.y, 0.01) << c.stock;
  }
  const LabelSheet& dymo = *FindLabelSheet("30252");
  EXPECT_NEAR(dymo.page_width_pt, 3.5 * kIn, 1e-9);
  EXPECT_NEAR(dymo.page_height_pt, 1.125 * kIn, 1e-9);
}

TEST(LabelStocks, AnOffsetMovesEveryLabelByExactlyTheOffset) {
  const LabelSheet& s = *FindLabelSheet("l7163");
  const auto pages = [&](LabelOffset offset) {
    std::vector<EnvelopeLayout> made;
    SetLabelRun(
        s, 3, offset, 40,
        [](std::size_t i) {
          return std::vector<std::string>{"Name " + std::to_string(i), "1 Elm St",
                                          "Tampa FL 33602"};
        },
        HalfEm, [&](EnvelopeLayout&& page) { made.push_back(std::move(page)); },
        [](std::size_t, double) {});
    return made;
  };
  const std::vector<EnvelopeLayout> plain = pages({});
  const std::vector<EnvelopeLayout> moved = pages({1.5, -2.25});
  ASSERT_EQ(plain.size(), 4u);  // 3 skipped + 40 = 43 labels, 14 a sheet
  ASSERT_EQ(moved.size(), plain.size());
  for (std::size_t p = 0; p < plain.size(); ++p) {
    ASSERT_EQ(moved[p].texts.size(), plain[p].texts.size());
    for (std::size_t t = 0; t < plain[p].texts.size(); ++t) {
      EXPECT_EQ(moved[p].texts[t].text, plain[p].texts[t].text);
      EXPECT_NEAR(moved[p].texts[t].x - plain[p].texts[t].x, 1.5 * 72 / 25.4, 1e-9);
      EXPECT_NEAR(moved[p].texts[t].baseline - plain[p].texts[t].baseline, -2.25 * 72 / 25.4, 1e-9);
    }
  }
}

}  // namespace
}  // namespace velm
