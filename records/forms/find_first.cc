#include <array>
#include <string_view>

#include "engine/record_file.h"
#include "records/forms/record_operations.h"
#include "records/name_key.h"
#include "screen/field_editor_keys.h"

namespace records {
namespace {

constexpr std::array<std::string_view, 3> kFindHints = {
    "Enter the last name and first name if known.",
    "If no name in record, enter Company in place of name.",
    "F10 search, F1 key for help with edit commands.",
};
constexpr uint16_t kHintColumn = 8;
constexpr uint16_t kFirstHintRow = 10;

struct NameField {
  std::string_view field_template;
  uint16_t column;
};
constexpr std::array<NameField, 2> kNameFields{{
    {"Last Name: ||||||||||||||||||||", 8},
    {"First Name: ||||||||||||||||||||", 40},
}};
constexpr uint16_t kNameRow = 6;
constexpr uint16_t kStatusRow = 25;
constexpr int kEditHelpScreen = 1;

// The two name fields, shown once (mode "W") and then edited (mode "E": the
// last position typed moves on as Enter would) until F10. Esc does nothing.
class FindScreen {
 public:
  explicit FindScreen(ProgramContext& ctx) : ctx_(ctx) {}

  void Run() {
    Pass('W');
    ctx_.out.RestoreCursor();
    Pass('E');
  }

  std::string last_name, first_name;

 private:
  void Pass(char mode) {
    std::size_t field = 0;
    cursor_index_ = 1;
    do {
      Edit(mode, field);
      switch (exit_code_) {
        case screen::kExitF1:
          ctx_.screen.ShowMessageScreen(kEditHelpScreen, 2, 3, false);
          break;
        case screen::kExitUp:
        case screen::kExitDown:
        case screen::kExitEnter:
          cursor_index_ = 1;
          field = 1 - field;
          break;
        case screen::kExitF10:
          break;
        default:
          if (mode == 'W') ++field;
          break;
      }
    } while (exit_code_ != screen::kExitF10 && field < kNameFields.size());
  }

  void Edit(char mode, std::size_t field) {
    const screen::Palette& pal = ctx_.palette();
    const NameField& place = kNameFields[field];
    ctx_.editor.EditText(mode, place.column, kNameRow, kStatusRow, pal.TextFg, pal.TextBg,
                         pal.InputFg, pal.InputBg, exit_code_, cursor_index_,
                         field == 0 ? last_name : first_name, place.field_template);
  }

  ProgramContext& ctx_;
  uint16_t exit_code_ = 0;
  uint16_t cursor_index_ = 1;
};

}  // namespace

bool FindFirst(ProgramContext& ctx, int32_t& CurrentRecNo, std::string& CurrentKey) {
  if (engine::LiveRecordCount(ctx.AddressFile) <= 0) {
    ctx.Beep();
    return false;
  }
  ctx.screen.ClearWorkArea();
  const screen::Palette& pal = ctx.palette();
  for (std::size_t i = 0; i < kFindHints.size(); ++i) {
    ctx.out.MoveCursor(kHintColumn, static_cast<uint16_t>(kFirstHintRow + i));
    ctx.out.WriteText(kFindHints[i], pal.TextFg, pal.TextBg, screen::kCursorUnmoved);
  }

  FindScreen find(ctx);
  find.Run();
  ctx.screen.ClearWorkArea();
  ctx.machine.kit.GotoXY(1, kStatusRow);
  ctx.machine.kit.ClrEol();

  // No company rule here: a record without names is found by typing its
  // company as the last name.
  CurrentKey = MakeNameKey(find.last_name, find.first_name).str();
  ctx.engine.SearchKey(ctx.NameIndex, CurrentRecNo, CurrentKey);
  // Every key is smaller: from no position PrevKey gives the last entry.
  if (!ctx.engine.EngineOk) ctx.engine.PrevKey(ctx.NameIndex, CurrentRecNo, CurrentKey);
  return true;
}

}  // namespace records
