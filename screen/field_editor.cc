#include "screen/field_editor.h"

#include <string>

#include "pc/bios.h"
#include "screen/field_editor_cells.h"
#include "screen/field_editor_number.h"
#include "screen/field_editor_session.h"

namespace screen {
namespace {

constexpr std::string_view kKnownModes = "WVRLCEFMTUX";
constexpr uint32_t kRangeMessageMs = 500;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

uint8_t Attribute(uint16_t fg, uint16_t bg) { return static_cast<uint8_t>(bg * 16 + (fg & 15)); }

}  // namespace

FieldResult FieldEditor::EditField(const FieldEdit& edit, char field_type, std::string& value,
                                   std::string_view field_template) {
  FieldResult result{0, edit.cursor_index};
  FieldCall call;
  call.mode = Upper(edit.mode);
  call.type = Upper(field_type);
  if (kKnownModes.find(call.mode) == std::string_view::npos) {
    result.exit_code = kExitBadMode;
    return result;
  }
  call.rest_attr = Attribute(edit.colours.prompt_fg, edit.colours.prompt_bg);
  call.edit_attr = Attribute(edit.colours.field_fg, edit.colours.field_bg);
  const std::string_view tmpl = field_template.substr(0, kMaxTemplateLength);

  uint16_t column = edit.column, row = edit.row, status_row = edit.status_row;
  pc::Machine& machine = out_.machine();
  const uint8_t video_mode = machine.memory.Byte(pc::bios::kVideoMode) & 0x7F;
  if (video_mode > 3 && video_mode != 7) {
    column = row = 1;
    status_row = 0;
  }
  call.status_row = status_row;
  const int width = video_mode >= 2 ? 80 : 40;
  const kit::Kit& kit = out_.kit;
  const int col0 = (column == 0 ? 0 : column - 1) + kit.win_left;
  const int row0 = (row == 0 ? 0 : row - 1) + kit.win_top;
  const bool retrace_wait = call.mode != 'V' && kit.snow_check && !machine.MonochromeAdapter();

  FieldCells cells(machine, out_.VideoBase, width, row0 * width + col0, retrace_wait);
  FieldSession session(out_, cells, call, tmpl);
  if (call.mode == 'W' || call.mode == 'V') {
    session.Display(value);
    result.exit_code = kExitDisplay;
  } else {
    session.Edit(result.exit_code, result.cursor_index, value);
  }
  return result;
}

FieldResult FieldEditor::EditText(const FieldEdit& edit, std::string& value,
                                  std::string_view field_template) {
  return EditField(edit, kTextField, value, field_template.substr(0, kMaxTemplateLength));
}

FieldResult FieldEditor::EditNumber(const FieldEdit& edit, int16_t& number,
                                    std::string_view field_template) {
  const std::string_view tmpl = field_template.substr(0, kMaxTemplateLength);
  const char mode = Upper(edit.mode);
  std::string text = std::to_string(number);
  FieldEdit call = edit;
  for (;;) {
    const FieldResult result = EditField(call, kNumberField, text, tmpl);
    call.cursor_index = result.cursor_index;
    if (mode == 'W' || mode == 'V' || mode == 'U') return result;
    int32_t value = 0;
    uint16_t code = DecimalValue(text, value);
    CheckRange(code, edit.status_row, value, -32768, 32767);
    if (code == 0) {
      number = static_cast<int16_t>(value);
      return result;
    }
    // Mode X reads no keys, so repeating it could never change the field.
    if (mode == 'X') return result;
  }
}

void FieldEditor::CheckRange(uint16_t& code, uint16_t message_row, int32_t value, int32_t low,
                             int32_t high) {
  code = (code != 0 || value < low || value > high) ? 1 : 0;
  if (code == 0 || message_row == 0) return;
  out_.MoveCursorAbs(1, message_row);
  out_.WriteText("Out Of Range", out_.MessageFg, out_.MessageBg, kCursorAfterText);
  out_.kit.Delay(kRangeMessageMs);
  out_.MoveCursorAbs(1, message_row);
  out_.WriteText(std::string(12, ' '), out_.MessageFg, out_.MessageBg, kCursorAfterText);
}

}  // namespace screen
