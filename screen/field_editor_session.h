// One call of the field editor: the display of a field, or an edit with its
// key loop. Everything here lives for one call only; what outlives it is the
// screen, the BIOS insert toggle, the exit code, the cursor index and the value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/field_editor_cells.h"
#include "screen/field_editor_template.h"
#include "screen/output.h"

namespace screen {

struct FieldCall {
  char mode = 'W';         // upper case
  char type = kTextField;  // upper case
  uint16_t status_row = 0;
  uint8_t rest_attr = 0;
  uint8_t edit_attr = 0;
};

class FieldSession {
 public:
  FieldSession(Output& out, FieldCells& cells, const FieldCall& call, std::string_view tmpl);

  // Modes W and V.
  void Display(std::string_view value);
  // Modes R, L, C, E, F, M, T, U and X.
  void Edit(uint16_t& exit_code, uint16_t& cursor_index, std::string& value);

 private:
  struct Ending {
    uint16_t code;
    bool read_back;  // T and U end without reading the field back
  };
  enum class Shown { kNothing, kOn, kOff };

  int Cell(int k) const { return layout_.TemplateIndex(k); }
  int Count() const { return layout_.InputCount(); }
  int Width() const { return static_cast<int>(tmpl_.size()); }
  bool Edits(char m) const { return mode_ == m; }

  void PlaceByIndex(uint16_t cursor_index);
  void PlaceCursor();
  std::optional<Ending> Step(uint16_t key_word);
  std::optional<Ending> Type(uint8_t ch, uint16_t key_word);
  void DeleteAt(int k);
  void Backspace();
  void GoToEnd();
  void Blank(int from_k);
  std::string ReadBack();
  void ShowNumber(std::string_view value);
  void Finish(std::string& value, bool read_back);

  bool StatusWords() const { return call_.status_row != 0 && mode_ != 'M'; }
  bool InsertOn() const;
  void RefreshInsertWord();
  void RefreshLockWords();
  void ShowWord(Shown& shown, bool on, int column, std::string_view on_text,
                std::string_view off_text);

  Output& out_;
  FieldCells& cells_;
  const FieldCall call_;
  const std::string_view tmpl_;
  const FieldLayout layout_;
  char mode_;
  uint8_t saved_attr_ = 0;
  int k_ = 0;  // the cursor's input position, 0-based
  bool modified_ = false;
  bool first_key_done_ = false;
  Shown insert_shown_ = Shown::kNothing;
  Shown num_shown_ = Shown::kNothing;
  Shown caps_shown_ = Shown::kNothing;
};

}  // namespace screen
