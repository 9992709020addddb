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

void WriteRow25(records::ProgramContext& ctx, std::string_view text) {
  ctx.out.MoveCursor(1, kStatusRow);
  ctx.out.WriteText(text, ctx.palette().TextFg, ctx.palette().TextBg, screen::kCursorUnmoved);
}

// Shows the name and edits it; the code of the key that ended the edit.
uint16_t EditName(records::ProgramContext& ctx, std::string& name) {
  const auto& pal = ctx.palette();
  const std::string tmpl = NameTemplate();
  uint16_t exit_code = 0, cursor_index = 1;
  ctx.out.RestoreCursor();
  for (const char mode : {'W', 'E'})
    ctx.editor.EditText(mode, 1, kPromptRow, kStatusRow, pal.TextFg, pal.TextBg, pal.InputFg,
                        pal.InputBg, exit_code, cursor_index, name, tmpl);
  ctx.out.HideCursor();
  return exit_code;
}

std::optional<std::string> ChooseFromDirectory(records::ProgramContext& ctx) {
  platform::DirListLayout layout;
  layout.mask = "*.*";
  layout.left = 10;
  layout.top = 10;
  layout.bottom = 20;
  layout.columns = 5;
  layout.colours = ctx.palette().PickColours;
  return platform::DirList(ctx.machine, layout);
}

}  // namespace

bool AskImportFile(records::ProgramContext& ctx, ImportState& state, platform::TextReader& file) {
  bool opened = false, aborted = false;
  while (!opened && !aborted) {
    std::string name;
    WriteRow25(ctx, "Hit F1 for Directory Help");
    uint16_t key = EditName(ctx, name);
    while (key == screen::kExitF1) {
      // Leaving the list without a choice keeps the name as it was.
      if (std::optional<std::string> chosen = ChooseFromDirectory(ctx)) name = *chosen;
      key = EditName(ctx, name);
    }
    if (key == screen::kExitEsc) {
      aborted = state.Aborted = true;
    } else if (file.Open(name) == 0) {
      opened = true;
    } else {
      ctx.Beep();
      ctx.screen.ClearLine(kStatusRow);
      WriteRow25(ctx, "Cannot find " + records::TrimRight(name) + " hit any key");
      ctx.out.WaitKey();
      ctx.screen.ClearLine(kStatusRow);
    }
  }
  ctx.screen.ClearLine(kPromptRow);
  ctx.screen.ClearLine(kStatusRow);
  return opened;
}

}  // namespace exchange
