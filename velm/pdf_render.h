// Sets pages of placed texts in type and writes them as a PDF document, with
// the fonts embedded: one envelope, or a run of envelopes or label sheets.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "velm/envelope_layout.h"

namespace velm {

// The advance widths of the font as the PDF will set it.
TextMeasure FontMeasure(const std::string& font);

// The PDF file's bytes; nothing when cairo could not make it.
std::optional<std::string> RenderEnvelopePdf(const EnvelopeLayout& layout, const std::string& font);

// A PDF document made a page at a time; each page takes its size from its
// layout.
class PdfDocument {
 public:
  PdfDocument(const std::string& font, const std::string& title);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  void AddPage(const EnvelopeLayout& page);
  // The file's bytes; nothing when cairo could not make it.
  std::optional<std::string> Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velm
