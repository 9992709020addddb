#include "frontends/headless.h"

#include "host/exit_signals.h"
#include "pc/bios.h"
#include "pc/halt.h"
#include "pc/memory.h"
#include "text/cp437.h"

namespace frontends {

uint16_t HeadlessFrontEnd::WaitKey() {
  pc::HaltOnExitSignal();
  if (keys_.empty()) throw pc::HaltRequest{kScriptExhaustedExit, "key script exhausted"};
  const uint16_t k = keys_.front();
  keys_.pop_front();
  return k;
}

std::optional<uint16_t> HeadlessFrontEnd::PollKey() {
  pc::HaltOnExitSignal();
  if (keys_.empty()) return std::nullopt;
  const uint16_t k = keys_.front();
  keys_.pop_front();
  return k;
}

Cell HeadlessFrontEnd::CellAt(int col, int row) const {
  const bool mono = (memory_->Word(pc::bios::kEquipment) & 0x30) == 0x30;
  const pc::FarPtr base{mono ? pc::bios::kMonoVideoSegment : pc::bios::kColourVideoSegment,
                        memory_->Word(pc::bios::kPageOffset)};
  const pc::FarPtr p = base + static_cast<uint16_t>(2 * ((row - 1) * 80 + (col - 1)));
  return {memory_->Byte(p), memory_->Byte(p + 1)};
}

std::string HeadlessFrontEnd::RowText(int row) const {
  std::string s;
  for (int col = 1; col <= 80; ++col) s += static_cast<char>(CellAt(col, row).ch);
  return s;
}

std::string HeadlessFrontEnd::Dump() const {
  std::string out;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const uint8_t ch = CellAt(col, row).ch;
      text::AppendUtf8(out, ch == 0 ? U' ' : text::Cp437ToUnicode(ch));
    }
    out += '\n';
  }
  return out;
}

int HeadlessFrontEnd::CursorCol() const { return memory_->Byte(pc::bios::kCursorPositions) + 1; }
int HeadlessFrontEnd::CursorRow() const {
  return memory_->Byte(pc::bios::kCursorPositions + 1) + 1;
}
bool HeadlessFrontEnd::CursorHidden() const {
  return memory_->Byte(pc::bios::kCursorShape + 1) & pc::bios::kHiddenCursorBit;
}

}  // namespace frontends
