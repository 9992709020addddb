// A screen image: a rectangle of text-screen cells behind a 14-byte header,
// either plain (every cell as in video memory) or run-length packed. The
// stored boxes and the saved screen areas of the image stack are both records
// of this one type.
//
// Header (integers little-endian):
// | offset | size | field         | meaning                                                  |
// |--------|------|---------------|----------------------------------------------------------|
// | 0      | 4    | reserved      | 0 in every stored screen; copied along unchanged          |
// | 4      | 2    | `PackedSize`  | form "C": bytes of packed data after the header           |
// | 6      | 2    | `CellBytes`   | 2 x columns x rows: size of the unpacked cell data        |
// | 8      | 1    | `ClassLetter` | "W" in every stored screen; copied along unchanged        |
// | 9      | 1    | `ImageForm`   | "C" packed, "S" plain; "N" is plain too                   |
// | 10     | 1    | left          | screen column of the left edge, 1-based                   |
// | 11     | 1    | top           | screen row of the top edge, 1-based                       |
// | 12     | 1    | right         | screen column of the right edge                           |
// | 13     | 1    | bottom        | screen row of the bottom edge                             |
// | 14     | ...  | data          | plain cells (character byte, attribute byte) row by row,  |
// |        |      |               | or packed data (see packed_image.h)                       |
//
// The record's size is 14 + `PackedSize` for form "C", 14 + `CellBytes` otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace screen {

constexpr uint16_t kImageHeaderSize = 14;
constexpr uint16_t kPackedSizeOffset = 4;
constexpr uint16_t kCellBytesOffset = 6;
constexpr uint16_t kClassLetterOffset = 8;
constexpr uint16_t kImageFormOffset = 9;
constexpr uint16_t kRectangleOffset = 10;

constexpr uint8_t kFormPacked = 'C';
constexpr uint8_t kFormPlain = 'S';
constexpr uint8_t kFormPlainToo = 'N';
constexpr uint8_t kWindowClass = 'W';

// Images are laid on an 80-column screen of at most 50 rows.
constexpr int kImageScreenColumns = 80;
constexpr int kImageScreenRows = 50;

struct ImageHeader {
  uint32_t reserved = 0;
  uint16_t PackedSize = 0;
  uint16_t CellBytes = 0;
  uint8_t ClassLetter = kWindowClass;
  uint8_t ImageForm = kFormPlain;
  uint8_t left = 1, top = 1, right = 1, bottom = 1;

  int Columns() const { return right - left + 1; }
  int Rows() const { return bottom - top + 1; }
  int Cells() const { return CellBytes / 2; }
  bool Packed() const { return ImageForm == kFormPacked; }
  // One of the three forms drawing knows.
  bool KnownForm() const {
    return ImageForm == kFormPacked || ImageForm == kFormPlain || ImageForm == kFormPlainToo;
  }
  // The rectangle lies on the screen and `CellBytes` is its size.
  bool SaneRectangle() const;
  // 14 + the size of the data.
  uint32_t RecordSize() const {
    return kImageHeaderSize + static_cast<uint32_t>(Packed() ? PackedSize : CellBytes);
  }
};

// Reads a header from its 14 bytes; nothing when fewer are given.
std::optional<ImageHeader> ParseImageHeader(std::span<const uint8_t> bytes);
// Writes a header into its 14 bytes.
void WriteImageHeader(const ImageHeader& header, std::span<uint8_t, kImageHeaderSize> out);

}  // namespace screen
