/*
 * Decides a file's encoding by its byte order mark, then by whether it is valid UTF-8, and
 * converts to UTF-8 into the caller's string only when the bytes are not UTF-8 already. UTF-16 is
 * converted here; Windows-1252 by the text library.
 */
#include "contacts/text_encoding.h"

#include <array>
#include <cstdint>

#include "text/cp437.h"
#include "text/windows_1252.h"

namespace contacts {
namespace {

std::string Utf16ToUtf8(std::string_view bytes, bool little_endian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<uint8_t>(bytes[i]), b = static_cast<uint8_t>(bytes[i + 1]);
    return little_endian ? (b << 8 | a) : (a << 8 | b);
  };
  // Two bytes make a unit in the given byte order; an odd last byte is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D with DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate followed
        // by anything else becomes U+FFFD and the next unit is read on its own; a lone low
        // surrogate, or a high one at the end, also becomes U+FFFD.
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
  converted = text::Windows1252ToUtf8(bytes);
  return {converted, "Windows-1252"};
}

}  // namespace contacts
