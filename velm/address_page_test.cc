#include "velm/address_page.h"

#include <gtest/gtest.h>

#include <vector>

namespace velm {
namespace {

constexpr uint8_t kScreenAttr = 0x1F, kBoxAttr = 0x30;

// A page as VELMDB leaves it: a screen of `kScreenAttr` text with the
// address box (single frame, attribute 30h) over columns 1-68 of rows 15-24.
class Page {
 public:
  Page() : bytes_(kPageBytes) {
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) Set(col, row, '.', kScreenAttr);
    for (int row = 15; row <= 24; ++row)
      for (int col = 1; col <= 68; ++col) {
        const bool edge_row = row == 15 || row == 24, edge_col = col == 1 || col == 68;
        Set(col, row, edge_row ? 0xC4 : edge_col ? kFrameVertical : ' ', kBoxAttr);
      }
  }
  void Set(int col, int row, uint8_t ch, uint8_t attr) {
    const std::size_t at = 2 * ((row - 1) * 80 + (col - 1));
    bytes_[at] = ch;
    bytes_[at + 1] = attr;
  }
  // As the program writes a line: from column 2, in the box's colours.
  void WriteLine(int row, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      Set(kAddressColumn + static_cast<int>(i), row, static_cast<uint8_t>(text[i]), kBoxAttr);
  }
  std::vector<std::string> Lines() const { return ReadAddressBlock(bytes_).value(); }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

TEST(ReadAddressBlock, TakesRowsFromSixteenUpToTheFirstEmptyOne) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // from row 16 down
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"three lines, trailing blanks dropped",
       {"Mr. John Doe ", "12 Main St", "Springfield, Illinois 62701-1234"},
       {"Mr. John Doe", "12 Main St", "Springfield, Illinois 62701-1234"}},
      {"nothing written", {}, {}},
      {"blank first row", {"   "}, {}},
      {"stops at an empty row", {"Acme", "", "Lost line"}, {"Acme"}},
      {"all five rows, never row 21", {"1", "2", "3", "4", "5", "6"}, {"1", "2", "3", "4", "5"}},
      {"leading blanks kept", {"  indented"}, {"  indented"}},
  };
  for (const Case& c : cases) {
    Page page;
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      page.WriteLine(kFirstAddressRow + static_cast<int>(i), c.rows[i]);
    EXPECT_EQ(page.Lines(), c.expected) << c.name;
  }
}

TEST(ReadAddressBlock, LongLinesRunOverTheFrameButNotIntoTheScreenBelow) {
  const std::string l66(66, 'a'), l67 = std::string(66, 'b') + "c", l70 = std::string(70, 'd');
  Page page;
  page.WriteLine(16, l66);  // fills the box; the frame stays at column 68
  page.WriteLine(17, l67);  // covers the frame; column 69 is the screen's
  page.WriteLine(18, l70);  // the longest line, up to column 71
  page.WriteLine(19, "ATTN: " + std::string(60, 'e') + "  ");  // trailing blanks cover the frame
  EXPECT_EQ(page.Lines(),
            (std::vector<std::string>{l66, l67, l70, "ATTN: " + std::string(60, 'e')}));
}

TEST(ReadAddressBlock, TranslatesCodePage437AndEmptyCells) {
  Page page;
  page.WriteLine(16,
                 "M\x81ller Stra\xE1"
                 "e");
  page.WriteLine(17, std::string("A\0B", 3));
  EXPECT_EQ(page.Lines(), (std::vector<std::string>{"Müller Straße", "A B"}));
}

TEST(ReadAddressBlock, RefusesAPageOfAnotherSize) {
  Page page;
  page.WriteLine(16, "Acme");
  std::vector<uint8_t> bytes = page.bytes();
  EXPECT_TRUE(ReadAddressBlock(bytes).has_value());
  bytes.pop_back();
  EXPECT_FALSE(ReadAddressBlock(bytes).has_value());
  bytes.resize(kPageBytes + 1);
  EXPECT_FALSE(ReadAddressBlock(bytes).has_value());
  EXPECT_FALSE(ReadAddressBlock({}).has_value());
}

}  // namespace
}  // namespace velm
