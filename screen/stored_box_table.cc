#include "screen/stored_box_table.h"

namespace screen {
namespace {

// Yellow on black for frame, texts and blanks; the printing box is black on cyan.
constexpr uint8_t kYellow = 0x0E;
constexpr uint8_t kBlackOnCyan = 0x30;

// Texts are {column, row, text}, absolute and 1-based.

// Box 1, "EDHELP.WIN".
constexpr BoxText kEdhelpTexts[] = {
    {4, 5, "Left/Right Arrow Keys - Move the cursor left and right in an edit field"},
    {4, 6, "Home/End Keys         - Move the cursor left side and right side in field"},
    {4, 7, "Back Space            - Delete character to left of cursor"},
    {4, 8, "Delete Key            - Delete character to right of cursor"},
    {4, 9, "Control End Key       - Delete all to right of cursor in field"},
    {4, 10, "Insert Key            - Toggle insert/overwrite mode & display status"},
    {4, 11, "Up Arrow              - Move back to last field"},
    {4, 12, "Down Arrow/Enter Key  - Move to next field"},
    {4, 13, "Num-Lock, Caps-Lock   - Status will be displayed on screen"},
    {4, 14, "F10 Key               - Exit entry session and save data"},
    {4, 15, "F7, F8, F9 Keys       - Display three different address types while in"},
    {28, 16, "the Edit menu or mode.  This is so VELM can be"},
    {28, 17, "called to print the format you choose."},
    {4, 18, "Esc Key               - Abort data entry and return to menu prompt do not"},
    {28, 19, "save any changes."},
    {4, 20, "F1 Key                - Display help screen"},
    {27, 22, "Hit Any Key to Return"},
};
// Box 2, "TAGSET.WIN".
constexpr BoxText kTagsetTexts[] = {
    {45, 22, "\"*\" will scan all records"},
    {45, 23, "Enter TAG for scanning:"},
};
// Box 3, "LASTTAG.WIN".
constexpr BoxText kLasttagTexts[] = {
    {19, 12, "That was the last record in your TAG SCAN"},
};
// Box 4, "PASTTAG.WIN".
constexpr BoxText kPasttagTexts[] = {
    {12, 12, "You have passed the start and your TAG is reset to \"*\""},
};
// Box 5, "DUPETAG.WIN".
constexpr BoxText kDupetagTexts[] = {
    {4, 11, "Sorry no duplicate numbers allowed"},
};
// Box 6, "MARKER.WIN".
constexpr BoxText kMarkerTexts[] = {
    {4, 22, "If VELM is not loaded  -  Hit any key to return to"},
    {4, 23, "the VELMDB Data Base System."},
};
// Box 7, "ADDHELP.WIN".
constexpr BoxText kAddhelpTexts[] = {
    {8, 4, "Add     -   Will allow you to enter new names and addresses"},
    {20, 5, "into your data base.  After adding the F10 key will"},
    {20, 6, "save the data.  The Esc key will abort the entry."},
    {8, 8, "Find    -   Will allow you to locate a record.  You may look up"},
    {20, 9, "a record by name.  If no name is entered the first"},
    {20, 10, "record available will pop up and then you can scan."},
    {8, 12, "Tags    -   Will allow you to set the TAG character to scan for."},
    {8, 14, "Import  -   Will allow you to read in an ascii file that has been"},
    {20, 15, "prepared for importing. (see instructions first)"},
    {8, 17, "Export  -   Will allow you to write an ascii file to disk to be"},
    {20, 18, "used for other programs such as the mail merge"},
    {20, 19, "of a word processor."},
    {28, 21, "Hit any key to return"},
};
// Box 8, "DELHELP.WIN".
constexpr BoxText kDelhelpTexts[] = {
    {7, 4, "Delete        -    This will delete the current record.  You will"},
    {26, 5, "be asked to hit the \"D\" key again to affirm."},
    {7, 7, "Next          -    Will move to the next record in the search or"},
    {26, 8, "scan."},
    {7, 10, "Previous      -    Will move to the previous record in the search"},
    {26, 11, "or scan."},
    {7, 13, "Edit          -    This will place you into the edit mode with the"},
    {26, 14, "current record.  The F1 key in the edit mode"},
    {26, 15, "will give you help on the edit commands."},
    {7, 17, "Tags          -    This is to set the character for a TAG scan. The"},
    {26, 18, "default character is \"*\" to scan all records."},
    {7, 20, "F7, F8 & F9   -    These keys will bring up the address in a format"},
    {26, 21, "to use with VELM."},
    {27, 23, "Hit any key to return"},
};

// A double-line box in yellow on black, with an optional title in its top
// line and an optional bar of black on light grey.
constexpr BoxDescription YellowBox(std::string_view name, uint8_t left, uint8_t top, uint8_t right,
                                   uint8_t bottom, std::span<const BoxText> texts,
                                   std::string_view title = {}, uint8_t title_column = 0,
                                   BoxBar bar = {}) {
  return {name,    left,  top,          right, bottom, FrameLines::kDouble,
          kYellow, title, title_column, texts, bar};
}

constexpr BoxDescription kBoxes[kStoredBoxCount] = {
    YellowBox("EDHELP.WIN", 1, 3, 79, 23, kEdhelpTexts, "[ Keyboard and Editing Help ]", 26,
              {22, 26, 49}),
    YellowBox("TAGSET.WIN", 42, 21, 73, 24, kTagsetTexts, {}, 0, {23, 69, 69}),
    YellowBox("LASTTAG.WIN", 16, 11, 62, 13, kLasttagTexts),
    YellowBox("PASTTAG.WIN", 10, 11, 68, 13, kPasttagTexts),
    YellowBox("DUPETAG.WIN", 2, 10, 39, 12, kDupetagTexts),
    // Every cell of the printing box, frame included, is black on cyan; rows
    // 16 to 21 stay blank for the address.
    {"MARKER.WIN", 1, 15, 68, 24, FrameLines::kSingle, kBlackOnCyan, {}, 0, kMarkerTexts, {}},
    YellowBox("ADDHELP.WIN", 5, 2, 76, 22, kAddhelpTexts, "[ Opening Menu Help ]", 28,
              {21, 26, 50}),
    YellowBox("DELHELP.WIN", 4, 2, 76, 24, kDelhelpTexts, "[ Data Base Control Help ]", 26,
              {23, 25, 49}),
};

}  // namespace

std::span<const BoxDescription, kStoredBoxCount> StoredBoxTable() { return kBoxes; }

}  // namespace screen
