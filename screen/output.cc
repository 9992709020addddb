#include "screen/output.h"

#include <algorithm>
#include <climits>

#include "pc/bios.h"
#include "pc/dos_files.h"
#include "pc/halt.h"
#include "pc/pc_keys.h"

namespace screen {

using pc::FarPtr;
using pc::Registers;
namespace bios = pc::bios;

namespace {
constexpr int kBreakExitCode = 255;
// The version this machine's DOS reports: 3 or later is what the program
// needs for its own path.
constexpr uint8_t kDosMajor = 6, kDosMinor = 22;
constexpr uint16_t kRetraceStatusPort = 0x3DA;
}  // namespace

void AwaitRetrace(pc::Machine& machine) {
  while (machine.In(kRetraceStatusPort) & 1) {
  }
  while (!(machine.In(kRetraceStatusPort) & 1)) {
  }
}

char Output::GetDisplayKind() const {
  const auto& mem = m_.memory;
  const bool mono_equipment = (mem.Word(bios::kEquipment) & 0x30) == 0x30;
  return (mono_equipment || mem.Byte(bios::kVideoMode) == 7) ? 'M' : 'C';
}

void Output::ScreenSetup() {
  auto& mem = m_.memory;
  DisplayKind = GetDisplayKind();
  Registers r;
  r.set_ah(0x03);
  r.set_bh(0);
  m_.Int(0x10, r);
  SavedCursorStart = r.ch();
  SavedCursorEnd = r.cl();
  const uint8_t saved_col = r.dl(), saved_row = r.dh();

  // The survey runs with the cursor hidden; position and shape come back after.
  HideCursor();
  DosMajor = kDosMajor;
  DosMinor = kDosMinor;
  ScreenColumns = mem.Word(bios::kColumns);
  const uint8_t rows = mem.Byte(bios::kRowsMinusOne);
  ScreenRows = rows + 1 > 12 ? static_cast<uint16_t>(rows + 1) : 25;
  if (ScreenRows > 50) ScreenRows = 25;

  enum class Adapter { kMono, kCga, kEgaVga } adapter;
  const uint8_t ega = mem.Byte(bios::kEgaInfo);
  if (ega == 0) {
    adapter = (mem.Word(bios::kEquipment) & 0x30) == 0x30 ? Adapter::kMono : Adapter::kCga;
  } else if (ega & 0x08) {
    // An inactive EGA: whichever other card answers on the CRT controller port.
    m_.Out(0x3D4, 0x0F);
    m_.Out(0x3D5, 100);
    adapter = m_.In(0x3D5) == 100 ? Adapter::kCga : Adapter::kMono;
  } else {
    adapter = Adapter::kEgaVga;
  }

  VideoBase = {DisplayKind == 'M' ? bios::kMonoVideoSegment : bios::kColourVideoSegment,
               mem.Word(bios::kPageOffset)};
  kit.snow_check = adapter == Adapter::kCga;
  SetCursorShape(SavedCursorStart, SavedCursorEnd);
  MoveCursorAbs(saved_col + 1, saved_row + 1);

  MessageFg = 15;
  MessageBg = 0;
  ShadowAttr = 0x08;
}

void Output::WriteText(std::string_view text, uint16_t fg, uint16_t bg, uint16_t mode) {
  auto& mem = m_.memory;
  const uint16_t attr = static_cast<uint16_t>(((bg * 16) + (fg & 15)) & 0xFF);
  const uint8_t page = mem.Byte(bios::kActivePage);
  const FarPtr cursor = bios::kCursorPositions + static_cast<uint16_t>(2 * page);
  int col = mem.Byte(cursor), row = mem.Byte(cursor + 1);
  const uint16_t segment = static_cast<uint16_t>(((mem.Word(bios::kEquipment) & 0x30) == 0x30
                                                      ? bios::kMonoVideoSegment
                                                      : bios::kColourVideoSegment) +
                                                 0x100 * page);
  const uint16_t width = mem.Word(bios::kColumns);

  auto next_row = [&] {
    col = kit.win_left;
    if (row >= kit.win_bottom) {
      kit.ScrollUp(1);
      row = kit.win_bottom;
    } else {
      ++row;
    }
  };

  // A run of cells to the window's right edge at a time; one cell while
  // each waits for the retrace.
  while (!text.empty()) {
    // A cursor beyond the right edge still takes one cell before the wrap.
    const int room = std::max(kit.win_right - col + 1, 1);
    const std::size_t run =
        kit.snow_check ? 1 : std::min(text.size(), static_cast<std::size_t>(room));
    if (kit.snow_check) AwaitRetrace(m_);
    mem.SetCells({segment, static_cast<uint16_t>(2 * (row * width + col))}, text.substr(0, run),
                 static_cast<uint8_t>(attr));
    text.remove_prefix(run);
    col += static_cast<int>(run);
    if (col > kit.win_right) next_row();
  }

  switch (mode) {
    case kCursorUnmoved:
      return;
    case kCursorAfterText:
      break;
    default:  // 2 and anything else: start of the next window row
      next_row();
      break;
  }
  Registers r;
  r.set_ah(0x02);
  r.set_bh(page);
  r.set_dh(static_cast<uint8_t>(row));
  r.set_dl(static_cast<uint8_t>(col));
  m_.Int(0x10, r);
}

void Output::MoveCursor(uint16_t column, uint16_t row) {
  if (column == 0) column = 1;
  if (row == 0) row = 1;
  const int col = column - 1 + kit.win_left, r = row - 1 + kit.win_top;
  if (col > kit.win_right || r > kit.win_bottom) return;
  MoveCursorAbs(static_cast<uint16_t>(col + 1), static_cast<uint16_t>(r + 1));
}

void Output::MoveCursorAbs(uint16_t column, uint16_t row) {
  Registers r;
  r.set_ah(0x02);
  r.set_bh(m_.memory.Byte(bios::kActivePage));
  r.set_dh(static_cast<uint8_t>(row - 1));
  r.set_dl(static_cast<uint8_t>(column - 1));
  m_.Int(0x10, r);
}

void Output::ClearScreen() {
  const uint8_t l = kit.win_left, t = kit.win_top, rt = kit.win_right, b = kit.win_bottom;
  Registers r;
  r.ax = 0x0600;
  r.set_bh(kit.text_attr);
  r.set_ch(0);
  r.set_cl(0);
  r.set_dh(static_cast<uint8_t>(ScreenRows - 1));
  r.set_dl(static_cast<uint8_t>(ScreenColumns - 1));
  m_.Int(0x10, r);
  kit.win_left = l, kit.win_top = t, kit.win_right = rt, kit.win_bottom = b;
}

void Output::ClearHome() {
  MoveCursorAbs(1, 1);
  ClearScreen();
}

void Output::SetCursorShape(uint8_t start, uint8_t end) {
  Registers r;
  r.set_ah(0x01);
  r.set_ch(start);
  r.set_cl(end);
  m_.Int(0x10, r);
}

bool Output::KeyWaitingTest() {
  Registers r;
  r.set_ah(0x01);
  m_.Int(0x16, r);
  if (r.zero()) return false;
  if (pc::ScanCode(r.ax) == 0) {
    if (kit.break_halts) pc::Halt(kBreakExitCode);
    m_.memory.SetWord(bios::kKeyBufferHead, m_.memory.Word(bios::kKeyBufferTail));
    return false;
  }
  return true;
}

bool Output::KeyWaiting() { return KeyWaitingTest(); }

uint16_t Output::ReadKey() {
  for (;;) {
    Registers r;
    r.set_ah(0x00);
    m_.Int(0x16, r);
    if (pc::ScanCode(r.ax) != 0) return r.ax;
    if (kit.break_halts) pc::Halt(kBreakExitCode);
  }
}

void Output::WaitKey() {
  // Wait through the key test, so Ctrl-Break follows its rules, then take the key.
  while (!KeyWaitingTest()) m_.AwaitKey();
  ReadKey();
}

KeyCode Output::ReadKeyCode() {
  for (;;) {
    Registers r;
    r.set_ah(0x00);
    m_.Int(0x16, r);
    if (r.ax == pc::kCtrlBreakKey && kit.break_halts) pc::Halt(kBreakExitCode);
    if (pc::ScanCode(r.ax) == 0) continue;
    return {pc::ScanCode(r.ax), static_cast<char>(pc::CharCode(r.ax))};
  }
}

std::string Output::ProgramDir() const { return m_.options.program_dir; }

bool Output::FileExists(std::string_view name) const {
  if (name.empty() || name.size() > PATH_MAX) return false;
  int handle = 0;
  if (m_.files.Open(name, pc::OpenMode::kRead, handle) != 0) return false;
  m_.files.Close(handle);
  return true;
}

void Output::SpeakerSweep() {
  // Timer channel 2 as a square wave, rising pitch; the terminal rings once.
  m_.Out(0x43, 0xB6);
  for (int divisor = 4096; divisor >= 6; --divisor) {
    m_.Out(0x42, static_cast<uint8_t>(divisor));
    m_.Out(0x42, static_cast<uint8_t>(divisor >> 8));
    m_.Out(0x61, static_cast<uint8_t>(m_.In(0x61) | 3));
  }
  m_.Out(0x61, static_cast<uint8_t>(m_.In(0x61) & ~3));
}

}  // namespace screen
