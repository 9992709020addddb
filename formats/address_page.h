// The hand-off of an envelope to velm: the screen page VELMDB leaves for it,
// and where the address block stands on it. VELMDB's exec facility writes the
// page, its address box puts the block there, and velm reads it back.
//
// The page is the active text page, in a file whose path is in the
// environment variable VELM_SCREEN while the child runs:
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
// the box.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formats {

inline constexpr const char* kScreenPageVariable = "VELM_SCREEN";
inline constexpr int kPageColumns = 80;
inline constexpr int kPageRows = 25;
inline constexpr std::size_t kPageBytes = kPageColumns * kPageRows * 2;

// Columns and rows counted from 1, as the screens count them.
inline constexpr int kAddressColumn = 2;
inline constexpr int kFirstAddressRow = 16;
inline constexpr int kLastAddressRow = 20;
inline constexpr int kBoxRightColumn = 68;  // the frame's right line
inline constexpr int kLongestAddressLine = 70;

}  // namespace formats
