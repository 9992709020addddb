#include "records/upper_case.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace records {
namespace {

// Capitals of 81h..A7h, in order.
constexpr std::array<uint8_t, 0xA7 - 0x81 + 1> kAccentedCapitals = {
    0x9A, 0x90, 0x41, 0x8E, 0x41, 0x8F, 0x80, 0x45, 0x45, 0x45,  // 81h-8Ah
    0x49, 0x49, 0x49, 0x8E, 0x8F, 0x90, 0x92, 0x92, 0x4F, 0x99,  // 8Bh-94h
    0x4F, 0x55, 0x55, 0x59, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E,  // 95h-9Eh
    0x9F, 0x41, 0x49, 0x4F, 0x55, 0xA5, 0xA5, 0x41, 0x4F,        // 9Fh-A7h
};

}  // namespace

char UpperChar(char c) {
  const auto u = static_cast<uint8_t>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
  if (u >= 0x81 && u <= 0xA7) return static_cast<char>(kAccentedCapitals[u - 0x81]);
  return c;
}

std::string UpperText(std::string_view text) {
  std::string out(text.substr(0, 80));
  std::transform(out.begin(), out.end(), out.begin(), UpperChar);
  return out;
}

}  // namespace records
