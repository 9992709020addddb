// The BIOS data area at segment 0040h: the fields this PC keeps, as programs
// of the time read them.
//
// | offset | size | meaning                                                  |
// |--------|------|----------------------------------------------------------|
// | 0010h  | 2    | equipment word; bits 4-5 = 11b: 80x25 monochrome adapter  |
// | 0017h  | 1    | keyboard flags; bit 7 = insert mode on                    |
// | 001Ah  | 2    | keyboard buffer head (offset within segment 0040h)        |
// | 001Ch  | 2    | keyboard buffer tail                                      |
// | 001Eh  | 32   | keyboard buffer, 16 key words (15 usable)                 |
// | 0049h  | 1    | video mode: 3 colour text, 7 monochrome text              |
// | 004Ah  | 2    | screen columns (80)                                       |
// | 004Eh  | 2    | offset of the active page in video memory (0)             |
// | 0050h  | 16   | cursor position of pages 0-7: column byte, row byte       |
// | 0060h  | 2    | cursor shape: end scan line, then start scan line         |
// | 0062h  | 1    | active page number (0)                                    |
// | 0084h  | 1    | screen rows minus one (24)                                |
// | 0087h  | 1    | EGA information byte; bit 3 = EGA inactive                |
// | 00F0h  | 16   | intra-application communication area                      |
#pragma once

#include <cstdint>

#include "pc/memory.h"

namespace pc::bios {

// A cell of video memory as the word it is stored as: the character in the
// low byte, its attribute in the high one.
constexpr uint16_t CellWord(uint8_t ch, uint8_t attr) {
  return static_cast<uint16_t>(attr << 8 | ch);
}

constexpr uint16_t kSegment = 0x0040;
constexpr FarPtr kEquipment{kSegment, 0x10};
constexpr FarPtr kKeyboardFlags{kSegment, 0x17};
constexpr FarPtr kKeyBufferHead{kSegment, 0x1A};
constexpr FarPtr kKeyBufferTail{kSegment, 0x1C};
constexpr uint16_t kKeyBufferStart = 0x1E;
constexpr uint16_t kKeyBufferEnd = 0x3E;
constexpr FarPtr kVideoMode{kSegment, 0x49};
constexpr FarPtr kColumns{kSegment, 0x4A};
constexpr FarPtr kPageOffset{kSegment, 0x4E};
constexpr FarPtr kCursorPositions{kSegment, 0x50};
constexpr FarPtr kCursorShape{kSegment, 0x60};
constexpr FarPtr kActivePage{kSegment, 0x62};
constexpr FarPtr kRowsMinusOne{kSegment, 0x84};
constexpr FarPtr kEgaInfo{kSegment, 0x87};
constexpr FarPtr kIntraApplicationArea{kSegment, 0xF0};

constexpr uint8_t kInsertFlag = 0x80;

constexpr uint16_t kColourVideoSegment = 0xB800;
constexpr uint16_t kMonoVideoSegment = 0xB000;

// Cursor shape of a colour card at start (scan lines 6-7) and the usual
// monochrome one (11-12); start line 20h hides the cursor.
constexpr uint8_t kColourCursorStart = 6, kColourCursorEnd = 7;
constexpr uint8_t kMonoCursorStart = 11, kMonoCursorEnd = 12;
constexpr uint8_t kHiddenCursorBit = 0x20;

}  // namespace pc::bios
