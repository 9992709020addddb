#include "screen/stored_screens.h"

#include "screen/packed_image.h"

namespace screen {

std::vector<uint8_t> LabelledImage(const BoxDescription& box) {
  std::vector<uint8_t> bytes(kLabelSize, ' ');
  bytes[0] = kLabelMark[0];
  bytes[1] = kLabelMark[1];
  for (std::size_t i = 0; i < box.name.size() && i < kLabelNameSize; ++i)
    bytes[2 + i] = static_cast<uint8_t>(box.name[i]);
  const std::vector<uint8_t> record =
      PackImage(box.left, box.top, box.right, box.bottom, BoxCells(box));
  bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

StoredScreens::StoredScreens(pc::Memory& memory) {
  std::vector<uint8_t> block;
  std::array<uint16_t, kStoredBoxCount> offsets{};
  for (int i = 0; i < kStoredBoxCount; ++i) {
    offsets[i] = static_cast<uint16_t>(block.size() + kLabelSize);
    const std::vector<uint8_t> image = LabelledImage(StoredBoxTable()[i]);
    block.insert(block.end(), image.begin(), image.end());
  }
  const pc::FarPtr base = memory.Allocate(static_cast<uint32_t>(block.size()));
  if (base.IsNil()) return;
  memory.Write(base, block);
  for (int i = 0; i < kStoredBoxCount; ++i) records_[i] = base + offsets[i];
}

pc::FarPtr StoredScreens::PackedScreen(int n) const {
  if (n < 1 || n > kStoredBoxCount) return {};
  return records_[n - 1];
}

pc::FarPtr StoredScreens::Label(int n) const {
  const pc::FarPtr record = PackedScreen(n);
  if (record.IsNil()) return {};
  return {record.segment, static_cast<uint16_t>(record.offset - kLabelSize)};
}

}  // namespace screen
