#include "forms/entry_form.h"

#include <string>
#include <string_view>

#include "forms/form_fields.h"
#include "forms/state_pick.h"
#include "records/state_table.h"
#include "records/trim_right.h"
#include "resident/look_up_zip.h"
#include "resident/print_address.h"
#include "screen/field_editor_keys.h"

namespace forms {

using records::AddressRecord;

namespace {

constexpr std::string_view kMoveHint =
    "  Up-Arrow for Previous Field, Down-Arrow or Return for Next Field,  ";
constexpr std::string_view kCommandHint =
    "  F1 for Help on Edit Commands, <Esc> Abort, F10 Save the Changes    ";
constexpr uint16_t kHintColumn = 6;
constexpr int kMoveHintRow = 23;
constexpr int kCommandHintRow = 24;
constexpr int kStatusRow = 25;

class FormRun {
 public:
  FormRun(screen::Display& display, resident::EnvelopePrinter& printer, FormState& form,
          AddressRecord& record, bool& abort, bool print_permission)
      : display_(display),
        printer_(printer),
        form_(form),
        record_(record),
        abort_(abort),
        print_(print_permission) {}

  void Run() {
    display_.screen.DrawFrame();
    WriteHint(kMoveHintRow, kMoveHint);
    WriteHint(kCommandHintRow, kCommandHint);
    // The first pass only shows the fields; the second edits them, City in
    // the mode where typing at once replaces the offered city.
    Pass('W', 'W');
    display_.out.RestoreCursor();
    Pass('R', 'L');
    display_.out.RestoreCursor();
    display_.out.HideCursor();
    for (int row : {kMoveHintRow, kCommandHintRow, kStatusRow}) display_.screen.ClearLine(row);
    display_.screen.RedrawBars();
  }

 private:
  void WriteHint(int row, std::string_view text) {
    const screen::Palette& pal = display_.palette();
    display_.out.MoveCursor(kHintColumn, static_cast<uint16_t>(row));
    display_.out.WriteText(text, pal.BarFg, pal.BarBg, screen::kCursorUnmoved);
  }

  void Pass(char mode, char city_mode) {
    display_.out.RestoreCursor();
    int field = 1;
    form_.CursorIndex = 1;
    do {
      const char field_mode = field == kCityField ? city_mode : mode;
      EditFormField(display_, field_mode, field, record_, form_.ExitCode, form_.CursorIndex);
      // A code that is not in the table cannot leave the field: whatever key
      // ended the edit is dropped (the redisplay leaves exit code 0), and the
      // pick list decides the code.
      if (field == kStateField && field_mode != 'W' && !records::TrimRight(record_.State).empty() &&
          !records::IsKnownState(record_.State)) {
        PickIntoState();
      }
      ActOn(field, mode);
    } while (form_.ExitCode != screen::kExitF10 && !(mode == 'W' && field > kFormFieldCount));
  }

  void ActOn(int& field, char mode) {
    switch (form_.ExitCode) {
      case screen::kExitF1:
        if (field == kStateField) {
          PickIntoState();
        } else {
          display_.screen.ShowMessageScreen(screen::StoredBox::kEditHelp, false);
        }
        break;
      case screen::kExitF2:
        LookUpZip();
        break;
      case screen::kExitF7:
      case screen::kExitF8:
      case screen::kExitF9:
        if (print_) printer_.PrintAddress(record_, *resident::LayoutForKey(form_.ExitCode));
        break;
      case screen::kExitEsc:
        abort_ = true;
        form_.ExitCode = screen::kExitF10;
        break;
      case screen::kExitUp:
        form_.CursorIndex = 1;
        field = field == 1 ? kFormFieldCount : field - 1;
        break;
      case screen::kExitDown:
      case screen::kExitEnter:
        form_.CursorIndex = 1;
        field = field == kFormFieldCount ? 1 : field + 1;
        break;
      case screen::kExitF10:
        break;
      default:
        // Display returns 0 and walks on; while editing, the same field is
        // edited again with the cursor where it was.
        if (mode == 'W' && field <= kFormFieldCount) ++field;
        break;
    }
  }

  void PickIntoState() {
    const std::string entry =
        forms::PickState(display_.out.kit, display_.palette().PickColours, form_.StateChoice);
    record_.State = std::string_view(entry).substr(0, 2);
    EditFormField(display_, 'W', kStateField, record_, form_.ExitCode, form_.CursorIndex);
  }

  void LookUpZip() {
    if (form_.zip_directory == nullptr) return;
    const resident::ZipFormFields fields{display_.editor, screen::FormColours(display_.palette()),
                                         form_.ExitCode, form_.CursorIndex};
    resident::LookUpZip(*form_.zip_directory, record_, resident::FormRedisplay(fields));
  }

  screen::Display& display_;
  resident::EnvelopePrinter& printer_;
  FormState& form_;
  AddressRecord& record_;
  bool& abort_;
  const bool print_;
};

}  // namespace

void EditAddress(screen::Display& display, resident::EnvelopePrinter& printer, FormState& form,
                 AddressRecord& record, bool& abort, bool print_permission) {
  FormRun(display, printer, form, record, abort, print_permission).Run();
}

void ShowAddress(screen::Display& display, const AddressRecord& record) {
  // Display never changes a field; the editor just wants something to write to.
  AddressRecord shown = record;
  uint16_t exit_code = 0;
  uint16_t cursor_index = 1;
  for (int field = 1; field <= kFormFieldCount; ++field)
    EditFormField(display, 'W', field, shown, exit_code, cursor_index);
}

}  // namespace forms
