#include "resident/velm_printer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "book/program_rig.h"
#include "resident/testing/velm_module.h"

namespace resident {
namespace {

using testing::TestVelm;
using testing::VelmCall;

constexpr uint8_t kBoxAttr = 0x30;      // black on cyan
constexpr uint8_t kAddressAttr = 0x1E;  // the test's own address colours: yellow on blue
constexpr int kBoxRight = 68, kBoxTop = 15, kBoxBottom = 24;

using Page = std::array<uint8_t, testing::kTextPageBytes>;

// A screen of made-up cells, so that anything left behind shows.
Page FillScreen(pc::Machine& machine) {
  Page page;
  for (std::size_t i = 0; i < page.size(); i += 2) {
    page[i] = static_cast<uint8_t>('a' + (i / 2) % 26);
    page[i + 1] = static_cast<uint8_t>(0x02 + (i / 2) % 5);
  }
  machine.memory.Write(machine.VideoSegmentStart(), page);
  return page;
}

// Where the screen now differs from `before`, or "" when it does not.
std::string ChangedCell(const pc::Machine& machine, const Page& before) {
  Page now;
  machine.memory.Read(machine.VideoSegmentStart(), now);
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i] != before[i])
      return "column " + std::to_string(i / 2 % 80 + 1) + " row " + std::to_string(i / 160 + 1);
  return "";
}

records::AddressRecord Person(const char* title, const char* first, const char* last) {
  records::AddressRecord r;
  r.Title = title;
  r.FirstName = first;
  r.LastName = last;
  return r;
}

struct Case {
  const char* what;
  records::AddressRecord record;
  records::AddressLayout layout;
  bool upper;
  std::vector<std::string> rows;  // from row 16 down; the rest of rows 16-21 stays blank
};

std::vector<Case> Cases() {
  records::AddressRecord home = Person("Mr.", "John", "Smith");
  home.Street1 = "12 Main St";
  home.City = "Tampa";
  home.State = "FL";
  home.Zip = "336021234";
  records::AddressRecord office = home;
  office.Company = "Acme Corp";
  office.Street2 = "Suite 5";
  records::AddressRecord only_title = Person("Dr.", "", "");
  only_title.Zip = "33602";
  const std::string longest_line =
      "TTTTTTTTTTTTTTT FFFFFFFFFFFFFFFFFFFFFFFFF LLLLLLLLLLLLLLLLLLLLLLLLL";
  const records::AddressRecord longest =
      Person("TTTTTTTTTTTTTTT", "FFFFFFFFFFFFFFFFFFFFFFFFF", "LLLLLLLLLLLLLLLLLLLLLLLLL");
  return {
      {"empty company and second street leave no gap",
       home,
       records::kPersonFirstLayout,
       false,
       {"Mr. John Smith", "12 Main St", "Tampa, Florida 33602-1234"}},
      {"layout 8 without company: the person line is still first",
       home,
       records::kCompanyFirstLayout,
       false,
       {"Mr. John Smith", "12 Main St", "Tampa, Florida 33602-1234"}},
      {"all five rows",
       office,
       records::kAttentionLayout,
       false,
       {"Acme Corp", "12 Main St", "Suite 5", "Tampa, Florida 33602-1234", "ATTN: Mr. John Smith"}},
      {"the run's /U setting",
       office,
       records::kCompanyFirstLayout,
       true,
       {"ACME CORP", "MR. JOHN SMITH", "12 MAIN ST", "SUITE 5", "TAMPA  FL  33602-1234"}},
      {"trailing and leading blanks are written in the address colours",
       only_title,
       records::kPersonFirstLayout,
       false,
       {"Dr. ", " 33602"}},
      {"a 70-character line runs past the box",
       longest,
       records::kAttentionLayout,
       false,
       {"ATTN: " + longest_line.substr(0, 64)}},
      {"no address at all: nothing is written, VELM is called all the same",
       records::AddressRecord{},
       records::kPersonFirstLayout,
       false,
       {}},
  };
}

// What VELM must find: the box, and the block's lines from row 16 without
// gaps in the address colours, the rest of the box's inside blank.
void ExpectBlockOnScreen(const VelmCall& call, const std::vector<std::string>& rows) {
  EXPECT_EQ(call.Text(4, 22, 50), "If VELM is not loaded  -  Hit any key to return to");
  EXPECT_EQ(call.Text(4, 23, 28), "the VELMDB Data Base System.");
  for (int row = kBoxTop; row <= kBoxBottom; ++row)
    for (int col = 1; col <= kBoxRight; ++col) {
      const std::size_t line = static_cast<std::size_t>(row - kFirstAddressRow);
      const bool in_line = row >= kFirstAddressRow && line < rows.size() && col >= 2 &&
                           static_cast<std::size_t>(col - 2) < rows[line].size();
      EXPECT_EQ(call.Attr(col, row), in_line ? kAddressAttr : kBoxAttr)
          << "column " << col << " row " << row;
    }
  for (int row = kFirstAddressRow; row <= 21; ++row) {
    const std::size_t line = static_cast<std::size_t>(row - kFirstAddressRow);
    const std::string text = line < rows.size() ? rows[line] : "";
    EXPECT_EQ(call.Text(2, row, static_cast<int>(text.size())), text) << "row " << row;
    for (int col = 2 + static_cast<int>(text.size()); col < kBoxRight; ++col)
      EXPECT_EQ(call.Char(col, row), ' ') << "column " << col << " row " << row;
  }
}

