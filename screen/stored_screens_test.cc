#include "screen/stored_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless_rig.h"
#include "screen/image_stack.h"
#include "screen/image_test_support.h"
#include "screen/packed_image.h"
#include "text/cp437.h"

namespace screen {
namespace {

using pc::FarPtr;

struct ExpectedBox {
  int n;
  std::string name;
  int left, top, right, bottom;
  uint8_t attr;
  // Cells of attribute 70h: row, first and last column.
  std::vector<std::array<int, 3>> bars;
};

const ExpectedBox kExpected[] = {
    {1, "EDHELP.WIN", 1, 3, 79, 23, 0x0E, {{22, 26, 49}}},
    {2, "TAGSET.WIN", 42, 21, 73, 24, 0x0E, {{23, 69, 69}}},
    {3, "LASTTAG.WIN", 16, 11, 62, 13, 0x0E, {}},
    {4, "PASTTAG.WIN", 10, 11, 68, 13, 0x0E, {}},
    {5, "DUPETAG.WIN", 2, 10, 39, 12, 0x0E, {}},
    {6, "MARKER.WIN", 1, 15, 68, 24, 0x30, {}},
    {7, "ADDHELP.WIN", 5, 2, 76, 22, 0x0E, {{21, 26, 50}}},
    {8, "DELHELP.WIN", 4, 2, 76, 24, 0x0E, {{23, 25, 49}}},
};

// What each box shows, row by row.
const std::pair<int, std::vector<std::string>> kPictures[] = {
    {1,
     {
         "╔════════════════════════[ Keyboard and Editing Help ]════════════════════════╗",
         "║                                                                             ║",
         "║  Left/Right Arrow Keys - Move the cursor left and right in an edit field    ║",
         "║  Home/End Keys         - Move the cursor left side and right side in field  ║",
         "║  Back Space            - Delete character to left of cursor                 ║",
         "║  Delete Key            - Delete character to right of cursor                ║",
         "║  Control End Key       - Delete all to right of cursor in field             ║",
         "║  Insert Key            - Toggle insert/overwrite mode & display status      ║",
         "║  Up Arrow              - Move back to last field                            ║",
         "║  Down Arrow/Enter Key  - Move to next field                                 ║",
         "║  Num-Lock, Caps-Lock   - Status will be displayed on screen                 ║",
         "║  F10 Key               - Exit entry session and save data                   ║",
         "║  F7, F8, F9 Keys       - Display three different address types while in     ║",
         "║                          the Edit menu or mode.  This is so VELM can be     ║",
         "║                          called to print the format you choose.             ║",
         "║  Esc Key               - Abort data entry and return to menu prompt do not  ║",
         "║                          save any changes.                                  ║",
         "║  F1 Key                - Display help screen                                ║",
         "║                                                                             ║",
         "║                         Hit Any Key to Return                               ║",
         "╚═════════════════════════════════════════════════════════════════════════════╝",
     }},
    {2,
     {
         "╔══════════════════════════════╗",
         "║  \"*\" will scan all records   ║",
         "║  Enter TAG for scanning:     ║",
         "╚══════════════════════════════╝",
     }},
    {3,
     {
         "╔═════════════════════════════════════════════╗",
         "║  That was the last record in your TAG SCAN  ║",
         "╚═════════════════════════════════════════════╝",
     }},
    {4,
     {
         "╔═════════════════════════════════════════════════════════╗",
         "║ You have passed the start and your TAG is reset to \"*\"  ║",
         "╚═════════════════════════════════════════════════════════╝",
     }},
    {5,
     {
         "╔════════════════════════════════════╗",
         "║ Sorry no duplicate numbers allowed ║",
         "╚════════════════════════════════════╝",
     }},
    {6,
     {
         "┌──────────────────────────────────────────────────────────────────┐",
         "│                                                                  │",
         "│                                                                  │",
         "│                                                                  │",
         "│                                                                  │",
         "│                                                                  │",
         "│                                                                  │",
         "│  If VELM is not loaded  -  Hit any key to return to              │",
         "│  the VELMDB Data Base System.                                    │",
         "└──────────────────────────────────────────────────────────────────┘",
     }},
    {7,
     {
         "╔══════════════════════[ Opening Menu Help ]═══════════════════════════╗",
         "║                                                                      ║",
         "║  Add     -   Will allow you to enter new names and addresses         ║",
         "║              into your data base.  After adding the F10 key will     ║",
         "║              save the data.  The Esc key will abort the entry.       ║",
         "║                                                                      ║",
         "║  Find    -   Will allow you to locate a record.  You may look up     ║",
         "║              a record by name.  If no name is entered the first      ║",
         "║              record available will pop up and then you can scan.     ║",
         "║                                                                      ║",
         "║  Tags    -   Will allow you to set the TAG character to scan for.    ║",
         "║                                                                      ║",
         "║  Import  -   Will allow you to read in an ascii file that has been   ║",
         "║              prepared for importing. (see instructions first)        ║",
         "║                                                                      ║",
         "║  Export  -   Will allow you to write an ascii file to disk to be     ║",
         "║              used for other programs such as the mail merge          ║",
         "║              of a word processor.                                    ║",
         "║                                                                      ║",
         "║                      Hit any key to return                           ║",
         "╚══════════════════════════════════════════════════════════════════════╝",
     }},
    {8,
     {
         "╔═════════════════════[ Data Base Control Help ]════════════════════════╗",
         "║                                                                       ║",
         "║  Delete        -    This will delete the current record.  You will    ║",
         "║                     be asked to hit the \"D\" key again to affirm.      ║",
         "║                                                                       ║",
         "║  Next          -    Will move to the next record in the search or     ║",
         "║                     scan.                                             ║",
         "║                                                                       ║",
         "║  Previous      -    Will move to the previous record in the search    ║",
         "║                     or scan.                                          ║",
         "║                                                                       ║",
         "║  Edit          -    This will place you into the edit mode with the   ║",
         "║                     current record.  The F1 key in the edit mode      ║",
         "║                     will give you help on the edit commands.          ║",
         "║                                                                       ║",
         "║  Tags          -    This is to set the character for a TAG scan. The  ║",
         "║                     default character is \"*\" to scan all records.     ║",
         "║                                                                       ║",
         "║  F7, F8 & F9   -    These keys will bring up the address in a format  ║",
         "║                     to use with VELM.                                 ║",
         "║                                                                       ║",
         "║                      Hit any key to return                            ║",
         "╚═══════════════════════════════════════════════════════════════════════╝",
     }},
};

struct Fixture : frontends::HeadlessRig {
  explicit Fixture(bool mono = false) : HeadlessRig("", mono) {
    out.ScreenSetup();
    stack.SetUpImageStack(8000);
  }
  Output out{machine};
  ImageStack stack{out};
};

TEST(StoredScreens, EveryBoxShowsItsTextsFramesAndColours) {
  Fixture rig;
  for (const ExpectedBox& box : kExpected) {
    SCOPED_TRACE(box.name);
    const FarPtr p = rig.stack.PackedScreen(box.n);
    ASSERT_FALSE(p.IsNil());
    const std::vector<uint8_t> record = testing::ReadRecord(rig.machine.memory, p);
    const ImageHeader h = *ParseImageHeader(record);
    EXPECT_EQ(h.reserved, 0u);
    EXPECT_EQ(h.ClassLetter, 'W');
    EXPECT_EQ(h.ImageForm, 'C');
    EXPECT_EQ((std::array<int, 4>{h.left, h.top, h.right, h.bottom}),
              (std::array<int, 4>{box.left, box.top, box.right, box.bottom}));
    const int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
    ASSERT_EQ(h.CellBytes, 2 * width * height);
    std::vector<uint8_t> cells(h.CellBytes);
    ASSERT_TRUE(UnpackCells(std::span(record).subspan(kImageHeaderSize), cells));

    const std::vector<std::string>& picture = kPictures[box.n - 1].second;
    ASSERT_EQ(kPictures[box.n - 1].first, box.n);
    ASSERT_EQ(static_cast<int>(picture.size()), height);
    for (int row = 0; row < height; ++row) {
      std::string text;
      for (int col = 0; col < width; ++col)
        text += static_cast<char>(cells[2 * (row * width + col)]);
      EXPECT_EQ(text::Cp437ToUtf8(text), picture[row]) << "row " << box.top + row;
    }
    for (int row = box.top; row <= box.bottom; ++row)
      for (int col = box.left; col <= box.right; ++col) {
        uint8_t attr = box.attr;
        for (const auto& bar : box.bars)
          if (row == bar[0] && col >= bar[1] && col <= bar[2]) attr = kBarAttr;
        ASSERT_EQ(cells[2 * ((row - box.top) * width + col - box.left) + 1], attr)
            << "column " << col << ", row " << row;
      }
  }
}

TEST(StoredScreens, EachBoxLiesBehindItsLabel) {
  Fixture rig;
  for (const ExpectedBox& box : kExpected) {
    const FarPtr label = rig.stack.stored_screens().Label(box.n);
    std::vector<uint8_t> bytes(kLabelSize);
    rig.machine.memory.Read(label, bytes);
    std::string name(box.name);
    name.resize(kLabelNameSize, ' ');
    EXPECT_EQ(bytes[0], 0xFA);
    EXPECT_EQ(bytes[1], 0xFB);
    EXPECT_EQ(std::string(bytes.begin() + 2, bytes.end()), name);
    EXPECT_EQ(label.Linear() + kLabelSize, rig.stack.PackedScreen(box.n).Linear());
  }
}

TEST(StoredScreens, OnlyNumbersOneToEightAreBoxes) {
  Fixture rig;
  for (int n : {-1, 0, 9, 100}) EXPECT_TRUE(rig.stack.PackedScreen(n).IsNil()) << n;
  for (int n = 1; n <= 8; ++n) EXPECT_FALSE(rig.stack.PackedScreen(n).IsNil()) << n;
}

TEST(StoredScreens, ShowingANumberOutOfRangeShowsNothing) {
  Fixture rig;
  testing::FillScreen(rig.machine.memory);
  const std::vector<uint8_t> before = testing::ScreenBytes(rig.machine.memory);
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(0));
  EXPECT_EQ(rig.stack.ImageError, kImageNoRecord);
  EXPECT_EQ(testing::ScreenBytes(rig.machine.memory), before);
}

TEST(StoredScreens, MonochromeShowsReverseVideoAndBrightText) {
  Fixture rig(true);
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(6));
  for (int row = 15; row <= 24; ++row)
    for (int col = 1; col <= 68; ++col) ASSERT_EQ(rig.screen.CellAt(col, row).attr, 0x70);
  rig.stack.RestoreImage(ImageEffect::kCloseFromSides);

  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(1));
  EXPECT_EQ(rig.screen.CellAt(4, 5).attr, 0x0F);    // text
  EXPECT_EQ(rig.screen.CellAt(1, 3).attr, 0x0F);    // frame
  EXPECT_EQ(rig.screen.CellAt(26, 22).attr, 0x70);  // the bar
  EXPECT_EQ(rig.screen.CellAt(49, 22).attr, 0x70);
  EXPECT_EQ(rig.screen.CellAt(50, 22).attr, 0x0F);
}

TEST(StoredScreens, TheTagPromptDrawnOverItsBoxChangesNothing) {
  Fixture rig;
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(2));
  const std::vector<uint8_t> shown = testing::ScreenBytes(rig.machine.memory);
  // The tag field's prompt, in the box's yellow on black.
  rig.out.MoveCursorAbs(45, 23);
  rig.out.WriteText("Enter TAG for scanning:", 14, 0, kCursorAfterText);
  EXPECT_EQ(testing::ScreenBytes(rig.machine.memory), shown);
  // The input position after "Enter TAG for scanning: " is the bar cell.
  EXPECT_EQ(rig.screen.CellAt(45 + 24, 23).attr, kBarAttr);
  EXPECT_EQ(rig.screen.CellAt(45 + 24, 23).ch, ' ');
}

}  // namespace
}  // namespace screen
