#include "platform/headless.h"

#include "platform/bios.h"
#include "platform/cp437.h"
#include "platform/exit_signals.h"
#include "platform/halt.h"
#include "platform/memory.h"

namespace platform {

uint16_t HeadlessFrontEnd::WaitKey() {
  HaltOnExitSignal();
  if (keys_.empty()) throw HaltRequest{kScriptExhaustedExit, "key script exhausted"};
  const uint16_t k = keys_.front();
  keys_.pop_front();
  return k;
}

std::optional<uint16_t> HeadlessFrontEnd::PollKey() {
  HaltOnExitSignal();
  if (keys_.empty()) return std::nullopt;
  const uint16_t k = keys_.front();
  keys_.pop_front();
  return k;
}

Cell HeadlessFrontEnd::CellAt(int col, int row) const {
  const bool mono = (memory_->Word(bios::kEquipment) & 0x30) == 0x30;
  const FarPtr base{mono ? bios::kMonoVideoSegment : bios::kColourVideoSegment,
                    memory_->Word(bios::kPageOffset)};
  const FarPtr p = base + static_cast<uint16_t>(2 * ((row - 1) * 80 + (col - 1)));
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
      AppendUtf8(out, ch == 0 ? U' ' : Cp437ToUnicode(ch));
    }
    out += '\n';
  }
  return out;
}

int HeadlessFrontEnd::CursorCol() const { return memory_->Byte(bios::kCursorPositions) + 1; }
int HeadlessFrontEnd::CursorRow() const { return memory_->Byte(bios::kCursorPositions + 1) + 1; }
bool HeadlessFrontEnd::CursorHidden() const {
  return memory_->Byte(bios::kCursorShape + 1) & bios::kHiddenCursorBit;
}

}  // namespace platform
