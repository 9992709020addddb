#pragma once

// Test helper: a file in memory behind the ResetFile interface.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "reset/reset_file.h"

namespace reset {

// The data file in memory, with one transfer that can be made to fail.
class MemoryFile : public ResetFile {
 public:
  explicit MemoryFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  int Length(int64_t& bytes) override {
    bytes = static_cast<int64_t>(bytes_.size());
    return 0;
  }
  int ReadAt(int64_t offset, std::span<uint8_t> buffer) override {
    if (fail_read_at == offset) return fail_code;
    const auto start = static_cast<size_t>(offset);
    if (start + buffer.size() > bytes_.size()) return 100;
    std::copy_n(bytes_.begin() + offset, buffer.size(), buffer.begin());
    return 0;
  }
  int WriteAt(int64_t offset, std::span<const uint8_t> buffer) override {
    ++writes;
    if (fail_write_at == offset) return fail_code;
    std::copy(buffer.begin(), buffer.end(), bytes_.begin() + offset);
    return 0;
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }

  std::optional<int64_t> fail_read_at;
  std::optional<int64_t> fail_write_at;
  int fail_code = 0;
  int writes = 0;

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace reset
