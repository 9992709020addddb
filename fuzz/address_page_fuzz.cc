// velm's reader of the screen page VELMDB leaves for it, on any page.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "velm/address_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto as_given = velm::ReadAddressBlock(std::span<const uint8_t>(data, size));
  fuzz::Check(as_given.has_value() == (size == velm::kPageBytes), "a page of the wrong size read");
  // Most inputs are not a page: their bytes from the start, the rest blank.
  std::vector<uint8_t> page(velm::kPageBytes, 0);
  std::copy_n(data, std::min(size, page.size()), page.begin());
  const auto lines = velm::ReadAddressBlock(page);
  fuzz::Check(lines.has_value(), "a whole page not read");
  fuzz::Check(lines->size() <= velm::kLastAddressRow - velm::kFirstAddressRow + 1,
              "more lines than address rows");
  for (const std::string& line : *lines) {
    fuzz::Check(!line.empty() && line.back() != ' ', "an empty line or a trailing blank");
    fuzz::Check(fuzz::IsValidUtf8(line), "a line that is not UTF-8");
    std::size_t cells = 0;
    for (const char c : line) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    fuzz::Check(cells <= velm::kLongestAddressLine, "a line longer than the longest");
  }
  return 0;
}
