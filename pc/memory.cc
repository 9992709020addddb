#include "pc/memory.h"

namespace pc {

void Memory::SetCells(FarPtr p, std::string_view text, uint8_t attr) {
  uint8_t* bytes = bytes_.data();
  const std::size_t span = 2 * text.size();
  if (p.offset + span <= 0x10000 && p.Linear() + span <= kSize) {
    // Neither the segment nor the megabyte wraps: one straight run.
    uint8_t* cell = bytes + p.Linear();
    for (char ch : text) {
      *cell++ = static_cast<uint8_t>(ch);
      *cell++ = attr;
    }
    return;
  }
  for (char ch : text) {
    bytes[p.Linear()] = static_cast<uint8_t>(ch);
    bytes[(p + 1).Linear()] = attr;
    p = p + 2;
  }
}

void Memory::Read(FarPtr p, std::span<uint8_t> out) const {
  uint32_t a = p.Linear();
  for (auto& b : out) {
    b = bytes_[a];
    a = (a + 1) & (kSize - 1);
  }
}

void Memory::Write(FarPtr p, std::span<const uint8_t> in) {
  uint32_t a = p.Linear();
  for (uint8_t b : in) {
    bytes_[a] = b;
    a = (a + 1) & (kSize - 1);
  }
}

void Memory::Fill(FarPtr p, std::size_t count, uint8_t v) {
  uint32_t a = p.Linear();
  for (std::size_t i = 0; i < count; ++i) {
    bytes_[a] = v;
    a = (a + 1) & (kSize - 1);
  }
}

FarPtr Memory::Allocate(uint32_t bytes) {
  const uint32_t paragraphs = (bytes + 15) / 16;
  if (paragraphs == 0 || paragraphs > static_cast<uint32_t>(kEndOfFreeSegment - next_free_segment_))
    return {};
  FarPtr p{next_free_segment_, 0};
  next_free_segment_ = static_cast<uint16_t>(next_free_segment_ + paragraphs);
  return p;
}

}  // namespace pc