TEST(PrintAddress, ShowsTheBlockInTheBoxForTheResidentVelmAndRestoresTheScreen) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    book::ProgramRig rig("x");
    screen::Display& ctx = rig.display;
    ctx.screen.palette.AddressFg = kAddressAttr & 0x0F;
    ctx.screen.palette.AddressBg = kAddressAttr >> 4;
    VelmPrinter printer(ctx, {.UpperCaseStyle = c.upper});
    const Page before = FillScreen(rig.machine);
    ASSERT_FALSE(rig.screen.CursorHidden());
    TestVelm velm(rig.machine, {"PRTSC", "ZIPKEY", "VELM"});

    printer.PrintAddress(c.record, c.layout);

    ASSERT_EQ(velm.calls().size(), 1u);
    const VelmCall& call = velm.calls()[0];
    EXPECT_EQ(call.command_code, 1u);
    EXPECT_EQ(call.es_di, velm.record());
    EXPECT_TRUE(call.cursor_hidden);
    EXPECT_EQ(ctx.images.EffectDelay, 2);
    ExpectBlockOnScreen(call, c.rows);
    // Outside the box only a line of more than 66 characters leaves its mark.
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        const bool box = row >= kBoxTop && row <= kBoxBottom && col <= kBoxRight;
        const bool overrun = row == kFirstAddressRow && col > kBoxRight && !c.rows.empty() &&
                             static_cast<std::size_t>(col - 2) < c.rows[0].size();
        if (box || overrun) continue;
        const std::size_t i = static_cast<std::size_t>(2 * (80 * (row - 1) + (col - 1)));
        EXPECT_EQ(call.Char(col, row), before[i]) << "column " << col << " row " << row;
      }
    if (c.rows.size() == 1 && c.rows[0].size() == 70) {
      EXPECT_EQ(call.Text(69, kFirstAddressRow, 3), "LLL");
      EXPECT_EQ(call.Attr(71, kFirstAddressRow), kAddressAttr);
    }

    // Closed again: the screen as it was, every cell, the cursor back, no key taken.
    EXPECT_EQ(ChangedCell(rig.machine, before), "");
    EXPECT_FALSE(rig.screen.CursorHidden());
    EXPECT_EQ(ctx.images.PoolTop, ctx.images.PoolSize);
    EXPECT_EQ(rig.screen.KeysLeft(), 1u);
    EXPECT_TRUE(printer.FirstExecPending());  // the resident way does not count as a start
  }
}

TEST(PrintAddress, MonochromeDisplayShowsTheBoxInReverse) {
  book::ProgramRig rig("", /*monochrome=*/true);
  VelmPrinter printer{rig.display};
  ASSERT_EQ(rig.display.out.DisplayKind, 'M');
  const Page before = FillScreen(rig.machine);
  TestVelm velm(rig.machine, {"VELM"});
  records::AddressRecord record = Person("", "Ann", "Lee");
  record.Zip = "33602";

  printer.PrintAddress(record, records::kPersonFirstLayout);

  ASSERT_EQ(velm.calls().size(), 1u);
  const VelmCall& call = velm.calls()[0];
  EXPECT_EQ(call.Text(2, kFirstAddressRow, 7), "Ann Lee");
  EXPECT_EQ(call.Text(2, kFirstAddressRow + 1, 6), " 33602");
  // Black on light grey for the address, and the cyan box mapped to reverse.
  for (int row = kBoxTop; row <= kBoxBottom; ++row)
    for (int col = 1; col <= kBoxRight; ++col)
      EXPECT_EQ(call.Attr(col, row), 0x70) << "column " << col << " row " << row;
  EXPECT_EQ(ChangedCell(rig.machine, before), "");
}

TEST(PrintAddress, AsksForTheResidentModuleAfreshEveryTime) {
  book::ProgramRig rig("xy");
  VelmPrinter printer{rig.display};
  const records::AddressRecord record = Person("", "Ann", "Lee");
  {
    TestVelm velm(rig.machine, {"VELM"});
    printer.PrintAddress(record, records::kPersonFirstLayout);
    EXPECT_EQ(velm.calls().size(), 1u);
    velm.Remove();
    // Gone: the program directory has no velm either, so a key is awaited.
    printer.PrintAddress(record, records::kPersonFirstLayout);
    EXPECT_EQ(velm.calls().size(), 1u);
    EXPECT_EQ(rig.screen.KeysLeft(), 1u);
  }
  TestVelm loaded_later(rig.machine, {"ZIPKEY", "VELM"}, testing::ChainAnswer::kThroughMailbox);
  printer.PrintAddress(record, records::kPersonFirstLayout);
  EXPECT_EQ(loaded_later.calls().size(), 1u);
  EXPECT_EQ(rig.screen.KeysLeft(), 1u);
}

}  // namespace
}  // namespace resident
