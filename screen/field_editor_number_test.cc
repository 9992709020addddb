// Number fields: the read-back and conversion rules, EditNumber's range
// loop and CheckRange's message.
#include "screen/field_editor_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/field_editor.h"
#include "screen/field_editor_test_rig.h"

namespace screen {
namespace {

TEST(FieldEditorNumber, ReadBackKeepsALeadingMinusAndTheDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"  123", "123"}, {"-12", "-12"},     {" - 1 2", "-12"}, {"12-3", "123"},
      {"--5", "-5"},    {"$1,234", "1234"}, {"+7", "7"},       {"     ", "0"},
      {"", "0"},        {"-", "-"},         {"-  ", "-"},      {"0042", "0042"}};
  for (auto [cells, text] : cases) EXPECT_EQ(NumberReadBack(cells), text) << '"' << cells << '"';
}

TEST(FieldEditorNumber, DecimalValueAcceptsWhatFitsThirtyTwoBits) {
  struct Case {
    const char* text;
    uint16_t code;
    int32_t value;
  } cases[] = {{"0", 0, 0},
               {"-12", 0, -12},
               {"+5", 0, 5},
               {"0042", 0, 42},
               {"2147483647", 0, 2147483647},
               {"-2147483648", 0, INT32_MIN},
               {"2147483648", 10, 0},
               {"99999999999", 10, 0},
               {"-", 2, 0},
               {"", 1, 0},
               {"1a", 2, 0}};
  for (const Case& c : cases) {
    int32_t value = 0;
    EXPECT_EQ(DecimalValue(c.text, value), c.code) << c.text;
    if (c.code == 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// An EditNumber call at column 1 of row 5, after the field was shown.
struct NumberRun {
  explicit NumberRun(const std::string& keys, int16_t start, uint16_t status_row = 25,
                     char mode = 'C', const std::string& tmpl = "Qty: ##")
      : rig(keys), number(start) {
    rig.clock.on_sleep = [this](uint32_t ms) {
      pauses.push_back(ms);
      messages.push_back(rig.screen.RowText(25).substr(0, 12));
      message_attr = rig.screen.CellAt(1, 25).attr;
    };
    EditAt(rig.editor, 'W', kNumberField, 1, 5, status_row, kPromptFg, kPromptBg, kFieldFg,
           kFieldBg, exit_code, cursor, number, tmpl);
    EditAt(rig.editor, mode, kNumberField, 1, 5, status_row, kPromptFg, kPromptBg, kFieldFg,
           kFieldBg, exit_code, cursor, number, tmpl);
  }

  WatchedRig rig;
  int16_t number;
  uint16_t exit_code = 0, cursor = 1;
  std::vector<uint32_t> pauses;
  std::vector<std::string> messages;
  uint8_t message_attr = 0;
};

TEST(FieldEditorNumber, DisplayIsRightAlignedAndLeavesTheNumber) {
  NumberRun run("", -12, 25, 'W', "Qty: ###");
  EXPECT_EQ(run.rig.screen.RowText(5).substr(0, 8), "Qty: -12");
  EXPECT_EQ(run.number, -12);
  EXPECT_EQ(run.exit_code, 0);
}

TEST(FieldEditorNumber, ModeCReplacesTheNumber) {
  NumberRun run("7<Enter>", 12);
  EXPECT_EQ(run.rig.screen.RowText(5).substr(0, 7), "Qty:  7");
  EXPECT_EQ(run.number, 7);
  EXPECT_EQ(run.exit_code, 28);
  EXPECT_TRUE(run.pauses.empty());
}

TEST(FieldEditorNumber, AMinusSignAloneIsOutOfRangeEvenAfterEsc) {
  NumberRun run("-<Esc>5<Enter>", 12);
  ASSERT_EQ(run.pauses, (std::vector<uint32_t>{500}));
  EXPECT_EQ(run.messages[0], "Out Of Range");
  EXPECT_EQ(run.message_attr, 0x0F);
  EXPECT_EQ(run.rig.screen.RowText(25).substr(0, 12), std::string(12, ' '));
  EXPECT_EQ(run.rig.screen.CellAt(1, 25).attr, 0x0F);
  EXPECT_EQ(run.number, 5);
  EXPECT_EQ(run.exit_code, 28);
  EXPECT_EQ(run.rig.screen.RowText(5).substr(0, 7), "Qty:  5");
}

TEST(FieldEditorNumber, StatusRowZeroShowsNoMessageButStillEditsAgain) {
  NumberRun run("-<Esc>5<Enter>", 12, 0);
  EXPECT_TRUE(run.pauses.empty());
  EXPECT_EQ(run.rig.screen.RowText(25), std::string(80, ' '));
  EXPECT_EQ(run.number, 5);
  EXPECT_EQ(run.exit_code, 28);
}

TEST(FieldEditorNumber, TheSixteenBitBoundsHold) {
  struct Case {
    const char* keys;
    int16_t number;
    std::size_t pauses;
  } cases[] = {{"32767<Enter>", 32767, 0},
               {"-32768<Enter>", -32768, 0},
               {"32768<Enter>1<Enter>", 1, 1},
               {"-32769<Up>2<Up>", 2, 1},
               {"99999<Enter>-32769<Enter>3<Enter>", 3, 2}};
  for (const Case& c : cases) {
    NumberRun run(c.keys, 0, 25, 'C', "N: ######");
    EXPECT_EQ(run.number, c.number) << c.keys;
    EXPECT_EQ(run.pauses.size(), c.pauses) << c.keys;
  }
}

TEST(FieldEditorNumber, ModeUIsNotChecked) {
  NumberRun run("-", 4, 25, 'U', "N: ##");
  EXPECT_EQ(run.number, 4);
  EXPECT_TRUE(run.pauses.empty());
  EXPECT_EQ(run.rig.screen.RowText(5).substr(0, 5), "N: -4");  // as typed, not read back
}

TEST(FieldEditorNumber, ModeXDoesNotLoopOnAFieldItCannotChange) {
  NumberRun run("", 7, 25, 'W', "N: ##");
  uint16_t code = 0, cursor = 1;
  int16_t number = 7;
  run.rig.machine.memory.SetByte(run.rig.out.VideoBase + static_cast<uint16_t>(2 * (4 * 80 + 4)),
                                 '-');
  EditAt(run.rig.editor, 'X', kNumberField, 1, 5, 25, kPromptFg, kPromptBg, kFieldFg, kFieldBg,
         code, cursor, number, "N: ##");
  EXPECT_EQ(number, 7);
  EXPECT_EQ(run.pauses.size(), 1u);
}

TEST(FieldEditorNumber, CheckRange) {
  struct Case {
    uint16_t code_in;
    int32_t value;
    uint16_t row;
    uint16_t code_out;
    std::size_t pauses;
  } cases[] = {{0, 5, 25, 0, 0}, {0, -1, 25, 1, 1}, {0, 11, 25, 1, 1}, {3, 5, 25, 1, 1},
               {0, 0, 25, 0, 0}, {0, 10, 25, 0, 0}, {0, 11, 0, 1, 0},  {7, 5, 0, 1, 0}};
  for (const Case& c : cases) {
    WatchedRig rig("");
    std::size_t pauses = 0;
    rig.clock.on_sleep = [&](uint32_t) { ++pauses; };
    uint16_t code = c.code_in;
    rig.editor.CheckRange(code, c.row, c.value, 0, 10);
    EXPECT_EQ(code, c.code_out) << c.value;
    EXPECT_EQ(pauses, c.pauses) << c.value;
    if (c.row != 0 && c.code_out == 1) {
      EXPECT_EQ(rig.screen.CursorCol(), 13);  // after the blanks
      EXPECT_EQ(rig.screen.CursorRow(), c.row);
    }
  }
}

}  // namespace
}  // namespace screen
