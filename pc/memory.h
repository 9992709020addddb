// The emulated PC's one megabyte of memory, addressed as segment:offset.
//
// Layout the rest of the program relies on:
//   0000:0000  interrupt vector table, 256 far pointers (offset first)
//   0040:0000  BIOS data area (see bios.h)
//   0050:0000  free memory handed out by Memory::Allocate (resident modules, buffers)
//   B000:0000  monochrome text screen
//   B800:0000  colour text screen
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/le.h"

namespace pc {

struct FarPtr {
  uint16_t segment = 0;
  uint16_t offset = 0;

  constexpr uint32_t Linear() const {
    return ((static_cast<uint32_t>(segment) << 4) + offset) & 0xFFFFF;
  }
  constexpr bool IsNil() const { return segment == 0 && offset == 0; }
  constexpr FarPtr operator+(uint16_t n) const {
    return {segment, static_cast<uint16_t>(offset + n)};
  }
  // Far pointers are stored offset first, then segment.
  constexpr uint32_t Packed() const { return (static_cast<uint32_t>(segment) << 16) | offset; }
  static constexpr FarPtr FromPacked(uint32_t v) {
    return {static_cast<uint16_t>(v >> 16), static_cast<uint16_t>(v)};
  }
  friend constexpr bool operator==(FarPtr a, FarPtr b) {
    return a.segment == b.segment && a.offset == b.offset;
  }
};

class Memory {
 public:
  static constexpr uint32_t kSize = 1u << 20;
  static constexpr uint16_t kFirstFreeSegment = 0x0050;
  static constexpr uint16_t kEndOfFreeSegment = 0xA000;

  Memory() : bytes_(kSize, 0) {}

  uint8_t Byte(FarPtr p) const { return bytes_[p.Linear()]; }
  void SetByte(FarPtr p, uint8_t v) { bytes_[p.Linear()] = v; }
  // Inline: the screen is written a word per character cell. A word's second
  // byte wraps within its segment, as the PC's did.
  uint16_t Word(FarPtr p) const {
    const uint8_t b[2] = {Byte(p), Byte(p + 1)};
    return formats::GetLE16(b);
  }
  void SetWord(FarPtr p, uint16_t v) {
    uint8_t b[2];
    formats::PutLE16(b, v);
    SetByte(p, b[0]);
    SetByte(p + 1, b[1]);
  }
  // Double words run on through the megabyte, as block copies do.
  uint32_t DWord(FarPtr p) const {
    const uint32_t a = p.Linear();
    uint8_t b[4];
    for (uint32_t i = 0; i < 4; ++i) b[i] = bytes_[(a + i) & (kSize - 1)];
    return formats::GetLE32(b);
  }
  void SetDWord(FarPtr p, uint32_t v) {
    const uint32_t a = p.Linear();
    uint8_t b[4];
    formats::PutLE32(b, v);
    for (uint32_t i = 0; i < 4; ++i) bytes_[(a + i) & (kSize - 1)] = b[i];
  }
  FarPtr Pointer(FarPtr p) const { return FarPtr::FromPacked(DWord(p)); }
  void SetPointer(FarPtr p, FarPtr v) { SetDWord(p, v.Packed()); }

  // Text-screen cells from p on: each character of `text` with attribute
  // `attr`, a word per cell, each placed as SetWord would place it.
  void SetCells(FarPtr p, std::string_view text, uint8_t attr);

  // Block copies wrap at the top of the megabyte like every access does.
  void Read(FarPtr p, std::span<uint8_t> out) const;
  void Write(FarPtr p, std::span<const uint8_t> in);
  void Fill(FarPtr p, std::size_t count, uint8_t v);

  // Paragraph-aligned blocks of free conventional memory, never given back:
  // resident modules and long-lived buffers live here. Returns offset 0 of a
  // fresh segment, or nil when memory is exhausted.
  FarPtr Allocate(uint32_t bytes);

 private:
  std::vector<uint8_t> bytes_;
  uint16_t next_free_segment_ = kFirstFreeSegment;
};

}  // namespace pc
