#include "transfer/field_order.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen/field_editor_keys.h"

namespace transfer {
namespace {

struct ScreenLine {
  uint16_t row, column;
  std::string_view text;
  bool bar;  // in the bar colours, else the text colours
};

constexpr ScreenLine kScreenText[] = {
    {4, 10, "YOU SHOULD MAKE A BACKUP OF THE TWO FILES, VELMDB.DAT", false},
    {5, 10, "AND VELMDB.IXN BEFORE IMPORTING OF DATA IS ATTEMPTED.", false},
    {7, 30, "Make your selection as to the order that your", false},
    {8, 30, "items are in your ascii file.  It is import-", false},
    {9, 30, "ant that the items are written in the comma", false},
    {10, 30, "delimited format in order to be properly im-", false},
    {11, 30, "ported.  Failure to have a properly prepared", false},
    {12, 30, "file may result in corrupting your VELMDB file.", false},
    {14, 30, "Enter a number after each field starting with", false},
    {15, 30, "a number 1 up to the last item in your ascii", false},
    {16, 30, "file.  Then hit the F10 key to accept your", false},
    {17, 30, "tagged items.  If you elect not read in a file", false},
    {18, 30, "at this time hit the Esc key to abort.", false},
    {23, 6, "  Up-Arrow for Previous Field, Down-Arrow or Return for Next Field,  ", true},
    {24, 6, "  F1 for Help on Edit Commands, <Esc> Abort, F10 Save the Changes    ", true},
};

// In the order of ImportField, one per row from row 7.
constexpr std::array<std::string_view, exchange::kImportFieldTotal> kFieldTemplates = {
    "Title:            ##", "Last Name:        ##", "First Name:       ##", "Company:          ##",
    "Street Address 1: ##", "Street Address 2: ##", "City:             ##", "State:            ##",
    "Zip:              ##", "Phone No:         ##", "Ext:              ##",
};
constexpr uint16_t kFieldColumn = 5, kFirstFieldRow = 7, kStatusRow = 25;

bool IsDuplicate(const exchange::FieldOrder& positions, std::size_t field) {
  const int16_t value = positions[field];
  if (value == 0) return false;
  for (std::size_t i = 0; i < positions.size(); ++i)
    if (i != field && positions[i] == value) return true;
  return false;
}

}  // namespace

void AskFieldOrder(screen::Display& display, exchange::ImportState& state) {
  auto& out = display.out;
  const auto& pal = display.palette();
  display.screen.DrawFrame();
  for (const ScreenLine& line : kScreenText) {
    out.MoveCursor(line.column, line.row);
    out.WriteText(line.text, line.bar ? pal.BarFg : pal.TextFg, line.bar ? pal.BarBg : pal.TextBg,
                  screen::kCursorUnmoved);
  }

  uint16_t exit_code = 0, cursor_index = 1;
  const auto edit = [&](char mode, std::size_t field) {
    const screen::FieldEdit place{mode,
                                  kFieldColumn,
                                  static_cast<uint16_t>(kFirstFieldRow + field),
                                  kStatusRow,
                                  screen::FormColours(pal),
                                  cursor_index};
    const screen::FieldResult result =
        display.editor.EditNumber(place, state.FieldPositions[field], kFieldTemplates[field]);
    exit_code = result.exit_code;
    cursor_index = result.cursor_index;
  };

  // Display pass: every field with its value from the last import of the run.
  out.RestoreCursor();
  cursor_index = 1;
  for (std::size_t field = 0; field < exchange::kImportFieldTotal; ++field) edit('W', field);

  // Edit pass.
  out.RestoreCursor();
  cursor_index = 1;
  std::size_t field = 0;
  for (bool done = false; !done;) {
    edit('C', field);
    if (IsDuplicate(state.FieldPositions, field)) {
      display.screen.ShowMessageScreen(screen::StoredBox::kDuplicateColumn, true);
      continue;
    }
    switch (exit_code) {
      case screen::kExitEnter:
      case screen::kExitDown:
        cursor_index = 1;
        field = (field + 1) % exchange::kImportFieldTotal;
        break;
      case screen::kExitUp:
        cursor_index = 1;
        field = (field + exchange::kImportFieldTotal - 1) % exchange::kImportFieldTotal;
        break;
      case screen::kExitF1:
        display.screen.ShowMessageScreen(screen::StoredBox::kEditHelp, false);
        break;
      case screen::kExitF10:
        done = true;
        break;
      case screen::kExitEsc:
        state.Aborted = true;
        done = true;
        break;
      default:  // the same field again
        break;
    }
  }

  display.screen.ClearWorkArea();
  out.HideCursor();
  for (int row : {23, 24, 25}) display.screen.ClearLine(row);
  display.screen.RedrawBars();
  state.ImportFieldCount = exchange::CountImportFields(state.FieldPositions);
}

}  // namespace transfer
