#include <array>
#include <string_view>

#include "forms/record_operations.h"
#include "records/name_key.h"
#include "screen/field_editor_keys.h"

namespace forms {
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

// The two name fields, shown once (mode "W") and then edited (mode "E": the
// last position typed moves on as Enter would) until F10. Esc does nothing.
class FindScreen {
 public:
  explicit FindScreen(screen::Display& display) : display_(display) {}

  void Run() {
    Pass('W');
    display_.out.RestoreCursor();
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
          display_.screen.ShowMessageScreen(screen::StoredBox::kEditHelp, false);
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
    const NameField& place = kNameFields[field];
    const screen::FieldEdit edit{
        mode,         place.column, kNameRow, kStatusRow, screen::FormColours(display_.palette()),
        cursor_index_};
    const screen::FieldResult result =
        display_.editor.EditText(edit, field == 0 ? last_name : first_name, place.field_template);
    exit_code_ = result.exit_code;
    cursor_index_ = result.cursor_index;
  }

  screen::Display& display_;
  uint16_t exit_code_ = 0;
  uint16_t cursor_index_ = 1;
};

}  // namespace

bool FindFirst(screen::Display& display, book::AddressBook& book, int32_t& CurrentRecNo,
               std::string& CurrentKey) {
  if (book.LiveCount() <= 0) {
    display.Beep();
    return false;
  }
  display.screen.ClearWorkArea();
  const screen::Palette& pal = display.palette();
  for (std::size_t i = 0; i < kFindHints.size(); ++i) {
    display.out.MoveCursor(kHintColumn, static_cast<uint16_t>(kFirstHintRow + i));
    display.out.WriteText(kFindHints[i], pal.TextFg, pal.TextBg, screen::kCursorUnmoved);
  }

  FindScreen find(display);
  find.Run();
  display.screen.ClearWorkArea();
  display.out.kit.GotoXY(1, kStatusRow);
  display.out.kit.ClrEol();

  // No company rule here: a record without names is found by typing its
  // company as the last name.
  CurrentKey = records::MakeNameKey(find.last_name, find.first_name).str();
  // Every key is smaller: from no position PrevKey gives the last entry.
  if (!book.Search(CurrentRecNo, CurrentKey)) book.Prev(CurrentRecNo, CurrentKey);
  return true;
}

}  // namespace forms
