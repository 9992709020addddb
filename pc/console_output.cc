#include "pc/console_output.h"

#include <algorithm>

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
  if (area_) {
    PutInArea(c == U'\n' || c == U'\t' || c < 0x20 || c == 0x7F
                  ? static_cast<uint8_t>(c)
                  : text::UnicodeToCp437(c).value_or('?'));
    return;
  }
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

void ConsoleOutput::PutInArea(uint8_t code) {
  const ConsoleArea& a = *area_;
  if (row_ == 0) {
    // The first character: the area blanked in its own colours.
    const uint8_t attr = m_.memory.Byte(Cell(a.left, a.top) + 1);
    Registers r;
    r.set_ah(0x06);
    r.set_al(0);
    r.set_bh(attr);
    r.set_ch(static_cast<uint8_t>(a.top - 1));
    r.set_cl(static_cast<uint8_t>(a.left - 1));
    r.set_dh(static_cast<uint8_t>(a.bottom - 1));
    r.set_dl(static_cast<uint8_t>(a.right - 1));
    m_.Int(0x10, r);
    col_ = a.left;
    row_ = a.top;
  }
  // A line end moves on only when more comes: the last line a child writes
  // stays in sight instead of being scrolled off by its own line end.
  if (newline_pending_ && code != '\n' && code != '\r' && code != '\a') {
    newline_pending_ = false;
    NextRowInArea();
  }
  switch (code) {
    case '\n':
      if (newline_pending_) NextRowInArea();
      newline_pending_ = true;
      col_ = a.left;
      break;
    case '\r':
      col_ = a.left;
      break;
    case '\t':
      for (int n = kTabWidth - (col_ - a.left) % kTabWidth; n > 0; --n) PutInArea(' ');
      return;
    case '\b':
      col_ = std::max(a.left, col_ - 1);
      break;
    case '\a':
      Teletype(code);  // the bell rings; the cursor stays
      break;
    default:
      if (col_ > a.right) NextRowInArea();
      m_.memory.SetByte(Cell(col_, row_), code);
      ++col_;
  }
  SetCursor(std::min(col_, a.right), row_);
}

void ConsoleOutput::NextRowInArea() {
  const ConsoleArea& a = *area_;
  col_ = a.left;
  if (row_ < a.bottom) {
    ++row_;
    return;
  }
  Registers r;
  r.set_ah(0x06);
  r.set_al(1);
  r.set_bh(m_.memory.Byte(Cell(a.left, a.bottom) + 1));
  r.set_ch(static_cast<uint8_t>(a.top - 1));
  r.set_cl(static_cast<uint8_t>(a.left - 1));
  r.set_dh(static_cast<uint8_t>(a.bottom - 1));
  r.set_dl(static_cast<uint8_t>(a.right - 1));
  m_.Int(0x10, r);
}

FarPtr ConsoleOutput::Cell(int col, int row) const {
  const int width = m_.memory.Word(bios::kColumns);
  return m_.VideoSegmentStart() + static_cast<uint16_t>(2 * ((row - 1) * width + col - 1));
}

void ConsoleOutput::SetCursor(int col, int row) {
  Registers r;
  r.set_ah(0x02);
  r.set_bh(m_.memory.Byte(bios::kActivePage));
  r.set_dl(static_cast<uint8_t>(col - 1));
  r.set_dh(static_cast<uint8_t>(row - 1));
  m_.Int(0x10, r);
}

void ConsoleOutput::Teletype(uint8_t code) {
  Registers r;
  r.set_ah(0x0E);
  r.set_al(code);
  r.set_bh(m_.memory.Byte(bios::kActivePage));
  m_.Int(0x10, r);
}

}  // namespace pc
