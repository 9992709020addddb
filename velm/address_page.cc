#include "velm/address_page.h"

#include "text/cp437.h"

namespace velm {
namespace {

struct PageCell {
  uint8_t ch;
  uint8_t attr;
};

PageCell CellAt(std::span<const uint8_t> page, int col, int row) {
  const std::size_t at = 2 * (static_cast<std::size_t>(row - 1) * 80 + (col - 1));
  return {page[at], page[at + 1]};
}

std::string RowLine(std::span<const uint8_t> page, int row) {
  std::string bytes;
  for (int col = kAddressColumn; col < kBoxRightColumn; ++col)
    bytes += static_cast<char>(CellAt(page, col, row).ch);
  // Past the box only a line that has covered the frame goes on, in its
  // own colours; whatever else stands there belongs to the screen below.
  const uint8_t line_attr = CellAt(page, kAddressColumn, row).attr;
  if (CellAt(page, kBoxRightColumn, row).ch != kFrameVertical) {
    for (int col = kBoxRightColumn; col < kAddressColumn + kLongestAddressLine; ++col) {
      const PageCell cell = CellAt(page, col, row);
      if (cell.attr != line_attr) break;
      bytes += static_cast<char>(cell.ch);
    }
  }
  for (char& c : bytes)
    if (c == '\0') c = ' ';  // an empty cell shows as a blank
  bytes.erase(bytes.find_last_not_of(' ') + 1);
  return bytes;
}

}  // namespace

std::optional<std::vector<std::string>> ReadAddressBlock(std::span<const uint8_t> page) {
  if (page.size() != kPageBytes) return std::nullopt;
  std::vector<std::string> lines;
  for (int row = kFirstAddressRow; row <= kLastAddressRow; ++row) {
    const std::string line = RowLine(page, row);
    if (line.empty()) break;
    lines.push_back(text::Cp437ToUtf8(line));
  }
  return lines;
}

}  // namespace velm
