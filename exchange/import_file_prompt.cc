#include "exchange/import_file_prompt.h"

#include <optional>
#include <string>

#include "platform/dir_list.h"
#include "records/trim_right.h"
#include "screen/field_editor_keys.h"

namespace exchange {
namespace {

constexpr uint16_t kPromptRow = 24, kStatusRow = 25;

std::string NameTemplate() {
  return "Enter input file name or Esc to abort: " + std::string(40, '>');
}

void WriteRow25(screen::Display& display, std::string_view text) {
  display.out.MoveCursor(1, kStatusRow);
  display.out.WriteText(text, display.palette().TextFg, display.palette().TextBg, screen::kCursorUnmoved);
}

// Shows the name and edits it; the code of the key that ended the edit.
uint16_t EditName(screen::Display& display, std::string& name) {
  const auto& pal = display.palette();
  const std::string tmpl = NameTemplate();
  uint16_t exit_code = 0, cursor_index = 1;
  display.out.RestoreCursor();
  for (const char mode : {'W', 'E'}) {
    const screen::FieldEdit place{mode, 1, kPromptRow, kStatusRow, screen::FormColours(pal),
                                  cursor_index};
    const screen::FieldResult result = display.editor.EditText(place, name, tmpl);
    exit_code = result.exit_code;
    cursor_index = result.cursor_index;
  }
  display.out.HideCursor();
  return exit_code;
}

std::optional<std::string> ChooseFromDirectory(screen::Display& display) {
  platform::DirListLayout layout;
  layout.mask = "*.*";
  layout.left = 10;
  layout.top = 10;
  layout.bottom = 20;
  layout.columns = 5;
  layout.colours = display.palette().PickColours;
  return platform::DirList(display.machine, layout);
}

}  // namespace

bool AskImportFile(screen::Display& display, ImportState& state, platform::TextReader& file) {
  bool opened = false, aborted = false;
  while (!opened && !aborted) {
    std::string name;
    WriteRow25(display, "Hit F1 for Directory Help");
    uint16_t key = EditName(display, name);
    while (key == screen::kExitF1) {
      // Leaving the list without a choice keeps the name as it was.
      if (std::optional<std::string> chosen = ChooseFromDirectory(display)) name = *chosen;
      key = EditName(display, name);
    }
    if (key == screen::kExitEsc) {
      aborted = state.Aborted = true;
    } else if (file.Open(name) == 0) {
      opened = true;
    } else {
      display.Beep();
      display.screen.ClearLine(kStatusRow);
      WriteRow25(display, "Cannot find " + records::TrimRight(name) + " hit any key");
      display.out.WaitKey();
      display.screen.ClearLine(kStatusRow);
    }
  }
  display.screen.ClearLine(kPromptRow);
  display.screen.ClearLine(kStatusRow);
  return opened;
}

}  // namespace exchange
