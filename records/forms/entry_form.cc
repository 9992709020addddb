#include "records/forms/entry_form.h"

#include <string>
#include <string_view>

#include "records/forms/form_fields.h"
#include "records/state_pick.h"
#include "records/state_table.h"
#include "records/trim_right.h"
#include "resident/look_up_zip.h"
#include "resident/print_address.h"
#include "screen/field_editor_keys.h"

namespace records {
namespace {

constexpr std::string_view kMoveHint =
    "  Up-Arrow for Previous Field, Down-Arrow or Return for Next Field,  ";
constexpr std::string_view kCommandHint =
    "  F1 for Help on Edit Commands, <Esc> Abort, F10 Save the Changes    ";
constexpr uint16_t kHintColumn = 6;
constexpr int kMoveHintRow = 23;
constexpr int kCommandHintRow = 24;
constexpr int kStatusRow = 25;
constexpr int kEditHelpScreen = 1;

constexpr uint16_t kExitF2 = 60;
constexpr uint16_t kExitF7 = 65;
constexpr uint16_t kExitF8 = 66;
constexpr uint16_t kExitF9 = 67;

class FormRun {
 public:
  FormRun(ProgramContext& ctx, FormState& form, AddressRecord& record, bool& abort,
          bool print_permission)
      : ctx_(ctx), form_(form), record_(record), abort_(abort), print_(print_permission) {}

  void Run() {
    ctx_.screen.DrawFrame();
    WriteHint(kMoveHintRow, kMoveHint);
    WriteHint(kCommandHintRow, kCommandHint);
    // The first pass only shows the fields; the second edits them, City in
    // the mode where typing at once replaces the offered city.
    Pass('W', 'W');
    ctx_.out.RestoreCursor();
    Pass('R', 'L');
    ctx_.out.RestoreCursor();
    ctx_.out.HideCursor();
    for (int row : {kMoveHintRow, kCommandHintRow, kStatusRow}) ctx_.screen.ClearLine(row);
    ctx_.screen.RedrawBars();
  }

 private:
  void WriteHint(int row, std::string_view text) {
    const screen::Palette& pal = ctx_.palette();
    ctx_.out.MoveCursor(kHintColumn, static_cast<uint16_t>(row));
    ctx_.out.WriteText(text, pal.BarFg, pal.BarBg, screen::kCursorUnmoved);
  }

  void Pass(char mode, char city_mode) {
    ctx_.out.RestoreCursor();
    int field = 1;
    form_.CursorIndex = 1;
    do {
      const char field_mode = field == kCityField ? city_mode : mode;
      EditFormField(ctx_, field_mode, field, record_, form_.ExitCode, form_.CursorIndex);
      // A code that is not in the table cannot leave the field: whatever key
      // ended the edit is dropped (the redisplay leaves exit code 0), and the
      // pick list decides the code.
      if (field == kStateField && field_mode != 'W' && !TrimRight(record_.State).empty() &&
          !IsKnownState(record_.State)) {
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
          ctx_.screen.ShowMessageScreen(kEditHelpScreen, 2, 3, false);
        }
        break;
      case kExitF2:
        LookUpZip();
        break;
      case kExitF7:
      case kExitF8:
      case kExitF9:
        if (print_) {
          resident::PrintAddress(ctx_, record_,
                                 static_cast<resident::AddressLayout>(
                                     form_.ExitCode - kExitF7 + resident::kPersonFirstLayout));
        }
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
    const std::string entry = PickState(ctx_.machine, ctx_.palette().PickColours, ctx_.StateChoice);
    record_.State = std::string_view(entry).substr(0, 2);
    EditFormField(ctx_, 'W', kStateField, record_, form_.ExitCode, form_.CursorIndex);
  }

  void LookUpZip() {
    if (!resident::ZipKeyPresent(ctx_.machine.memory)) return;
    if (!form_.zip_link) form_.zip_link.emplace(ctx_.machine);
    const screen::Palette& pal = ctx_.palette();
    const resident::ZipFormFields fields{ctx_.editor, pal.TextFg,     pal.TextBg,       pal.InputFg,
                                         pal.InputBg, form_.ExitCode, form_.CursorIndex};
    resident::LookUpZip(*form_.zip_link, record_, resident::FormRedisplay(fields));
  }

  ProgramContext& ctx_;
  FormState& form_;
  AddressRecord& record_;
  bool& abort_;
  const bool print_;
};

}  // namespace

void EditAddress(ProgramContext& ctx, FormState& form, AddressRecord& record, bool& abort,
                 bool print_permission) {
  FormRun(ctx, form, record, abort, print_permission).Run();
}

void EditAddress(ProgramContext& ctx, AddressRecord& record, bool& abort, bool print_permission) {
  FormState form;
  EditAddress(ctx, form, record, abort, print_permission);
}

void ShowAddress(ProgramContext& ctx, const AddressRecord& record) {
  // Display never changes a field; the editor just wants something to write to.
  AddressRecord shown = record;
  uint16_t exit_code = 0;
  uint16_t cursor_index = 1;
  for (int field = 1; field <= kFormFieldCount; ++field)
    EditFormField(ctx, 'W', field, shown, exit_code, cursor_index);
}

}  // namespace records
