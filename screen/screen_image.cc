#include "screen/screen_image.h"

#include "formats/le.h"

namespace screen {

bool ImageHeader::SaneRectangle() const {
  if (left < 1 || top < 1 || right < left || bottom < top) return false;
  if (right > kImageScreenColumns || bottom > kImageScreenRows) return false;
  return CellBytes == 2 * Columns() * Rows();
}

std::optional<ImageHeader> ParseImageHeader(std::span<const uint8_t> bytes) {
  if (bytes.size() < kImageHeaderSize) return std::nullopt;
  ImageHeader h;
  h.reserved = formats::GetLE32(&bytes[0]);
  h.PackedSize = formats::GetLE16(&bytes[kPackedSizeOffset]);
  h.CellBytes = formats::GetLE16(&bytes[kCellBytesOffset]);
  h.ClassLetter = bytes[kClassLetterOffset];
  h.ImageForm = bytes[kImageFormOffset];
  h.left = bytes[kRectangleOffset];
  h.top = bytes[kRectangleOffset + 1];
  h.right = bytes[kRectangleOffset + 2];
  h.bottom = bytes[kRectangleOffset + 3];
  return h;
}

void WriteImageHeader(const ImageHeader& h, std::span<uint8_t, kImageHeaderSize> out) {
  formats::PutLE32(&out[0], h.reserved);
  formats::PutLE16(&out[kPackedSizeOffset], h.PackedSize);
  formats::PutLE16(&out[kCellBytesOffset], h.CellBytes);
  out[kClassLetterOffset] = h.ClassLetter;
  out[kImageFormOffset] = h.ImageForm;
  out[kRectangleOffset] = h.left;
  out[kRectangleOffset + 1] = h.top;
  out[kRectangleOffset + 2] = h.right;
  out[kRectangleOffset + 3] = h.bottom;
}

}  // namespace screen
