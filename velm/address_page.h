// The address block as VELMDB leaves it on the text screen for the printer.
//
// The screen page file (VELM_SCREEN) is the active text page:
//
// | offset | size | meaning                                                    |
// |--------|------|------------------------------------------------------------|
// | 0      | 4000 | 80 x 25 cells, row by row from the top left; each cell is  |
// |        |      | the character (code page 437), then its attribute byte     |
//
// The block stands in the address box (columns 1-68, rows 15-24, a single
// line frame) from column 2 of row 16 down, one line per row, without blank
// rows between lines: the first empty row ends it, and row 20 is the last it
// can use. A line of up to 66 characters stays inside the frame; a longer one
// (up to 70) overwrites the right frame line at column 68 and runs on past
// the box, where only cells in the line's own colours belong to it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velm {

constexpr std::size_t kPageBytes = 4000;
constexpr int kFirstAddressRow = 16;
constexpr int kLastAddressRow = 20;
constexpr int kAddressColumn = 2;
constexpr int kBoxRightColumn = 68;  // the frame's right line
constexpr int kLongestLine = 70;
constexpr uint8_t kFrameVertical = 0xB3;

// The lines of the block in UTF-8, trailing blanks trimmed; none when the
// first address row is empty. Nothing when the page is not 4000 bytes.
std::optional<std::vector<std::string>> ReadAddressBlock(std::span<const uint8_t> page);

}  // namespace velm
