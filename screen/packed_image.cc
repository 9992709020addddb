#include "screen/packed_image.h"

#include <cassert>

#include "formats/le.h"

namespace screen {

bool UnpackCells(std::span<const uint8_t> data, std::span<uint8_t> cells) {
  const std::size_t count = cells.size() / 2;
  if (count == 0) return true;
  if (data.size() < 2) return false;
  const std::size_t attr_start = formats::GetLE16(data.data());
  if (attr_start < 2 || attr_start > data.size()) return false;

  // The character stream lies between the offset word and the attribute stream.
  std::size_t pos = 2, k = 0;
  while (k < count) {
    if (pos >= attr_start) return false;
    const uint8_t c = data[pos++];
    std::size_t n = 1;
    if (IsRunCharacter(c)) {
      if (pos >= attr_start) return false;
      n = data[pos++];
    }
    for (; n > 0 && k < count; --n) cells[2 * k++] = c;
  }

  pos = attr_start, k = 0;
  while (k < count) {
    if (pos + 1 >= data.size()) return false;
    const uint8_t a = data[pos], n = data[pos + 1];
    pos += 2;
    for (std::size_t i = 0; i < n && k < count; ++i) cells[2 * k++ + 1] = a;
  }
  return true;
}

std::vector<uint8_t> PackCells(std::span<const uint8_t> cells) {
  const std::size_t count = cells.size() / 2;
  std::vector<uint8_t> out(2, 0);
  for (std::size_t k = 0; k < count;) {
    const uint8_t c = cells[2 * k];
    if (!IsRunCharacter(c)) {
      out.push_back(c);
      ++k;
      continue;
    }
    uint8_t n = 0;
    while (k < count && cells[2 * k] == c && n < kMaxRun) ++n, ++k;
    out.push_back(c);
    out.push_back(n);
  }
  formats::PutLE16(out.data(), static_cast<uint16_t>(out.size()));
  for (std::size_t k = 0; k < count;) {
    const uint8_t a = cells[2 * k + 1];
    uint8_t n = 0;
    while (k < count && cells[2 * k + 1] == a && n < kMaxRun) ++n, ++k;
    out.push_back(a);
    out.push_back(n);
  }
  return out;
}

std::vector<uint8_t> PackImage(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                               std::span<const uint8_t> cells) {
  ImageHeader h;
  h.ImageForm = kFormPacked;
  h.left = left, h.top = top, h.right = right, h.bottom = bottom;
  h.CellBytes = static_cast<uint16_t>(cells.size());
  assert(h.SaneRectangle());
  const std::vector<uint8_t> data = PackCells(cells);
  h.PackedSize = static_cast<uint16_t>(data.size());
  std::vector<uint8_t> record(kImageHeaderSize);
  WriteImageHeader(h, std::span<uint8_t, kImageHeaderSize>(record.data(), kImageHeaderSize));
  record.insert(record.end(), data.begin(), data.end());
  return record;
}

}  // namespace screen
