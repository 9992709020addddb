#include "pc/console_output.h"

#include "pc/bios.h"
#include "pc/machine.h"
#include "text/cp437.h"

namespace pc {
namespace {

constexpr int kTabWidth = 8;

// Bytes a UTF-8 sequence has in all, judged by its first byte (1 for a byte
// that cannot start one; decoding turns it into U+FFFD).
std::size_t SequenceLength(uint8_t first) {
  if (first >= 0xF0 && first < 0xF8) return 4;
  if (first >= 0xE0) return first < 0xF0 ? 3 : 1;
  if (first >= 0xC0) return 2;
  return 1;
}

// How many bytes at the end of `text` begin a character that is not complete.
std::size_t UnfinishedTail(const std::string& text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto b = static_cast<uint8_t>(text[text.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    return SequenceLength(b) > back ? back : 0;
  }
  return 0;
}

}  // namespace

void ConsoleOutput::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  wrote_ = true;
  std::string text = std::move(pending_);
  text.append(bytes);
  const std::size_t keep = UnfinishedTail(text);
  pending_ = text.substr(text.size() - keep);
  text.resize(text.size() - keep);
  for (std::size_t pos = 0; pos < text.size();) Put(text::DecodeUtf8(text, pos));
}

void ConsoleOutput::Flush() {
  if (!pending_.empty()) Put(0xFFFD);
  pending_.clear();
}

void ConsoleOutput::Put(char32_t c) {
  switch (c) {
    case U'\n':
      Teletype('\r');
      Teletype('\n');
      return;
    case U'\t': {
      const int page = m_.memory.Byte(bios::kActivePage) & 7;
      const int col = m_.memory.Byte(bios::kCursorPositions + static_cast<uint16_t>(2 * page));
      for (int n = kTabWidth - col % kTabWidth; n > 0; --n) Teletype(' ');
      return;
    }
    default:
      // Control characters go to the teletype as they are: it acts on bell,
      // backspace and carriage return and shows the others' glyphs.
      Teletype(c < 0x20 || c == 0x7F ? static_cast<uint8_t>(c)
                                     : text::UnicodeToCp437(c).value_or('?'));
  }
}

void ConsoleOutput::Teletype(uint8_t code) {
  Registers r;
  r.set_ah(0x0E);
  r.set_al(code);
  r.set_bh(m_.memory.Byte(bios::kActivePage));
  m_.Int(0x10, r);
}

}  // namespace pc
