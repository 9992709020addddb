// Sets an envelope layout in type and writes it as a one-page PDF document
// whose page is the envelope, with the fonts embedded.
#pragma once

#include <optional>
#include <string>

#include "velm/envelope_layout.h"

namespace velm {

// The advance widths of the font as the PDF will set it.
TextMeasure FontMeasure(const std::string& font);

// The PDF file's bytes; nothing when cairo could not make it.
std::optional<std::string> RenderEnvelopePdf(const EnvelopeLayout& layout, const std::string& font);

}  // namespace velm
