// The packed form of a screen image (form "C"): the characters and the
// attributes of the cells as two run-length streams, so that a box of blanks
// and frame lines takes a third of its plain size.
//
// Packed data, following the 14-byte header (see screen_image.h):
// | offset from data start  | size     | meaning                                          |
// |-------------------------|----------|--------------------------------------------------|
// | 0                       | 2        | offset of the attribute stream from data start    |
// | 2                       | variable | character stream                                 |
// | attribute-stream offset | variable | attribute stream, up to `PackedSize`              |
//
// Character stream: a byte c of 00h, 20h, C4h or CDh (the zero character, the
// blank, the single and the double horizontal line) is followed by a count n
// and stands for n cells of c; any other byte is one cell. Attribute stream:
// pairs (a, n), n cells of attribute a. Cell k takes the k-th character and
// the k-th attribute. Decoding stops once every cell exists, so a last run
// may count past the end and bytes behind the last needed pair are ignored.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "screen/screen_image.h"

namespace screen {

constexpr uint8_t kMaxRun = 255;

// The characters that are stored as runs.
constexpr bool IsRunCharacter(uint8_t c) {
  return c == 0x00 || c == 0x20 || c == 0xC4 || c == 0xCD;
}

// Unpacks packed data (the `PackedSize` bytes after the header) into plain
// cells, filling all of `cells` (`CellBytes` bytes). False when the data ends,
// or its streams overlap, before every cell exists.
bool UnpackCells(std::span<const uint8_t> data, std::span<uint8_t> cells);

// Packs plain cells (character, attribute, ...) into packed data.
std::vector<uint8_t> PackCells(std::span<const uint8_t> cells);

// A whole form "C" record: header for the rectangle (columns and rows 1-based,
// inclusive) and the packed data of its plain cells, row by row.
std::vector<uint8_t> PackImage(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                               std::span<const uint8_t> cells);

}  // namespace screen
