#include "screen/packed_image.h"

#include <gtest/gtest.h>

#include <random>

#include "screen/box_description.h"
#include "screen/stored_box_table.h"

namespace screen {
namespace {

TEST(ImageHeader, FieldsSitAtTheirOffsetsLittleEndian) {
  const uint8_t bytes[kImageHeaderSize] = {1,    2,   3,   4, 0x50, 0x04, 0xF6,
                                           0x0C, 'W', 'C', 1, 3,    79,   23};
  const ImageHeader h = *ParseImageHeader(bytes);
  EXPECT_EQ(h.reserved, 0x04030201u);
  EXPECT_EQ(h.PackedSize, 0x0450);
  EXPECT_EQ(h.CellBytes, 3318);
  EXPECT_EQ(h.ClassLetter, 'W');
  EXPECT_TRUE(h.Packed());
  EXPECT_EQ(h.Columns(), 79);
  EXPECT_EQ(h.Rows(), 21);
  EXPECT_TRUE(h.SaneRectangle());
  EXPECT_EQ(h.RecordSize(), 14u + 0x450);

  std::array<uint8_t, kImageHeaderSize> out{};
  WriteImageHeader(h, out);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes));
  EXPECT_FALSE(ParseImageHeader(std::span(bytes, 13)));
}

TEST(ImageHeader, RectangleMustLieOnTheScreenAndMatchCellBytes) {
  struct Case {
    uint8_t left, top, right, bottom;
    uint16_t cell_bytes;
    bool sane;
  };
  const Case cases[] = {
      {1, 1, 80, 50, 8000, true},  {1, 1, 1, 1, 2, true},       {0, 1, 5, 1, 12, false},
      {1, 0, 5, 1, 10, false},     {5, 1, 4, 1, 0, false},      {1, 1, 81, 1, 162, false},
      {1, 1, 80, 51, 8160, false}, {1, 3, 79, 23, 3316, false},
  };
  for (const Case& c : cases) {
    ImageHeader h;
    h.left = c.left, h.top = c.top, h.right = c.right, h.bottom = c.bottom;
    h.CellBytes = c.cell_bytes;
    EXPECT_EQ(h.SaneRectangle(), c.sane) << int(c.left) << "," << int(c.top);
  }
}

// 10 x 2 cells: every run character, plain characters, and an attribute run
// that counts past the last cell, followed by bytes that nothing needs.
TEST(PackedImage, DecodesRunsAndStopsAtTheLastCell) {
  const std::vector<uint8_t> data = {15,   0,                 // attribute stream at 15
                                     0xC9, 0xCD, 8,    0xBB,  // ╔════════╗
                                     'A',  'B',  0x20, 3,    0xC4,
                                     2,    0x00, 2,    'Z',  // AB, 3 blanks, ──, 2 zeros, Z
                                     0x0E, 10,   0x70, 15,   // 10 yellow, then 15 for the last 10
                                     0x99, 0x01};            // ignored
  ASSERT_EQ(data[15], 0x0E);
  std::vector<uint8_t> buffer(40 + 4, 0xEE);
  ASSERT_TRUE(UnpackCells(data, std::span(buffer).first(40)));

  const uint8_t chars[20] = {0xC9, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xBB,
                             'A',  'B',  ' ',  ' ',  ' ',  0xC4, 0xC4, 0,    0,    'Z'};
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(buffer[2 * k], chars[k]) << k;
    EXPECT_EQ(buffer[2 * k + 1], k < 10 ? 0x0E : 0x70) << k;
  }
  for (int i = 40; i < 44; ++i) EXPECT_EQ(buffer[i], 0xEE) << "written past the cells";
}

TEST(PackedImage, ACharacterRunMayAlsoCountPastTheLastCell) {
  const std::vector<uint8_t> data = {4, 0, 0x20, 200, 0x07, 3};
  std::vector<uint8_t> cells(6);
  ASSERT_TRUE(UnpackCells(data, cells));
  EXPECT_EQ(cells, (std::vector<uint8_t>{' ', 7, ' ', 7, ' ', 7}));
}

