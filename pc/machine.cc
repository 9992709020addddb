#include "pc/machine.h"

#include "pc/bios.h"
#include "pc/pc_keys.h"

namespace pc {
namespace {
// Where the BIOS's own routines sit (the usual entry points of the PC BIOS).
constexpr FarPtr kVideoBiosEntry{0xF000, 0xF065};
constexpr FarPtr kKeyboardBiosEntry{0xF000, 0xE82E};
constexpr FarPtr kEquipmentBiosEntry{0xF000, 0xF84D};
}  // namespace

Machine::Machine(FrontEnd& fe, Clock& clk, DosFiles& f, MachineOptions opts)
    : front_end(fe), clock(clk), presenting_files_(f, fe), options(std::move(opts)) {
  SetUpBiosData();
  InstallKeyboardBios();
  InstallVideoBios();
  interrupts.Install(kEquipmentBiosEntry,
                     [this](Registers& r) { r.ax = memory.Word(bios::kEquipment); });
  interrupts.SetVector(0x11, kEquipmentBiosEntry);
  front_end.Attach(memory);
}

void Machine::SetUpBiosData() {
  const bool mono = front_end.Monochrome();
  memory.SetWord(bios::kEquipment, mono ? 0x0031 : 0x0021);
  memory.SetByte(bios::kVideoMode, mono ? 7 : 3);
  memory.SetWord(bios::kColumns, 80);
  memory.SetWord(bios::kPageOffset, 0);
  memory.SetByte(bios::kActivePage, 0);
  memory.SetByte(bios::kRowsMinusOne, 24);
  // An active EGA/VGA: the display survey then needs no port probing.
  memory.SetByte(bios::kEgaInfo, mono ? 0x62 : 0x60);
  memory.SetByte(bios::kCursorShape, mono ? bios::kMonoCursorEnd : bios::kColourCursorEnd);
  memory.SetByte(bios::kCursorShape + 1, mono ? bios::kMonoCursorStart : bios::kColourCursorStart);
  memory.SetWord(bios::kKeyBufferHead, bios::kKeyBufferStart);
  memory.SetWord(bios::kKeyBufferTail, bios::kKeyBufferStart);
  // A blank screen in the usual grey on black.
  const FarPtr video = VideoSegmentStart();
  for (uint16_t i = 0; i < 80 * 25; ++i)
    memory.SetWord(video + static_cast<uint16_t>(2 * i), 0x0720);
}

bool Machine::MonochromeAdapter() const { return (memory.Word(bios::kEquipment) & 0x30) == 0x30; }

FarPtr Machine::VideoSegmentStart() const {
  return {MonochromeAdapter() ? bios::kMonoVideoSegment : bios::kColourVideoSegment,
          memory.Word(bios::kPageOffset)};
}

// ---- keyboard -------------------------------------------------------------

bool Machine::KeyBufferEmpty() const {
  return memory.Word(bios::kKeyBufferHead) == memory.Word(bios::kKeyBufferTail);
}

static uint16_t NextSlot(uint16_t offset) {
  offset = static_cast<uint16_t>(offset + 2);
  return offset >= bios::kKeyBufferEnd ? bios::kKeyBufferStart : offset;
}

bool Machine::QueueKey(uint16_t key_word) {
  const uint16_t tail = memory.Word(bios::kKeyBufferTail);
  const uint16_t next = NextSlot(tail);
  if (next == memory.Word(bios::kKeyBufferHead)) return false;
  memory.SetWord({bios::kSegment, tail}, key_word);
  memory.SetWord(bios::kKeyBufferTail, next);
  if (key_word == kInsKey)
    memory.SetByte(bios::kKeyboardFlags, memory.Byte(bios::kKeyboardFlags) ^ bios::kInsertFlag);
  return true;
}

void Machine::AwaitKey() {
  while (KeyBufferEmpty()) QueueKey(front_end.WaitKey());
}

uint16_t Machine::PeekKey() const {
  return memory.Word({bios::kSegment, memory.Word(bios::kKeyBufferHead)});
}

uint16_t Machine::DequeueKey() {
  const uint16_t head = memory.Word(bios::kKeyBufferHead);
  const uint16_t key = memory.Word({bios::kSegment, head});
  memory.SetWord(bios::kKeyBufferHead, NextSlot(head));
  return key;
}

void Machine::InstallKeyboardBios() {
  interrupts.Install(kKeyboardBiosEntry, [this](Registers& r) {
    switch (r.ah()) {
      case 0x00:
      case 0x10:
        while (KeyBufferEmpty()) QueueKey(front_end.WaitKey());
        r.ax = DequeueKey();
        break;
      case 0x01:
      case 0x11:
        // Programs at long work test for a key now and then: a moment to
        // show the screen.
        front_end.PresentIfDue();
        if (KeyBufferEmpty()) {
          if (auto key = front_end.PollKey()) QueueKey(*key);
        }
        r.set_zero(KeyBufferEmpty());
        if (!KeyBufferEmpty()) r.ax = PeekKey();
        break;
      case 0x02:
      case 0x12:
        r.set_al(memory.Byte(bios::kKeyboardFlags));
        break;
      default:
        break;  // unknown functions come back untouched
    }
  });
  interrupts.SetVector(0x16, kKeyboardBiosEntry);
}

// ---- video ----------------------------------------------------------------

void Machine::ScrollWindow(bool up, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left,
                           uint8_t bottom, uint8_t right) {
  const uint8_t cols = static_cast<uint8_t>(memory.Word(bios::kColumns));
  if (right >= cols) right = static_cast<uint8_t>(cols - 1);
  if (bottom > 24) bottom = 24;
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = static_cast<uint8_t>(height);
  const FarPtr base = VideoSegmentStart();
  auto cell = [&](int col, int row) {
    return base + static_cast<uint16_t>(2 * (row * cols + col));
  };
  for (int i = 0; i < height; ++i) {
    const int row = up ? top + i : bottom - i;
    const int from = up ? row + lines : row - lines;
    const bool blank = up ? from > bottom : from < top;
    for (int col = left; col <= right; ++col)
      memory.SetWord(cell(col, row),
                     blank ? bios::CellWord(' ', attr) : memory.Word(cell(col, from)));
  }
}

void Machine::InstallVideoBios() {
  interrupts.Install(kVideoBiosEntry, [this](Registers& r) {
    const FarPtr cursor = bios::kCursorPositions + static_cast<uint16_t>(2 * (r.bh() & 7));
    switch (r.ah()) {
      case 0x01:  // cursor shape
        memory.SetByte(bios::kCursorShape, r.cl());
        memory.SetByte(bios::kCursorShape + 1, r.ch());
        break;
      case 0x02:  // cursor position of page BH
        memory.SetByte(cursor, r.dl());
        memory.SetByte(cursor + 1, r.dh());
        break;
      case 0x03:  // read cursor position and shape
        r.set_dl(memory.Byte(cursor));
        r.set_dh(memory.Byte(cursor + 1));
        r.set_cl(memory.Byte(bios::kCursorShape));
        r.set_ch(memory.Byte(bios::kCursorShape + 1));
        break;
      case 0x06:
      case 0x07:
        ScrollWindow(r.ah() == 0x06, r.al(), r.bh(), r.ch(), r.cl(), r.dh(), r.dl());
        break;
      case 0x0E:
        Teletype(r.al());
        break;
      case 0x0F:  // video mode
        r.set_al(memory.Byte(bios::kVideoMode));
        r.set_ah(static_cast<uint8_t>(memory.Word(bios::kColumns)));
        r.set_bh(memory.Byte(bios::kActivePage));
        break;
      case 0x12:  // EGA information
        if (r.bl() == 0x10) {
          r.set_bh(MonochromeAdapter() ? 1 : 0);
          r.set_bl(3);
        }
        break;
      case 0x1A:  // display combination: a VGA
        if (r.al() == 0x00) {
          r.set_al(0x1A);
          r.set_bl(MonochromeAdapter() ? 0x07 : 0x08);
          r.set_bh(0);
        }
        break;
      default:
        break;
    }
  });
  interrupts.SetVector(0x10, kVideoBiosEntry);
}

// Console output as the BIOS did it: on the active page at its cursor, the
// cell keeping its attribute; bell, backspace, line feed and carriage return
// act; past the right edge the next row; below the bottom row the whole screen
// moves up one line, the new line blank in the attribute under the cursor.
void Machine::Teletype(uint8_t ch) {
  const int cols = memory.Word(bios::kColumns);
  const int bottom = memory.Byte(bios::kRowsMinusOne);
  const FarPtr cursor =
      bios::kCursorPositions + static_cast<uint16_t>(2 * (memory.Byte(bios::kActivePage) & 7));
  int col = memory.Byte(cursor), row = memory.Byte(cursor + 1);
  const FarPtr base = VideoSegmentStart();
  auto cell = [&] { return base + static_cast<uint16_t>(2 * (row * cols + col)); };
  auto line_feed = [&] {
    if (row < bottom) {
      ++row;
      return;
    }
    ScrollWindow(true, 1, memory.Byte(cell() + 1), 0, 0, static_cast<uint8_t>(bottom),
                 static_cast<uint8_t>(cols - 1));
  };
  switch (ch) {
    case 0x07:
      front_end.Bell();
      return;
    case 0x08:
      if (col > 0) --col;
      break;
    case 0x0A:
      line_feed();
      break;
    case 0x0D:
      col = 0;
      break;
    default:
      memory.SetByte(cell(), ch);
      if (++col >= cols) {
        col = 0;
        line_feed();
      }
      break;
  }
  memory.SetByte(cursor, static_cast<uint8_t>(col));
  memory.SetByte(cursor + 1, static_cast<uint8_t>(row));
}

// ---- ports ----------------------------------------------------------------

uint8_t Machine::In(uint16_t port) {
  switch (port) {
    case 0x3DA:
      retrace_toggle_ ^= 0x09;
      return retrace_toggle_;
    case 0x3D5:
      return crtc_regs_[crtc_index_ & 31];
    case 0x61:
      return speaker_gate_;
    default:
      return 0xFF;
  }
}

void Machine::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3D4:
      crtc_index_ = value;
      break;
    case 0x3D5:
      crtc_regs_[crtc_index_ & 31] = value;
      break;
    case 0x61: {
      const bool was_on = (speaker_gate_ & 3) == 3;
      speaker_gate_ = value;
      if (!was_on && (value & 3) == 3) front_end.Bell();
      break;
    }
    default:
      break;
  }
}

}  // namespace pc
