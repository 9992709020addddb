// A whole headless PC with the screen layer and a field editor on it, for the
// editor's tests: keys from a key script, the screen read back as text.
#pragma once

#include <string>

#include "platform/headless_rig.h"
#include "screen/field_editor.h"
#include "screen/output.h"

namespace screen {

struct EditorRig : platform::HeadlessRig {
  explicit EditorRig(const std::string& keys = "") : HeadlessRig(keys) { out.ScreenSetup(); }

  // `count` characters of a row from a 1-based column.
  std::string Cells(int column, int row, std::size_t count) const {
    return screen.RowText(row).substr(column - 1, count);
  }
  uint8_t Attr(int column, int row) const { return screen.CellAt(column, row).attr; }

  Output out{machine};
  FieldEditor editor{out};
};

// The colours every test field uses: yellow on black prompts, black on grey input.
constexpr uint16_t kPromptFg = 14, kPromptBg = 0, kFieldFg = 0, kFieldBg = 7;
constexpr uint8_t kRestAttr = 0x0E, kEditAttr = 0x70;

}  // namespace screen