TEST(PackedImage, RefusesDataThatEndsBeforeTheLastCell) {
  const std::vector<std::vector<uint8_t>> bad = {
      {},                      // no offset word
      {9, 0, 'a', 7, 2},       // attribute stream beyond the data
      {1, 0, 'a', 7, 2},       // attribute stream inside the offset word
      {3, 0, 'a', 7, 1},       // one character for two cells
      {3, 0, 0x20, 7, 2},      // the run's count lies in the attribute stream
      {4, 0, 'a', 'b', 7, 1},  // attributes for one cell of two
      {4, 0, 'a', 'b', 7},     // a pair cut in half
  };
  for (const auto& data : bad) {
    std::vector<uint8_t> cells(4);
    EXPECT_FALSE(UnpackCells(data, cells)) << ::testing::PrintToString(data);
  }
}

TEST(PackedImage, EncoderWritesRunsOfAtMost255) {
  std::vector<uint8_t> cells;
  for (int i = 0; i < 300; ++i) cells.insert(cells.end(), {' ', 0x0E});
  cells.insert(cells.end(), {0xBA, 0x0E, 0xBA, 0x0E, 0xCD, 0x70});
  const std::vector<uint8_t> data = PackCells(cells);
  const std::vector<uint8_t> expected = {10,   0,  // attribute stream
                                         0x20, 255, 0x20, 45, 0xBA, 0xBA, 0xCD, 1,  // characters
                                         0x0E, 255, 0x0E, 47, 0x70, 1};             // attributes
  EXPECT_EQ(data, expected);
}

TEST(PackedImage, RandomCellsSurviveEncodeAndDecode) {
  std::mt19937 random(1987);
  // Mostly run characters, so runs of every length occur.
  const uint8_t alphabet[] = {0x00, 0x20, 0xC4, 0xCD, 0x20, 0x20, 'x', 0xB0};
  for (int round = 0; round < 50; ++round) {
    const int count = 1 + static_cast<int>(random() % 4000);
    std::vector<uint8_t> cells;
    uint8_t ch = ' ', attr = 0x0E;
    for (int k = 0; k < count; ++k) {
      if (random() % 300 == 0) ch = alphabet[random() % 8];
      if (random() % 400 == 0) attr = static_cast<uint8_t>(random());
      cells.push_back(random() % 50 == 0 ? 'q' : ch);
      cells.push_back(attr);
    }
    std::vector<uint8_t> decoded(cells.size());
    ASSERT_TRUE(UnpackCells(PackCells(cells), decoded));
    ASSERT_EQ(decoded, cells) << "round " << round;
  }
}

TEST(PackedImage, EveryStoredBoxSurvivesEncodeAndDecode) {
  for (const BoxDescription& box : StoredBoxTable()) {
    const std::vector<uint8_t> cells = BoxCells(box);
    const std::vector<uint8_t> record = PackImage(box.left, box.top, box.right, box.bottom, cells);
    const ImageHeader h = *ParseImageHeader(record);
    EXPECT_EQ(h.ImageForm, kFormPacked);
    EXPECT_EQ(h.ClassLetter, kWindowClass);
    EXPECT_EQ(h.reserved, 0u);
    EXPECT_EQ(h.CellBytes, cells.size());
    EXPECT_EQ(h.RecordSize(), record.size());
    std::vector<uint8_t> decoded(h.CellBytes);
    ASSERT_TRUE(UnpackCells(std::span(record).subspan(kImageHeaderSize), decoded)) << box.name;
    EXPECT_EQ(decoded, cells) << box.name;
    // A box is mostly blanks and lines: packing pays.
    EXPECT_LT(h.PackedSize, h.CellBytes / 2) << box.name;
  }
}

}  // namespace
}  // namespace screen
