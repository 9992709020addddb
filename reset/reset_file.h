#pragma once

// The data file as the reset sees it: its length and whole-record transfers at byte offsets.
// Every call returns 0 or the run-time error number that ends the program: 100 when fewer
// bytes than asked could be read, 101 when fewer could be written, otherwise a DOS error number.

#include <cstdint>
#include <span>

namespace reset {

class ResetFile {
 public:
  virtual ~ResetFile() = default;
  virtual int Length(int64_t& bytes) = 0;
  virtual int ReadAt(int64_t offset, std::span<uint8_t> buffer) = 0;
  virtual int WriteAt(int64_t offset, std::span<const uint8_t> buffer) = 0;
};

}  // namespace reset
