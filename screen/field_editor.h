// The field-entry editor: every value the user types passes through it. A
// field is one template string holding the prompt and the input positions
// ("Zip: >>>>>->>>>"); the editor shows it and edits it in video memory and
// reads the value back from the screen cells when the edit ends. Callers
// display a field (mode 'W') before they edit it, so a whole form can be
// shown first and then walked through field by field by the exit codes.
//
// Mode letters (lower case is taken as upper case):
//   W  display; no keys; exit code 0        V  display without retrace waits
//   R  edit                                 L  edit; the first typed character
//   C  edit; the first typed character         blanks the field, unless Left,
//      blanks the field                        Right or End came first (then R)
//   E  edit; typing into (or Right on) the  F  like E; Left on the first
//      last position ends with 28              position ends with 75, Right on
//   M  no typing; Left/Right end with 75/77    the last with 77
//   T  ends after each accepted character   U  ends after every key, with
//      with character × 256 + scan code        character × 256 + scan code,
//      (no read-back)                          no read-back
//   X  no keys: reads the field back and paints the rest colour; exit code 0
// Any other letter: exit code 255, nothing drawn.
//
// Exit codes are the scan codes of the ending keys (field_editor_keys.h):
// Esc 1, Tab 15, Shift-Tab 150, Enter 28, F1-F10 59-68, Up 72, PgUp 73,
// Down 80, PgDn 81, scan 97h 151.
//
// Column and row are 1-based and relative to the kit's text window (0 counts
// as 1); the status row is absolute (0: no status words and no range message).
// CursorIndex in: 0 = the first input position holding a non-blank, n = input
// position n (or the last); out: the input position the edit ended on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/field_editor_keys.h"
#include "screen/field_editor_template.h"
#include "screen/output.h"
#include "screen/palette.h"
#include "text/pstring.h"

namespace screen {

// The colours of a field: the prompt's (the template's other characters) and
// the input positions'.
struct FieldColours {
  uint16_t prompt_fg = 0, prompt_bg = 0, field_fg = 0, field_bg = 0;
};

// The form colours of the palette: prompts in text colours, input in input colours.
inline FieldColours FormColours(const Palette& pal) {
  return {pal.TextFg, pal.TextBg, pal.InputFg, pal.InputBg};
}

// One call of the editor: how and where the field is shown and edited.
struct FieldEdit {
  char mode = 'R';
  uint16_t column = 1;
  uint16_t row = 1;
  uint16_t status_row = 0;
  FieldColours colours;
  uint16_t cursor_index = 1;
};

// What the call ended with: the exit code (the ending key's scan code) and the
// input position the edit ended on (unchanged when nothing was edited).
struct FieldResult {
  uint16_t exit_code = 0;
  uint16_t cursor_index = 1;
};

class FieldEditor {
 public:
  explicit FieldEditor(Output& out) : out_(out) {}

  // Any field type: 'S' text, 'I' number (read back as text).
  FieldResult EditField(const FieldEdit& edit, char field_type, std::string& value,
                        std::string_view field_template);

  // A text field ('S'); the template is cut to 80 characters. After an edit
  // that changed the field the value holds exactly one character per input
  // position, trailing blanks included; otherwise it is left as it was.
  FieldResult EditText(const FieldEdit& edit, std::string& value, std::string_view field_template);

  // The same for a length-prefixed field of a record; a read-back longer than
  // the field is cut to it.
  template <std::size_t N>
  FieldResult EditText(const FieldEdit& edit, text::PString<N>& value,
                       std::string_view field_template) {
    std::string text = value.str();
    const FieldResult result = EditText(edit, text, field_template);
    if (text != value.view()) value.Assign(text);
    return result;
  }

  // A number field ('I') over a 16-bit signed number. An edit is repeated,
  // with "Out Of Range" on the status row, until the field holds a number
  // from -32768 to 32767, whatever key ended it.
  FieldResult EditNumber(const FieldEdit& edit, int16_t& number, std::string_view field_template);

  // Code := 1 when it is already nonzero or value lies outside low..high,
  // else 0. With 1 and a message row, "Out Of Range" stands at column 1 of
  // that row (absolute) for half a second.
  void CheckRange(uint16_t& code, uint16_t message_row, int32_t value, int32_t low, int32_t high);

 private:
  Output& out_;
};

}  // namespace screen
