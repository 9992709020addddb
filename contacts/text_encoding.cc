#include "contacts/text_encoding.h"

#include <array>
#include <cstdint>

#include "text/cp437.h"

namespace contacts {
namespace {

// 80h-9Fh of Windows-1252; 0 where it defines nothing.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string Utf16ToUtf8(std::string_view bytes, bool little_endian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<uint8_t>(bytes[i]), b = static_cast<uint8_t>(bytes[i + 1]);
    return little_endian ? (b << 8 | a) : (a << 8 | b);
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      } else {
        c = 0xFFFD;
      }
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    text::AppendUtf8(out, c);
  }
  return out;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    const auto b = static_cast<uint8_t>(ch);
    if (b < 0x80) {
      out += ch;
    } else if (b < 0xA0 && kHigh1252[b - 0x80] != 0) {
      text::AppendUtf8(out, kHigh1252[b - 0x80]);
    } else {
      text::AppendUtf8(out, b);
    }
  }
  return out;
}

DecodedText DecodeText(std::string_view bytes, std::string& converted) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return {bytes.substr(3), "UTF-8"};
  if (bytes.starts_with("\xFF\xFE")) {
    converted = Utf16ToUtf8(bytes.substr(2), true);
    return {converted, "UTF-16LE"};
  }
  if (bytes.starts_with("\xFE\xFF")) {
    converted = Utf16ToUtf8(bytes.substr(2), false);
    return {converted, "UTF-16BE"};
  }
  if (text::IsValidUtf8(bytes)) return {bytes, "UTF-8"};
  converted = Windows1252ToUtf8(bytes);
  return {converted, "Windows-1252"};
}

}  // namespace contacts
