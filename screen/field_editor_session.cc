#include "screen/field_editor_session.h"

#include <algorithm>

#include "pc/bios.h"
#include "screen/field_editor_keys.h"
#include "screen/field_editor_number.h"

namespace screen {
namespace {

constexpr uint8_t kNumLockFlag = 0x20;
constexpr uint8_t kCapsLockFlag = 0x40;
constexpr int kInsertColumn = 71;
constexpr int kNumLockColumn = 50;
constexpr int kCapsLockColumn = 60;

uint16_t CharAndScan(uint16_t key_word) {
  return static_cast<uint16_t>((key_word & 0xFF) << 8 | key_word >> 8);
}

}  // namespace

FieldSession::FieldSession(Output& out, FieldCells& cells, const FieldCall& call,
                           std::string_view tmpl)
    : out_(out),
      cells_(cells),
      call_(call),
      tmpl_(tmpl),
      layout_(call.type, tmpl),
      mode_(call.mode) {}

// ---- display -----------------------------------------------------------------

void FieldSession::Display(std::string_view value) {
  if (call_.rest_attr != 0) cells_.Paint(0, Width(), call_.rest_attr);
  if (IsNumberField(call_.type)) {
    ShowNumber(value);
    return;
  }
  std::size_t next = 0;
  for (int i = 0; i < Width(); ++i) {
    if (!IsInputPosition(call_.type, tmpl_[i])) {
      cells_.SetChar(i, static_cast<uint8_t>(tmpl_[i]));
    } else {
      cells_.SetChar(i, next < value.size() ? static_cast<uint8_t>(value[next]) : ' ');
      ++next;
    }
  }
}

// Right-aligned in the input positions; what does not fit is lost on the left.
void FieldSession::ShowNumber(std::string_view value) {
  for (int k = 0; k < Count(); ++k) cells_.SetChar(Cell(k), ' ');
  std::size_t left = value.size();
  for (int i = Width() - 1; i >= 0; --i) {
    if (!IsInputPosition(call_.type, tmpl_[i])) {
      cells_.SetChar(i, static_cast<uint8_t>(tmpl_[i]));
    } else {
      cells_.SetChar(i, left > 0 ? static_cast<uint8_t>(value[--left]) : ' ');
    }
  }
  if (!layout_.Empty()) cells_.PlaceCursor(Cell(0));
}

// ---- edit ----------------------------------------------------------------------

void FieldSession::Edit(uint16_t& exit_code, uint16_t& cursor_index, std::string& value) {
  if (!layout_.Empty() && call_.rest_attr == 0) saved_attr_ = cells_.Attr(Cell(0));
  if (call_.edit_attr != 0) {
    if (mode_ == 'M')
      cells_.Paint(0, Width(), call_.edit_attr);
    else if (!layout_.Empty())
      cells_.Paint(Cell(0), Width() - Cell(0), call_.edit_attr);
  }
  PlaceByIndex(cursor_index);

  if (mode_ == 'X') {
    modified_ = true;  // reads the screen back whatever it holds
    cursor_index = static_cast<uint16_t>(layout_.Empty() ? 0 : k_ + 1);
    Finish(value, true);
    exit_code = kExitDisplay;
    return;
  }

  for (;;) {
    if (StatusWords()) {
      RefreshInsertWord();
      RefreshLockWords();
    }
    // The lock words follow the keyboard while it is idle. The flag byte
    // changes only when a key arrives, so looking once before the blocking
    // read sees every change the waiting loop of the PC would have seen.
    if (!out_.KeyWaiting() && StatusWords()) RefreshLockWords();
    const uint16_t key_word = out_.ReadKey();
    if (const auto ending = Step(key_word)) {
      exit_code = ending->code;
      cursor_index = static_cast<uint16_t>(layout_.Empty() ? 0 : k_ + 1);
      Finish(value, ending->read_back);
      return;
    }
  }
}

void FieldSession::PlaceByIndex(uint16_t cursor_index) {
  k_ = 0;
  if (layout_.Empty()) {
    cells_.PlaceCursor(0);
    return;
  }
  if (cursor_index == 0) {
    for (int k = 0; k < Count(); ++k) {
      if (cells_.Char(Cell(k)) != ' ') {
        k_ = k;
        break;
      }
    }
  } else {
    k_ = std::min<int>(cursor_index, Count()) - 1;
  }
  PlaceCursor();
}

void FieldSession::PlaceCursor() { cells_.PlaceCursor(layout_.Empty() ? 0 : Cell(k_)); }

std::optional<FieldSession::Ending> FieldSession::Step(uint16_t key_word) {
  const ClassifiedKey key = ClassifyKey(key_word);
  const bool has_input = !layout_.Empty();
  const int last = Count() - 1;
  std::optional<Ending> ending;

  switch (key.kind) {
    case EditKey::kExit:
      if (mode_ != 'U') return Ending{key.exit_code, true};
      break;
    case EditKey::kLeft:
      if (mode_ == 'M') return Ending{kExitLeft, true};
      if (mode_ == 'L') mode_ = 'R';
      if (k_ > 0) {
        --k_;
      } else if (mode_ == 'F' && has_input) {
        return Ending{kExitLeft, true};
      }
      break;
    case EditKey::kRight:
      if (mode_ == 'M') return Ending{kExitRight, true};
      if (mode_ == 'L') mode_ = 'R';
      if (k_ < last) {
        ++k_;
      } else if (has_input && mode_ == 'E') {
        return Ending{kExitEnter, true};
      } else if (has_input && mode_ == 'F') {
        return Ending{kExitRight, true};
      }
      break;
    case EditKey::kHome:
      k_ = 0;
      break;
    case EditKey::kEnd:
      if (mode_ == 'L') mode_ = 'R';
      if (has_input) GoToEnd();
      break;
    case EditKey::kDel:
      modified_ = true;
      if (has_input) DeleteAt(k_);
      break;
    case EditKey::kBackspace:
      modified_ = true;
      if (has_input) Backspace();
      break;
    case EditKey::kIns:
      // The keyboard handler toggled the flag when it queued the key.
      if (StatusWords()) RefreshInsertWord();
      break;
    case EditKey::kCtrlEnd:
      modified_ = true;
      if (has_input) Blank(k_);
      break;
    case EditKey::kTyped:
      if (has_input) ending = Type(static_cast<uint8_t>(key_word), key_word);
      break;
  }
  PlaceCursor();
  if (mode_ == 'U') return Ending{CharAndScan(key_word), false};
  return ending;
}

std::optional<FieldSession::Ending> FieldSession::Type(uint8_t ch, uint16_t key_word) {
  if (mode_ == 'M') return std::nullopt;
  const auto typed = FilterTyped(call_.type, tmpl_[Cell(k_)], ch);
  if (!typed) return std::nullopt;
  modified_ = true;
  if ((mode_ == 'L' || mode_ == 'C') && !first_key_done_) {
    k_ = 0;
    Blank(0);
    first_key_done_ = true;
  }
  if (InsertOn()) {
    for (int k = layout_.RunEnd(k_); k > k_; --k) cells_.SetChar(Cell(k), cells_.Char(Cell(k - 1)));
  }
  cells_.SetChar(Cell(k_), static_cast<uint8_t>(*typed));
  if (k_ < Count() - 1) {
    ++k_;
  } else if (mode_ == 'E' || mode_ == 'F') {
    return Ending{kExitEnter, true};
  }
  if (mode_ == 'T') return Ending{CharAndScan(key_word), false};
  return std::nullopt;
}

void FieldSession::DeleteAt(int k) {
  const int end = layout_.RunEnd(k);
  for (int i = k; i < end; ++i) cells_.SetChar(Cell(i), cells_.Char(Cell(i + 1)));
  cells_.SetChar(Cell(end), ' ');
}

void FieldSession::Backspace() {
  if (k_ == 0) {
    DeleteAt(0);
  } else if (!layout_.StartsRun(k_)) {
    DeleteAt(--k_);
  } else if (cells_.Char(Cell(k_)) == ' ') {
    // On the first position of a later run: a blank here means the user is
    // backing into the previous group.
    DeleteAt(--k_);
  } else {
    DeleteAt(k_);
  }
}

void FieldSession::GoToEnd() {
  int k = Count() - 1;
  while (k >= 0 && cells_.Char(Cell(k)) == ' ') --k;
  k_ = k < 0 ? 0 : std::min(k + 1, Count() - 1);
}

void FieldSession::Blank(int from_k) {
  for (int k = from_k; k < Count(); ++k) cells_.SetChar(Cell(k), ' ');
}

std::string FieldSession::ReadBack() {
  std::string cells;
  for (int k = 0; k < Count(); ++k) cells += static_cast<char>(cells_.Char(Cell(k)));
  return IsNumberField(call_.type) ? NumberReadBack(cells) : cells;
}

void FieldSession::Finish(std::string& value, bool read_back) {
  if (read_back && modified_) value = ReadBack();
  const uint8_t attr = call_.rest_attr != 0 ? call_.rest_attr : saved_attr_;
  if (attr != 0) cells_.Paint(0, Width(), attr);
  if (IsNumberField(call_.type) && read_back) {
    ShowNumber(value);
    value = ReadBack();
  }
}

// ---- status words -------------------------------------------------------------

bool FieldSession::InsertOn() const {
  return out_.machine().memory.Byte(pc::bios::kKeyboardFlags) & pc::bios::kInsertFlag;
}

void FieldSession::ShowWord(Shown& shown, bool on, int column, std::string_view on_text,
                            std::string_view off_text) {
  const Shown now = on ? Shown::kOn : Shown::kOff;
  if (shown == now) return;
  cells_.WriteAbsolute(column, call_.status_row, on ? on_text : off_text);
  shown = now;
}

void FieldSession::RefreshInsertWord() {
  ShowWord(insert_shown_, InsertOn(), kInsertColumn, "Insert   ", "Overwrite");
}

void FieldSession::RefreshLockWords() {
  const uint8_t flags = out_.machine().memory.Byte(pc::bios::kKeyboardFlags);
  ShowWord(num_shown_, flags & kNumLockFlag, kNumLockColumn, "Num-Lock  ", "          ");
  ShowWord(caps_shown_, flags & kCapsLockFlag, kCapsLockColumn, "Caps-Lock ", "          ");
}

}  // namespace screen
