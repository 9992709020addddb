#include "platform/memory.h"

#include "formats/le.h"

namespace platform {

uint16_t Memory::Word(FarPtr p) const {
  return static_cast<uint16_t>(Byte(p) | (Byte(p + 1) << 8));
}

void Memory::SetWord(FarPtr p, uint16_t v) {
  SetByte(p, static_cast<uint8_t>(v));
  SetByte(p + 1, static_cast<uint8_t>(v >> 8));
}

uint32_t Memory::DWord(FarPtr p) const {
  uint8_t b[4];
  Read(p, b);
  return formats::GetLE32(b);
}

void Memory::SetDWord(FarPtr p, uint32_t v) {
  uint8_t b[4];
  formats::PutLE32(b, v);
  Write(p, b);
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

}  // namespace platform
