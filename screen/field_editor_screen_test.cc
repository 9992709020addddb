// The editor's dealings with the screen and the keyboard: status words,
// colours, where a field lands, the cursor, the keys and Ctrl-Break.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "pc/bios.h"
#include "pc/halt.h"
#include "screen/field_editor.h"
#include "screen/field_editor_test_rig.h"
#include "text/pstring.h"

namespace screen {
namespace {

using pc::bios::kKeyboardFlags;

// Fills a whole row with one character in one attribute.
void FillRow(pc::Machine& m, int row, char ch, uint8_t attr) {
  for (int col = 0; col < 80; ++col)
    m.memory.SetWord(m.VideoSegmentStart() + static_cast<uint16_t>(2 * ((row - 1) * 80 + col)),
                     static_cast<uint16_t>(attr << 8 | static_cast<uint8_t>(ch)));
}

template <typename Rig>
void Edit(Rig& rig, char mode, const std::string& tmpl, std::string& value, uint16_t status_row,
          uint16_t& exit_code, uint16_t& cursor, int column = 1, int row = 5) {
  EditAt(rig.editor, mode, kTextField, column, row, status_row, kPromptFg, kPromptBg, kFieldFg,
         kFieldBg, exit_code, cursor, value, tmpl);
}

// Shows the field with 'W', as the screens do, then edits it in `mode`.
template <typename Rig>
void ShowThenEdit(Rig& rig, char mode, const std::string& tmpl, std::string& value,
                  uint16_t status_row, uint16_t& exit_code, uint16_t& cursor, int column = 1,
                  int row = 5) {
  Edit(rig, 'W', tmpl, value, status_row, exit_code, cursor, column, row);
  Edit(rig, mode, tmpl, value, status_row, exit_code, cursor, column, row);
}

// ---- status words -----------------------------------------------------------

TEST(FieldEditorStatus, AllThreeWordsAreWrittenWhenTheEditBeginsAndStay) {
  struct Case {
    uint8_t flags;
    const char* num;
    const char* caps;
    const char* insert;
  } cases[] = {
      {0x00, "          ", "          ", "Overwrite"},
      {0x80, "          ", "          ", "Insert   "},
      {0x20, "Num-Lock  ", "          ", "Overwrite"},
      {0x40, "          ", "Caps-Lock ", "Overwrite"},
      {0xE0, "Num-Lock  ", "Caps-Lock ", "Insert   "},
  };
  for (const Case& c : cases) {
    EditorRig rig("<Enter>");
    rig.machine.memory.SetByte(kKeyboardFlags, c.flags);
    FillRow(rig.machine, 25, '.', 0x1F);
    std::string value;
    uint16_t code = 0, cursor = 1;
    Edit(rig, 'R', "|||", value, 25, code, cursor);
    const std::string row = rig.screen.RowText(25);
    EXPECT_EQ(row.substr(49, 10), c.num) << int(c.flags);
    EXPECT_EQ(row.substr(59, 10), c.caps) << int(c.flags);
    EXPECT_EQ(row.substr(70, 9), c.insert) << int(c.flags);
    EXPECT_EQ(row.substr(0, 49), std::string(49, '.'));
    EXPECT_EQ(row.substr(79), ".");
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(rig.Attr(col, 25), 0x1F) << col;
  }
}

TEST(FieldEditorStatus, AWordIsWrittenAgainOnlyWhenItsStateChanges) {
  // The first key scribbles over the status area; what the editor writes
  // after that shows through.
  for (const auto& [keys, insert_word] :
       {std::pair{"ab<Enter>", "zzzzzzzzz"}, std::pair{"a<Ins>b<Enter>", "Insert   "}}) {
    WatchedRig rig(keys);
    bool scribbled = false;
    rig.watched.on_key = [&] {
      if (std::exchange(scribbled, true)) return;
      for (int col = 50; col <= 80; ++col)
        rig.machine.memory.SetByte(
            rig.machine.VideoSegmentStart() + static_cast<uint16_t>(2 * (24 * 80 + col - 1)), 'z');
    };
    std::string value;
    uint16_t code = 0, cursor = 1;
    Edit(rig, 'R', "|||", value, 25, code, cursor);
    const std::string row = rig.screen.RowText(25);
    EXPECT_EQ(row.substr(49, 21), std::string(21, 'z')) << keys;
    EXPECT_EQ(row.substr(70, 9), insert_word) << keys;
  }
}

TEST(FieldEditorStatus, NoWordsOnStatusRowZeroOrInModeM) {
  for (char mode : {'R', 'M'}) {
    EditorRig rig("x<Enter>");
    std::string value;
    uint16_t code = 0, cursor = 1;
    Edit(rig, mode, "||", value, mode == 'M' ? 25 : 0, code, cursor, 1, 5);
    for (int row = 1; row <= 25; ++row) {
      if (row == 5) continue;
      EXPECT_EQ(rig.screen.RowText(row), std::string(80, ' ')) << mode << row;
    }
  }
}

// ---- colours ------------------------------------------------------------------

// Row 5 from column 1: "E" for each cell in the editing colour, "r" for any other.
std::string EditColoured(const WatchedRig& rig, int count) {
  std::string map;
  for (int col = 1; col <= count; ++col)
    map += rig.screen.CellAt(col, 5).attr == kEditAttr ? 'E' : 'r';
  return map;
}

void SetAttr(pc::Machine& m, int column, int row, uint8_t attr) {
  m.memory.SetByte(
      m.VideoSegmentStart() + static_cast<uint16_t>(2 * ((row - 1) * 80 + column - 1) + 1), attr);
}

TEST(FieldEditorColours, EditingColourFromTheFirstInputToTheEndThenTheRestColour) {
  WatchedRig rig("1<Enter>");
  std::string during;
  rig.watched.on_key = [&] { during += EditColoured(rig, 14); };
  std::string value;
  uint16_t code = 0, cursor = 1;
  ShowThenEdit(rig, 'R', "Tel: (&&&) &&&", value, 25, code, cursor);
  EXPECT_EQ(during.substr(0, 14), "rrrrrrEEEEEEEE");
  for (int col = 1; col <= 14; ++col) EXPECT_EQ(rig.screen.CellAt(col, 5).attr, kRestAttr) << col;
  EXPECT_EQ(rig.screen.CellAt(15, 5).attr, 0x07);
}

TEST(FieldEditorColours, RestColourZeroPutsBackTheFirstInputCellsColour) {
  EditorRig rig("ab<Enter>");
  FillRow(rig.machine, 5, ' ', 0x2A);
  SetAttr(rig.machine, 4, 5, 0x1E);
  std::string value;
  uint16_t code = 0, cursor = 1;
  EditAt(rig.editor, 'W', kTextField, 1, 5, 25, 0, 0, kFieldFg, kFieldBg, code, cursor, value,
         "No:|||");
  EXPECT_EQ(rig.Attr(1, 5), 0x2A);  // a display in colour 0 leaves the colours
  EditAt(rig.editor, 'R', kTextField, 1, 5, 25, 0, 0, kFieldFg, kFieldBg, code, cursor, value,
         "No:|||");
  EXPECT_EQ(rig.Cells(1, 5, 6), "No:ab ");
  for (int col = 1; col <= 6; ++col) EXPECT_EQ(rig.Attr(col, 5), 0x1E) << col;
  EXPECT_EQ(rig.Attr(7, 5), 0x2A);
}

TEST(FieldEditorColours, ColoursZeroAndAFirstInputCellInColourZeroLeaveTheColoursAlone) {
  EditorRig rig("ab<Enter>");
  const uint8_t attrs[] = {0x11, 0x12, 0x13, 0x00, 0x15, 0x16};
  for (int col = 1; col <= 6; ++col) SetAttr(rig.machine, col, 5, attrs[col - 1]);
  std::string value;
  uint16_t code = 0, cursor = 1;
  EditAt(rig.editor, 'W', kTextField, 1, 5, 25, 0, 0, 0, 0, code, cursor, value, "No:|||");
  EditAt(rig.editor, 'R', kTextField, 1, 5, 25, 0, 0, 0, 0, code, cursor, value, "No:|||");
  EXPECT_EQ(rig.Cells(1, 5, 6), "No:ab ");
  for (int col = 1; col <= 6; ++col) EXPECT_EQ(rig.Attr(col, 5), attrs[col - 1]) << col;
}

TEST(FieldEditorColours, ModeMPaintsTheWholeWidthWhileItRuns) {
  WatchedRig rig("<Right>");
  std::string during;
  rig.watched.on_key = [&] { during += EditColoured(rig, 6); };
  std::string value = "ab";
  uint16_t code = 0, cursor = 1;
  ShowThenEdit(rig, 'M', "No:|||", value, 25, code, cursor);
  EXPECT_EQ(during, "EEEEEE");
  EXPECT_EQ(code, kExitRight);
  EXPECT_EQ(rig.screen.CellAt(1, 5).attr, kRestAttr);
}

// ---- where the field lands ----------------------------------------------------

TEST(FieldEditorPlace, PositionsAreRelativeToTheTextWindow) {
  EditorRig rig("x<Enter>");
  rig.out.kit.Window(10, 5, 70, 20);
  std::string value;
  uint16_t code = 0, cursor = 1;
  ShowThenEdit(rig, 'R', "A:|", value, 0, code, cursor, 2, 3);
  EXPECT_EQ(rig.Cells(11, 7, 3), "A:x");
  Edit(rig, 'W', "B:|", value, 0, code, cursor, 0, 0);  // 0 counts as 1
  EXPECT_EQ(rig.Cells(10, 5, 3), "B:x");
}

TEST(FieldEditorPlace, AFieldPastTheRightEdgeGoesOnInTheNextRowAndSoDoesTheCursor) {
  EditorRig rig("wx<Enter>");
  std::string value;
  uint16_t code = 0, cursor = 1;
  ShowThenEdit(rig, 'R', "AB: ||||", value, 0, code, cursor, 78, 3);
  EXPECT_EQ(rig.Cells(78, 3, 3), "AB:");
  EXPECT_EQ(rig.Cells(1, 4, 5), " wx  ");
  EXPECT_EQ(rig.screen.CursorCol(), 4);
  EXPECT_EQ(rig.screen.CursorRow(), 4);

  EditorRig straddle("abc<Left><Left>");
  value.clear();
  cursor = 1;
  straddle.Type("<Enter>");
  Edit(straddle, 'R', "|||", value, 0, code, cursor, 79, 3);
  EXPECT_EQ(straddle.Cells(79, 3, 2), "ab");
  EXPECT_EQ(straddle.Cells(1, 4, 1), "c");
  EXPECT_EQ(straddle.screen.CursorCol(), 79);
  EXPECT_EQ(straddle.screen.CursorRow(), 3);
  EXPECT_EQ(cursor, 1);
}

TEST(FieldEditorPlace, AVideoModeOtherThanTextPutsTheFieldHomeWithoutStatusWords) {
  EditorRig rig("x<Enter>");
  rig.machine.memory.SetByte(pc::bios::kVideoMode, 0x13);
  std::string value;
  uint16_t code = 0, cursor = 1;
  ShowThenEdit(rig, 'R', "A:|", value, 25, code, cursor, 30, 10);
  EXPECT_EQ(rig.Cells(1, 1, 3), "A:x");
  EXPECT_EQ(rig.screen.RowText(25), std::string(80, ' '));
  EXPECT_EQ(rig.screen.RowText(10), std::string(80, ' '));

  EditorRig high_bit("x<Enter>");  // bit 7 of the mode byte is not part of the mode
  high_bit.machine.memory.SetByte(pc::bios::kVideoMode, 0x83);
  ShowThenEdit(high_bit, 'R', "A:|", value, 25, code, cursor, 30, 10);
  EXPECT_EQ(high_bit.Cells(30, 10, 3), "A:x");
}

TEST(FieldEditorPlace, FortyColumnModesUseRowsOfForty) {
  EditorRig rig("x<Enter>");
  rig.machine.memory.SetByte(pc::bios::kVideoMode, 1);
  std::string value;
  uint16_t code = 0, cursor = 1;
  ShowThenEdit(rig, 'R', "A:|", value, 0, code, cursor, 5, 2);
  const pc::FarPtr cell = rig.out.VideoBase + static_cast<uint16_t>(2 * (1 * 40 + 4));
  EXPECT_EQ(rig.machine.memory.Byte(cell), 'A');
  EXPECT_EQ(rig.machine.memory.Byte(cell + 4), 'x');
  EXPECT_EQ(value, "x");
}

TEST(FieldEditorPlace, RetraceWaitingChangesNothingVisible) {
  EditorRig rig("12<Enter>");
  rig.out.kit.snow_check = true;
  std::string value;
  uint16_t code = 0, cursor = 1;
  ShowThenEdit(rig, 'R', "No: &&&", value, 25, code, cursor);
  EXPECT_EQ(rig.Cells(1, 5, 7), "No: 12 ");
  EXPECT_EQ(value, "12 ");
}

// ---- the cursor -----------------------------------------------------------------

TEST(FieldEditorCursor, TextFieldsLeaveItWhereTheEditEndedNumberFieldsOnTheirFirstPosition) {
  EditorRig rig("ab<Enter>12<Enter>");
  std::string value;
  uint16_t code = 0, cursor = 1;
  rig.out.MoveCursorAbs(40, 20);
  Edit(rig, 'W', "No: ||||", value, 25, code, cursor);
  EXPECT_EQ(rig.screen.CursorCol(), 40);  // a text display leaves the cursor
  Edit(rig, 'R', "No: ||||", value, 25, code, cursor);
  EXPECT_EQ(rig.screen.CursorCol(), 7);
  EXPECT_EQ(rig.screen.CursorRow(), 5);

  std::string number = "5";
  rig.out.MoveCursorAbs(40, 20);
  EditAt(rig.editor, 'W', 'I', 1, 7, 25, kPromptFg, kPromptBg, kFieldFg, kFieldBg, code, cursor,
         number, "Qty: ####");
  EXPECT_EQ(rig.screen.CursorCol(), 6);
  EXPECT_EQ(rig.screen.CursorRow(), 7);
  cursor = 1;
  EditAt(rig.editor, 'C', 'I', 1, 7, 25, kPromptFg, kPromptBg, kFieldFg, kFieldBg, code, cursor,
         number, "Qty: ####");
  EXPECT_EQ(rig.Cells(1, 7, 9), "Qty:   12");
  EXPECT_EQ(cursor, 3);
  EXPECT_EQ(rig.screen.CursorCol(), 6);
}

// ---- keys ----------------------------------------------------------------------

TEST(FieldEditorKeys, ExitKeysAndTheirCharacterCodes) {
  struct Case {
    uint16_t key;
    uint16_t exit_code;  // 28 when the key types and Enter ends the edit
    const char* screen;
  } cases[] = {
      {0x011B, 1, "   "},
      {0x0100, 1, "   "},
      {0x1C0D, 28, "   "},
      {0x1C0A, 28, "   "},
      {0x0F09, 15, "   "},
      {0x0F00, 150, "   "},
      {0x3B00, 59, "   "},
      {0x4400, 68, "   "},
      {0x4800, 72, "   "},
      {0x4900, 73, "   "},
      {0x5000, 80, "   "},
      {0x5100, 81, "   "},
      {0x9700, 151, "   "},
      // With Num Lock on the keypad types its characters instead.
      {0x4838, 28, "8  "},
      {0x4939, 28, "9  "},
      {0x5032, 28, "2  "},
      {0x4B34, 28, "4  "},
      {0x4D36, 28, "6  "},
      {0x4737, 28, "7  "},
      {0x4F31, 28, "1  "},
      {0x5230, 28, "0  "},
      {0x532E, 28, ".  "},
      {0x3B3B, 28, ";  "},
      // Keys without a character are refused by every position.
      {0x3000, 28, "   "},
      {0x9800, 28, "   "},
  };
  for (const Case& c : cases) {
    EditorRig rig;
    rig.screen.AddKeys({c.key, 0x1C0D});
    std::string value;
    uint16_t code = 0, cursor = 1;
    Edit(rig, 'R', "|||", value, 0, code, cursor);
    EXPECT_EQ(code, c.exit_code) << std::hex << c.key;
    EXPECT_EQ(rig.Cells(1, 5, 3), c.screen) << std::hex << c.key;
    EXPECT_EQ(rig.machine.memory.Byte(kKeyboardFlags), 0) << std::hex << c.key;
  }
}

TEST(FieldEditorKeys, CtrlBackspaceIsABackspace) {
  EditorRig rig;
  rig.screen.AddKeys({0x1E61, 0x3062, 0x0E7F, 0x1C0D});
  std::string value;
  uint16_t code = 0, cursor = 1;
  Edit(rig, 'R', "|||", value, 0, code, cursor);
  EXPECT_EQ(value, "a  ");
}

TEST(FieldEditorKeys, CtrlBreakEndsTheProgramUnlessSwitchedOff) {
  EditorRig rig("a<CtrlBreak>b<Enter>");
  std::string value;
  uint16_t code = 0, cursor = 1;
  try {
    Edit(rig, 'R', "|||", value, 0, code, cursor);
    ADD_FAILURE() << "no halt";
  } catch (const pc::HaltRequest& halt) {
    EXPECT_EQ(halt.code, 255);
  }

  EditorRig off("a<CtrlBreak>b<Enter>");
  off.out.kit.break_halts = false;
  Edit(off, 'R', "|||", value, 0, code, cursor);
  EXPECT_EQ(value, "ab ");
  EXPECT_EQ(code, 28);
}

TEST(FieldEditorKeys, AnUnknownModeDrawsNothing) {
  EditorRig rig("x");
  const std::string before = rig.screen.Dump();
  std::string value = "keep";
  uint16_t code = 0, cursor = 3;
  Edit(rig, 'Q', "Name: ||||", value, 25, code, cursor);
  EXPECT_EQ(code, 255);
  EXPECT_EQ(rig.screen.Dump(), before);
  EXPECT_EQ(rig.Attr(1, 5), 0x07);
  EXPECT_EQ(value, "keep");
  EXPECT_EQ(cursor, 3);
  EXPECT_EQ(rig.screen.KeysLeft(), 1u);
}

// ---- the callers' forms of the call --------------------------------------------

TEST(FieldEditorCalls, RecordFieldsAreCutAndAnUnchangedOneKept) {
  EditorRig rig("abcdefgh<Enter><Enter>");
  text::PString<5> field("xy");
  uint16_t code = 0, cursor = 1;
  EditAt(rig.editor, 'R', kTextField, 1, 5, 25, kPromptFg, kPromptBg, kFieldFg, kFieldBg, code,
         cursor, field, "||||||||");
  EXPECT_EQ(field.view(), "abcde");  // cut to the field

  text::PString<5> untouched("xy");
  cursor = 1;
  EditAt(rig.editor, 'R', kTextField, 1, 6, 25, kPromptFg, kPromptBg, kFieldFg, kFieldBg, code,
         cursor, untouched, "||||||||");
  EXPECT_EQ(untouched.view(), "xy");
  EXPECT_EQ(code, 28);

  // Templates are cut to 80 characters.
  EditorRig cut("");
  std::string value = "v";
  EditAt(cut.editor, 'W', kTextField, 1, 5, 0, kPromptFg, kPromptBg, kFieldFg, kFieldBg, code,
         cursor, value, std::string(80, '.') + "|");
  EXPECT_EQ(cut.screen.RowText(6), std::string(80, ' '));
}

}  // namespace
}  // namespace screen
