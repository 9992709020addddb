#include "transfer/import_file_prompt.h"

#include <optional>
#include <string>

#include "kit/dir_list.h"
#include "pc/dos_files.h"
#include "records/trim_right.h"
#include "screen/field_editor_keys.h"

namespace transfer {
namespace {

constexpr uint16_t kPromptRow = 24, kStatusRow = 25;

std::string NameTemplate() {
  return "Enter input file name or Esc to abort: " + std::string(40, '>');
}

void WriteRow25(screen::Display& display, std::string_view text) {
  display.out.MoveCursor(1, kStatusRow);
  display.out.WriteText(text, display.palette().TextFg, display.palette().TextBg,
                        screen::kCursorUnmoved);
}

// Shows the name and edits it; the code of the key that ended the edit.
uint16_t EditName(screen::Display& display, std::string& name) {
  const auto& pal = display.palette();
  const std::string tmpl = NameTemplate();
  uint16_t exit_code = 0, cursor_index = 1;
  display.out.RestoreCursor();
  for (const char mode : {'W', 'E'}) {
    const screen::FieldEdit place{mode,        1, kPromptRow, kStatusRow, screen::FormColours(pal),
                                  cursor_index};
    const screen::FieldResult result = display.editor.EditText(place, name, tmpl);
    exit_code = result.exit_code;
    cursor_index = result.cursor_index;
  }
  display.out.HideCursor();
  return exit_code;
}

std::optional<std::string> ChooseFromDirectory(screen::Display& display) {
  kit::DirListLayout layout;
  layout.mask = "*.*";
  layout.left = 10;
  layout.top = 10;
  layout.bottom = 20;
  layout.columns = 5;
  layout.colours = display.palette().PickColours;
  return kit::DirList(display.out.kit, layout);
}

// Why a name cannot be imported, or empty when it is a plain file there.
// The type is looked at before opening: a FIFO would block the open and a
// device such as /dev/zero would never end.
std::string Refusal(pc::DosFiles& files, const std::string& typed) {
  const std::string name = records::TrimRight(typed);
  switch (files.KindOf(typed)) {
    case pc::FileKind::kMissing:
      return "Cannot find " + name;
    case pc::FileKind::kNoAccess:
      return "Cannot read " + name + ": permission denied";
    case pc::FileKind::kRegular:
      return {};
    default:
      return "Cannot read " + name + ": is not a regular file";
  }
}

}  // namespace

bool AskImportFile(screen::Display& display, exchange::ImportState& state, pc::TextReader& file) {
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
      continue;
    }
    const std::string shown = records::TrimRight(name);
    std::string refusal = Refusal(display.machine.files, name);
    if (refusal.empty()) {
      const uint16_t error = file.Open(name);
      opened = error == 0;
      if (error == pc::dos_error::kAccessDenied)
        refusal = "Cannot read " + shown + ": permission denied";
      else if (!opened)
        refusal = "Cannot find " + shown;
    }
    if (!opened) {
      display.Beep();
      display.screen.ClearLine(kStatusRow);
      WriteRow25(display, refusal + " hit any key");
      display.out.WaitKey();
      display.screen.ClearLine(kStatusRow);
    }
  }
  display.screen.ClearLine(kPromptRow);
  display.screen.ClearLine(kStatusRow);
  return opened;
}

}  // namespace transfer
