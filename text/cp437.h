// Code page 437, the PC's character set: every cell of the text screen holds
// one of its 256 codes, and the terminal shows each as its Unicode glyph.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The glyph of a code (code 0 is U+0000; front ends show it as a blank).
char32_t Cp437ToUnicode(uint8_t code);
// The code of a glyph, when code page 437 has it.
std::optional<uint8_t> UnicodeToCp437(char32_t c);

// UTF-8 helpers for the front ends and screen dumps.
void AppendUtf8(std::string& out, char32_t c);
// What DecodeUtf8 gives for malformed bytes.
constexpr char32_t kReplacementCharacter = 0xFFFD;
// Decodes one UTF-8 sequence at text[pos], advancing pos; malformed bytes give
// kReplacementCharacter.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// True when every byte sequence is well-formed UTF-8 (no overlong forms, no
// surrogates, nothing beyond U+10FFFF): the one test of whether a file is
// UTF-8 or in an older code page.
bool IsValidUtf8(std::string_view bytes);

// A UTF-8 text in code page 437 bytes, as ToCp437 (transliterate.h) gives it.
std::string Utf8ToCp437(const std::string& text);
std::string Cp437ToUtf8(const std::string& bytes);

}  // namespace text
