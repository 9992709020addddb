// A whole headless PC with the screen layer and a field editor on it, for the
// editor's tests: keys from a key script, the screen read back as text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "frontends/headless_rig.h"
#include "screen/field_editor.h"
#include "screen/field_editor_template.h"
#include "screen/output.h"

namespace screen {

// The editor's call in the order of its parts (mode, place, colours, codes),
// as the tables of these tests list them.
template <typename Value>
void EditAt(FieldEditor& editor, char mode, char type, uint16_t column, uint16_t row,
            uint16_t status_row, uint16_t prompt_fg, uint16_t prompt_bg, uint16_t field_fg,
            uint16_t field_bg, uint16_t& exit_code, uint16_t& cursor, Value& value,
            std::string_view field_template) {
  const FieldEdit edit{mode,  column, row, status_row, {prompt_fg, prompt_bg, field_fg, field_bg},
                       cursor};
  FieldResult result;
  if constexpr (std::is_same_v<Value, int16_t>) {
    result = editor.EditNumber(edit, value, field_template);
  } else if constexpr (std::is_same_v<Value, std::string>) {
    result = type == kTextField ? editor.EditText(edit, value, field_template)
                                : editor.EditField(edit, type, value, field_template);
  } else {
    result = editor.EditText(edit, value, field_template);
  }
  exit_code = result.exit_code;
  cursor = result.cursor_index;
}

struct EditorRig : frontends::HeadlessRig {
  explicit EditorRig(const std::string& keys = "") : HeadlessRig(keys) { out.ScreenSetup(); }

  // `count` characters of a row from a 1-based column.
  std::string Cells(int column, int row, std::size_t count) const {
    return screen.RowText(row).substr(column - 1, count);
  }
  uint8_t Attr(int column, int row) const { return screen.CellAt(column, row).attr; }

  Output out{machine};
  FieldEditor editor{out};
};

// A front end that calls `on_key` each time a key leaves it, and a clock that
// calls `on_sleep` before each pause: a test can look at the screen (or
// scribble on it) between two keys, or see what stands there during a pause.
class WatchedFrontEnd final : public pc::FrontEnd {
 public:
  explicit WatchedFrontEnd(frontends::HeadlessFrontEnd& inner) : inner_(inner) {}
  std::function<void()> on_key;

  void Attach(const pc::Memory& memory) override { inner_.Attach(memory); }
  bool Monochrome() const override { return inner_.Monochrome(); }
  void Present() override {}
  uint16_t WaitKey() override {
    const uint16_t key = inner_.WaitKey();
    if (on_key) on_key();
    return key;
  }
  std::optional<uint16_t> PollKey() override {
    const auto key = inner_.PollKey();
    if (key && on_key) on_key();
    return key;
  }
  void Bell() override {}
  void Suspend() override {}
  void Resume() override {}
  void Shutdown() override {}

 private:
  frontends::HeadlessFrontEnd& inner_;
};

class WatchedClock final : public pc::Clock {
 public:
  std::function<void(uint32_t)> on_sleep;
  uint64_t NowMs() override { return inner_.NowMs(); }
  void SleepMs(uint32_t ms) override {
    if (on_sleep) on_sleep(ms);
    inner_.SleepMs(ms);
  }
  pc::DateTime LocalTime() override { return inner_.LocalTime(); }

 private:
  pc::VirtualClock inner_;
};

struct WatchedRig {
  explicit WatchedRig(const std::string& keys)
      : screen(frontends::HeadlessRig::Keys(keys)),
        watched(screen),
        machine(watched, clock, files) {
    out.ScreenSetup();
  }

  frontends::HeadlessFrontEnd screen;
  WatchedFrontEnd watched;
  WatchedClock clock;
  pc::MemoryDosFiles files;
  pc::Machine machine;
  Output out{machine};
  FieldEditor editor{out};
};

// The colours every test field uses: yellow on black prompts, black on grey input.
constexpr uint16_t kPromptFg = 14, kPromptBg = 0, kFieldFg = 0, kFieldBg = 7;
constexpr uint8_t kRestAttr = 0x0E, kEditAttr = 0x70;

}  // namespace screen
