#include "screen/field_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/bios.h"
#include "screen/field_editor_test_rig.h"

namespace screen {
namespace {

const std::string kZip = "Zip: >>>>>->>>>";
const std::string kPhone = "Phone No: (&&&) &&&-&&&&";
const std::string kFileName = "Enter input file name or Esc to abort: " + std::string(40, '>');
const std::string kName = "Name: ||||||||";

// One field shown with 'W' at column 1 of row 5, then edited in `mode`.
struct EditCase {
  const char* name;
  std::string field_template;
  char mode;
  std::string start;  // the value shown before the edit
  uint16_t cursor_in;
  std::string keys;
  std::string screen;  // the template's cells afterwards
  std::string value;
  uint16_t exit_code;
  uint16_t cursor_out;
  uint8_t keyboard_flags = 0;
  char type = kTextField;
};

constexpr int kRow = 5;

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class FieldEditorCase : public testing::TestWithParam<EditCase> {};

TEST_P(FieldEditorCase, KeysGiveScreenValueExitCodeAndCursor) {
  const EditCase& c = GetParam();
  EditorRig rig(c.keys);
  rig.machine.memory.SetByte(pc::bios::kKeyboardFlags, c.keyboard_flags);
  std::string value = c.start;
  uint16_t exit_code = 99, cursor = c.cursor_in;
  EditAt(rig.editor, 'W', c.type, 1, kRow, 25, kPromptFg, kPromptBg, kFieldFg, kFieldBg, exit_code,
         cursor, value, c.field_template);
  ASSERT_EQ(exit_code, 0);
  EditAt(rig.editor, c.mode, c.type, 1, kRow, 25, kPromptFg, kPromptBg, kFieldFg, kFieldBg,
         exit_code, cursor, value, c.field_template);
  EXPECT_EQ(rig.Cells(1, kRow, c.field_template.size()), c.screen);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(exit_code, c.exit_code);
  EXPECT_EQ(cursor, c.cursor_out);
  EXPECT_EQ(rig.screen.KeysLeft(), 0u) << "the edit ended before its last key";
}

const std::string kLetters = "abcdefghijabcdefghijabcdefghijabcdefghij";
const std::string kCapitals = "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ";

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldEditorCase,
    testing::Values(
        // Templates of the system's screens.
        EditCase{"ZipDashIsNoPartOfTheValue", kZip, 'R', "", 1, "12345abcd<Enter>",
                 "Zip: 12345-ABCD", "12345ABCD", 28, 9},
        EditCase{"PhoneIgnoresLetters", kPhone, 'R', "", 1, "a1b2c3xy4<Enter>",
                 "Phone No: (123) 4  -    ", "1234      ", 28, 5},
        EditCase{"PhoneRightJumpsOverLiterals", kPhone, 'R', "1234567890", 1,
                 "<Right><Right><Right>9<Enter>", "Phone No: (123) 956-7890", "1239567890", 28, 5},
        EditCase{"UnchangedFieldKeepsShortValue", "City: ||||||||||", 'R', "Rome", 1,
                 "<Right><Enter>", "City: Rome      ", "Rome", 28, 2},
        EditCase{"ChangedFieldHasFullLength", "City: ||||||||||", 'R', "Rome", 1, "<End>s<Enter>",
                 "City: Romes     ", "Romes     ", 28, 6},
        EditCase{"ModeEEndsAtTheFortiethCharacter", kFileName, 'E', "", 1, kLetters,
                 "Enter input file name or Esc to abort: " + kCapitals, kCapitals, 28, 40},
        EditCase{"ModeEEndsOnTheLastOfThree", "X: >>>", 'E', "", 1, "abc", "X: ABC", "ABC", 28, 3},
        EditCase{"ModeERightOnTheLastPosition", "X: >>>", 'E', "ABC", 3, "<Right>", "X: ABC", "ABC",
                 28, 3},
        // The first typed character in modes L and C.
        EditCase{"ModeLClearsOnTheFirstCharacter", kName, 'L', "Smith", 1, "X<Enter>",
                 "Name: X       ", "X       ", 28, 2},
        EditCase{"ModeLRightFirstOverwrites", kName, 'L', "Smith", 1, "<Right>X<Enter>",
                 "Name: SXith   ", "SXith   ", 28, 3},
        EditCase{"ModeLLeftFirstOverwrites", kName, 'L', "Smith", 1, "<Left>X<Enter>",
                 "Name: Xmith   ", "Xmith   ", 28, 2},
        EditCase{"ModeLEndFirstAppends", kName, 'L', "Smith", 1, "<End>X<Enter>", "Name: SmithX  ",
                 "SmithX  ", 28, 7},
        EditCase{"ModeLHomeFirstStillClears", kName, 'L', "Smith", 1, "<Home>X<Enter>",
                 "Name: X       ", "X       ", 28, 2},
        EditCase{"ModeLDelFirstStillClears", kName, 'L', "Smith", 1, "<Del>X<Enter>",
                 "Name: X       ", "X       ", 28, 2},
        EditCase{"ModeLRejectedKeyDoesNotClear", "Qty: &&&", 'L', "123", 2, "x<Enter>", "Qty: 123",
                 "123", 28, 2},
        EditCase{"ModeCClearsEvenAfterRight", kName, 'C', "Smith", 1, "<Right>X<Enter>",
                 "Name: X       ", "X       ", 28, 2},
        EditCase{"LowerCaseModeLetter", kName, 'l', "Smith", 1, "X<Enter>", "Name: X       ",
                 "X       ", 28, 2},
        // Insert and overwrite.
        EditCase{"InsertShiftsTheRun", "|||", 'R', "ABC", 1, "X<Enter>", "XAB", "XAB", 28, 2, 0x80},
        EditCase{"InsertStaysInsideItsRun", "||-||", 'R', "ABCD", 1, "X<Enter>", "XA-CD", "XACD",
                 28, 2, 0x80},
        EditCase{"InsTurnsInsertOn", "|||", 'R', "ABC", 1, "<Ins>X<Enter>", "XAB", "XAB", 28, 2},
        EditCase{"InsTwiceOverwrites", "|||", 'R', "ABC", 1, "<Ins><Ins>X<Enter>", "XBC", "XBC", 28,
                 2},
        EditCase{"InsTurnsInsertOff", "|||", 'R', "ABC", 1, "<Ins>X<Enter>", "XBC", "XBC", 28, 2,
                 0x80},
        EditCase{"LastPositionIsTypedOver", "||", 'R', "", 1, "abc<Enter>", "ac", "ac", 28, 2},
        EditCase{"MovesStopAtBothEnds", "|||", 'R', "ABC", 1,
                 "<Left>x<Right><Right><Right>y<Enter>", "xBy", "xBy", 28, 3},
        // Deleting.
        EditCase{"BackspaceIntoPreviousGroupOnBlank", kPhone, 'R', "123", 4, "<Backspace><Enter>",
                 "Phone No: (12 )    -    ", "12        ", 28, 3},
        EditCase{"BackspaceOnDigitAfterLiteral", kPhone, 'R', "1234567890", 4, "<Backspace><Enter>",
                 "Phone No: (123) 56 -7890", "12356 7890", 28, 4},
        EditCase{"BackspaceInsideRun", "|||||", 'R', "ABCDE", 3, "<Backspace><Enter>", "ACDE ",
                 "ACDE ", 28, 2},
        EditCase{"BackspaceOnFirstPosition", "|||||", 'R', "ABCDE", 1, "<Backspace><Enter>",
                 "BCDE ", "BCDE ", 28, 1},
        EditCase{"DelStaysInsideItsRun", "||-||", 'R', "ABCD", 1, "<Del><Enter>", "B -CD", "B CD",
                 28, 1},
        EditCase{"CtrlEndBlanksToTheEnd", "||-||", 'R', "ABCD", 2, "<CtrlEnd><Enter>", "A -  ",
                 "A   ", 28, 2},
        // Home, End and the starting position.
        EditCase{"HomeGoesToTheFirstPosition", "|||||", 'R', "ABCDE", 4, "<Home>X<Enter>", "XBCDE",
                 "XBCDE", 28, 2},
        EditCase{"EndGoesPastTheLastCharacter", "|||||", 'R', "AB", 1, "<End>X<Enter>", "ABX  ",
                 "ABX  ", 28, 4},
        EditCase{"EndOnBlankFieldGoesToTheFirst", "|||||", 'R', "", 3, "<End>X<Enter>", "X    ",
                 "X    ", 28, 2},
        EditCase{"EndOnFullFieldStaysOnTheLast", "|||||", 'R', "ABCDE", 1, "<End>X<Enter>", "ABCDX",
                 "ABCDX", 28, 5},
        EditCase{"CursorIndexZeroFindsTheFirstCharacter", "|||||", 'R', "   12", 0, "<Enter>",
                 "   12", "   12", 28, 4},
        EditCase{"CursorIndexZeroOnBlankField", "|||||", 'R', "", 0, "<Enter>", "     ", "", 28, 1},
        EditCase{"CursorIndexBeyondTheLastPosition", "|||||", 'R', "ABC", 9, "<Enter>", "ABC  ",
                 "ABC", 28, 5},
        EditCase{"EscReadsTheFieldBack", "|||", 'R', "AB", 2, "x<Esc>", "Ax ", "Ax ", 1, 3},
        // What each input position accepts.
        EditCase{"HexPositions", "~~~~", 'R', "", 1, "aG1f<Enter>", "A1F ", "A1F ", 28, 4},
        EditCase{"LowerCasePositions", "<<<<", 'R', "", 1, "AbC?<Enter>", "abc?", "abc?", 28, 4},
        EditCase{"DigitPositions", "&&", 'R', "", 1, "x5<Enter>", "5 ", "5 ", 28, 2},
        EditCase{"HashTakesAsciiOnly", "##", 'R', "", 1,
                 "\xC3\x87"
                 "a<Enter>",
                 "a ", "a ", 28, 2},
        EditCase{"BarTakesAllButFD", "||", 'R', "", 1, "\xC2\xB2\xC3\x87<Enter>", "\x80 ", "\x80 ",
                 28, 2},
        // Number fields.
        EditCase{"NumberModeCClearsAndRightAligns", "##", 'C', "12", 1, "7<Enter>", " 7", "7", 28,
                 2, 0, kNumberField},
        EditCase{"NumberKeepsMinusAndDigits", "#####", 'R', "", 1, "-1.a 2$<Enter>", "  -12", "-12",
                 28, 5, 0, kNumberField},
        EditCase{"NumberLaterMinusIsDropped", "#####", 'R', "", 1, "12-3+<Enter>", "  123", "123",
                 28, 5, 0, kNumberField},
        EditCase{"NumberBlankReadsAsZero", "###", 'R', "5", 1, "<CtrlEnd><Enter>", "  0", "0", 28,
                 1, 0, kNumberField},
        EditCase{"NumberDisplayDropsFromTheLeft", "Qty: ##", 'W', "123", 1, "", "Qty: 23", "123", 0,
                 1, 0, kNumberField},
        EditCase{"NumberUnchangedIsReadBackAsShown", "##", 'R', "123", 1, "<Enter>", "23", "23", 28,
                 1, 0, kNumberField},
        EditCase{"NumberOtherPositionCharacters", "$,*@.", 'R', "", 1, "9<Enter>", "    9", "9", 28,
                 2, 0, kNumberField},
        // The modes no screen of the system uses.
        EditCase{"ModeVDisplays", "Qty: |||", 'V', "ab", 1, "", "Qty: ab ", "ab", 0, 1},
        EditCase{"ModeFLeftOnTheFirstPosition", "|||", 'F', "AB", 1, "<Left>", "AB ", "AB", 75, 1},
        EditCase{"ModeFRightOnTheLastPosition", "|||", 'F', "AB", 3, "<Right>", "AB ", "AB", 77, 3},
        EditCase{"ModeFTypingIntoTheLastPosition", "|||", 'F', "AB", 3, "z", "ABz", "ABz", 28, 3},
        EditCase{"ModeMIgnoresTypingAndEndsOnRight", "|||", 'M', "AB", 1, "xy<Right>", "AB ", "AB",
                 77, 1},
        EditCase{"ModeMEndsOnLeft", "|||", 'M', "AB", 2, "<Left>", "AB ", "AB", 75, 2},
        EditCase{"ModeTEndsAfterATypedCharacter", "|||", 'T', "AB", 1, "x", "xB ", "AB", 0x782D, 2},
        EditCase{"ModeTWaitsForAnAcceptedCharacter", "&&&", 'T', "", 1, "x5", "5  ", "", 0x3506, 2},
        EditCase{"ModeTExitKeysEndAsInR", "|||", 'T', "AB", 1, "<Del><Enter>", "B  ", "B  ", 28, 1},
        EditCase{"ModeUEndsAfterAMove", "|||", 'U', "AB", 2, "<Left>", "AB ", "AB", 0x004B, 1},
        EditCase{"ModeUEndsAfterATypedCharacter", "|||", 'U', "AB", 1, "x", "xB ", "AB", 0x782D, 2},
        EditCase{"ModeUEndsOnEscWithItsKeyWord", "|||", 'U', "AB", 1, "<Esc>", "AB ", "AB", 0x1B01,
                 1},
        EditCase{"ModeXReadsTheScreenBack", "|||", 'X', "AB", 2, "", "AB ", "AB ", 0, 2},
        EditCase{"ModeXOnANumberField", "###", 'X', "42", 3, "", " 42", "42", 0, 3, 0,
                 kNumberField},
        EditCase{"UnknownModeLetter", "|||", 'Q', "AB", 2, "", "AB ", "AB", 255, 2}),
    [](const testing::TestParamInfo<EditCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace screen
