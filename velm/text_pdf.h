// A PDF of pages that hold only lines of text and straight rules, set in
// Helvetica, one of the fonts every PDF reader and printer carries, so that
// nothing is embedded and a line costs little more than its bytes. The proof
// list of a run of thousands of addresses is such a document: cairo
// (pdf_render.h) records, analyses and writes every glyph of it one by one,
// and took as long over the proof as over the labels themselves.
//
// Helvetica's encoding here is Windows-1252: every Latin letter of code page
// 437, but not its Greek letters, symbols and box parts. A page with a
// character outside it is refused; the proof is then set with cairo.
//
// The objects of the file:
//
// | object    | what                                                       |
// |-----------|------------------------------------------------------------|
// | 1         | the catalog: the page tree                                 |
// | 2         | the page tree: the n pages (written last)                  |
// | 3         | the information: the title, creator "VELM"                 |
// | 4         | the font: Type1 Helvetica, WinAnsiEncoding                 |
// | 5 + 2 i   | page i (0-based): its size, the font as /F1, its contents  |
// | 6 + 2 i   | page i's contents, deflated                                |
//
// then the cross-reference table and the trailer. Positions of the layout
// (top left origin, y down) become PDF's (bottom left, y up) on the way.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "velm/envelope_layout.h"

namespace velm {

class TextPdf {
 public:
  explicit TextPdf(const std::string& title);

  // Adds the page; false, and nothing added, when one of its texts holds a
  // character Windows-1252 lacks (or is no UTF-8).
  bool AddPage(const EnvelopeLayout& page);
  // The file's bytes.
  std::string Finish();

 private:
  void BeginObject(int number);

  std::string pdf_;
  std::vector<std::size_t> offsets_;  // offsets_[k]: where object k + 1 starts
  std::string contents_;              // the page being made
  int pages_ = 0;
};

}  // namespace velm
