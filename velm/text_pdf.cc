/*
 * Builds a PDF file in one string, in three steps. The constructor writes the header and the fixed
 * catalog, information and font objects. Each AddPage then appends a page object and its content
 * stream. Finish writes the page tree last, because only then is the page count known, and follows
 * it with the cross-reference table and trailer. BeginObject records each object's byte position
 * in offsets_ by object number, so objects may be written out of number order. Calls go:
 * constructor, any number of AddPage, then Finish, which hands over the bytes.
 */
#include "velm/text_pdf.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>

#include "text/cp437.h"

namespace velm {
namespace {

// Pages take object numbers in pairs from 5 upward. For example, the third page (i = 2) is object
// 9 and its contents are object 10.
constexpr int kCatalog = 1, kPageTree = 2, kInformation = 3, kFont = 4, kFirstPage = 5;

// "N 0 R", how one object names another.
std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

// The Windows-1252 code of a character, or 0 when it has none.
unsigned char WinAnsiCode(char32_t c) {
  // Printable ASCII and U+00A0 to U+00FF have the same code in Windows-1252. Control characters
  // and DEL fall through and end as 0, which means refused.
  if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  // 0x80 to 0x9F; 0 where the code is unused.
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  // The check for a nonzero entry keeps an unused slot from matching a NUL character.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

// The text as a PDF string of Windows-1252 codes, "(...)", appended to
// `out`; false when a character has no code.
bool AppendWinAnsiString(std::string& out, const std::string& utf8) {
  out += '(';
  for (std::size_t pos = 0; pos < utf8.size();) {
    // The loop relies on DecodeUtf8 moving pos past the character it reads.
    const unsigned char code = WinAnsiCode(text::DecodeUtf8(utf8, pos));
    // The partial text left in `out` is discarded by the caller: AddPage returns false before
    // touching pdf_.
    if (code == 0) return false;
    // A PDF literal string must escape parentheses and the backslash. Every other code, including
    // those above 127, is written as it is.
    if (code == '(' || code == ')' || code == '\\') out += '\\';
    out += static_cast<char>(code);
  }
  out += ')';
  return true;
}

// Writes fixed point with two decimals and a trailing blank, which is what separates operands. For
// example, 612 is written as "612.00 ".
void AppendNumber(std::string& out, double v) {
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 2).ptr;
  out.append(digits, end);
  out += ' ';
}

// A text string of the information dictionary: UTF-16BE with its mark.
std::string Utf16String(const std::string& utf8) {
  // Each UTF-16 code unit becomes four hex digits after the FEFF mark.
  std::string hex = "<FEFF";
  const auto unit = [&](unsigned u) {
    char four[8];
    std::snprintf(four, sizeof four, "%04X", u);
    hex += four;
  };
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = text::DecodeUtf8(utf8, pos);
    if (c < 0x10000) {
      unit(c);
    } else {
      // A character above U+FFFF becomes a surrogate pair. For example, U+1F600 gives 0xF600 after
      // subtracting 0x10000; the high unit is D800 + 0x3D = D83D and the low unit is DC00 + 0x200
      // = DE00.
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return hex + ">";
}

}  // namespace

TextPdf::TextPdf(const std::string& title) {
  // The mark of binary content: bytes above 127 in a comment.
  pdf_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  // Object 2, the page tree, is skipped here and written by Finish. Its offsets_ slot stays 0
  // until then.
  BeginObject(kCatalog);
  pdf_ += "<< /Type /Catalog /Pages " + Ref(kPageTree) + " >>\nendobj\n";
  BeginObject(kInformation);
  pdf_ += "<< /Title " + Utf16String(title) + " /Creator (VELM) >>\nendobj\n";
  BeginObject(kFont);
  pdf_ +=
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\n"
      "endobj\n";
}

void TextPdf::BeginObject(int number) {
  // Object numbers start at 1, so offsets_ grows to cover the number and the position goes into
  // slot number - 1.
  if (offsets_.size() < static_cast<std::size_t>(number)) offsets_.resize(number);
  offsets_[number - 1] = pdf_.size();
  pdf_ += std::to_string(number) + " 0 obj\n";
}

bool TextPdf::AddPage(const EnvelopeLayout& page) {
  // contents_ is reused from page to page, so its buffer keeps its capacity.
  std::string& c = contents_;
  c.clear();
  c += "BT\n";
  // Starting at size 0 forces a Tf before the first text. After that, Tf is written only when the
  // size changes: sizes 12, 12, 10 give two Tf operators.
  double size = 0;
  for (const PlacedText& t : page.texts) {
    if (t.size_pt != size) {
      size = t.size_pt;
      c += "/F1 ";
      AppendNumber(c, size);
      c += "Tf\n";
    }
    // Tm sets an absolute matrix for each text, so a text's position never depends on the text
    // before it.
    c += "1 0 0 1 ";
    AppendNumber(c, t.x);
    // The layout measures the baseline down from the top, and PDF measures up from the bottom.
    // With height 297 and baseline 20, the text sits at 277.
    AppendNumber(c, page.height_pt - t.baseline);
    c += "Tm ";
    // Returning here leaves pdf_ and pages_ untouched. The partial contents are cleared by the
    // next call.
    if (!AppendWinAnsiString(c, t.text)) return false;
    c += "Tj\n";
  }
  c += "ET\n";
  // Rules are drawn after ET, outside the text object. Each rule sets its width, moves to one end,
  // draws a line to the other end and strokes it.
  for (const PlacedLine& line : page.lines) {
    AppendNumber(c, line.width_pt);
    c += "w ";
    AppendNumber(c, line.x1);
    AppendNumber(c, page.height_pt - line.y1);
    c += "m ";
    AppendNumber(c, line.x2);
    AppendNumber(c, page.height_pt - line.y2);
    c += "l S\n";
  }

  // The fastest deflate: a page of lines shrinks to a third all the same.
  uLongf deflated_size = compressBound(c.size());
  std::string deflated(deflated_size, '\0');
  const bool ok =
      compress2(reinterpret_cast<Bytef*>(deflated.data()), &deflated_size,
                reinterpret_cast<const Bytef*>(c.data()), c.size(), Z_BEST_SPEED) == Z_OK;
  deflated.resize(deflated_size);
  // If compress2 fails, the raw contents are stored instead, and the /Filter entry below is left
  // out to match.
  const std::string& stream = ok ? deflated : c;

  // pages_ counts only pages already added, so the new page takes the next free pair of numbers.
  const int number = kFirstPage + 2 * pages_;
  BeginObject(number);
  pdf_ += "<< /Type /Page /Parent " + Ref(kPageTree) + " /MediaBox [0 0 ";
  AppendNumber(pdf_, page.width_pt);
  AppendNumber(pdf_, page.height_pt);
  pdf_ += "] /Resources << /Font << /F1 " + Ref(kFont) + " >> >> /Contents " + Ref(number + 1) +
          " >>\nendobj\n";
  BeginObject(number + 1);
  // /Length is the byte length of the stream as stored, whether deflated or raw.
  pdf_ += "<< /Length " + std::to_string(stream.size()) + (ok ? " /Filter /FlateDecode" : "") +
          " >>\nstream\n";
  pdf_ += stream;
  pdf_ += "\nendstream\nendobj\n";
  ++pages_;
  return true;
}

std::string TextPdf::Finish() {
  BeginObject(kPageTree);
  pdf_ += "<< /Type /Pages /Kids [";
  // Kids lists the page objects 5, 7, 9, and so on, in the order the pages were added.
  for (int i = 0; i < pages_; ++i) pdf_ += Ref(kFirstPage + 2 * i) + " ";
  pdf_ += "] /Count " + std::to_string(pages_) + " >>\nendobj\n";

  const std::size_t xref = pdf_.size();
  // Entry 0 is the head of the free list, so the table and /Size count one more than the objects
  // written. Each entry is exactly 20 bytes: ten digits, a blank, five digits, a blank, "n", a
  // blank and a newline.
  pdf_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets_) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf_ += entry;
  }
  pdf_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + Ref(kCatalog) +
          " /Info " + Ref(kInformation) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  // pdf_ is moved out, leaving the object's buffer in a moved-from state.
  return std::move(pdf_);
}

}  // namespace velm
