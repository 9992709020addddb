#include "text/windows_1252.h"

#include <array>
#include <cstdint>

#include "text/cp437.h"

namespace text {
namespace {

// 80h-9Fh of Windows-1252; 0 where it defines nothing.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    const auto b = static_cast<uint8_t>(ch);
    if (b < 0x80)
      out += ch;
    else if (b < 0xA0)
      AppendUtf8(out, kHigh1252[b - 0x80] != 0 ? kHigh1252[b - 0x80] : kReplacementCharacter);
    else
      AppendUtf8(out, b);
  }
  return out;
}

}  // namespace text
