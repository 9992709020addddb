// Helpers for the screen-image tests: records in and out of the emulated
// memory, plain images built from cells, and a screen filled with a pattern
// whose every cell differs from its neighbours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/memory.h"
#include "screen/screen_image.h"

namespace screen::testing {

// A whole record (header and data) read from memory.
inline std::vector<uint8_t> ReadRecord(const pc::Memory& memory, pc::FarPtr p) {
  std::vector<uint8_t> bytes(kImageHeaderSize);
  memory.Read(p, bytes);
  bytes.resize(ParseImageHeader(bytes)->RecordSize());
  memory.Read(p, bytes);
  return bytes;
}

// Copies a record into freshly allocated memory.
inline pc::FarPtr PlaceRecord(pc::Memory& memory, const std::vector<uint8_t>& record) {
  const pc::FarPtr p = memory.Allocate(static_cast<uint32_t>(record.size()));
  memory.Write(p, record);
  return p;
}

// A form "S" record for the rectangle and its cells (character, attribute, ...).
inline std::vector<uint8_t> PlainImage(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                                       const std::vector<uint8_t>& cells,
                                       uint8_t form = kFormPlain) {
  ImageHeader h;
  h.ImageForm = form;
  h.left = left, h.top = top, h.right = right, h.bottom = bottom;
  h.CellBytes = static_cast<uint16_t>(cells.size());
  std::vector<uint8_t> record(kImageHeaderSize);
  WriteImageHeader(h, std::span<uint8_t, kImageHeaderSize>(record.data(), kImageHeaderSize));
  record.insert(record.end(), cells.begin(), cells.end());
  return record;
}

// The 80 x 25 colour screen's cells as stored in video memory.
inline std::vector<uint8_t> ScreenBytes(const pc::Memory& memory, uint16_t segment = 0xB800) {
  std::vector<uint8_t> bytes(2 * 80 * 25);
  memory.Read({segment, 0}, bytes);
  return bytes;
}

// Fills the screen with letters in many colours, no two neighbours alike.
inline void FillScreen(pc::Memory& memory, uint16_t segment = 0xB800) {
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      const uint8_t ch = static_cast<uint8_t>('a' + (col + 3 * row) % 26);
      const uint8_t attr = static_cast<uint8_t>(1 + (col + row) % 0x7E);
      memory.SetWord({segment, static_cast<uint16_t>(2 * (80 * row + col))},
                     static_cast<uint16_t>(attr << 8 | ch));
    }
}

}  // namespace screen::testing
