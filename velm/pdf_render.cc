#include "velm/pdf_render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>

namespace velm {
namespace {

struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Context = std::unique_ptr<cairo_t, CairoDeleter>;
using Surface = std::unique_ptr<cairo_surface_t, CairoDeleter>;

void SelectFont(cairo_t* cr, const std::string& font, double size) {
  cairo_select_font_face(cr, font.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

TextMeasure FontMeasure(const std::string& font) {
  // One small scratch surface serves every measurement of a run.
  auto surface = std::shared_ptr<cairo_surface_t>(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1),
                                                  cairo_surface_destroy);
  auto cr = std::shared_ptr<cairo_t>(cairo_create(surface.get()), cairo_destroy);
  return [surface, cr, font](std::string_view text, double size) {
    SelectFont(cr.get(), font, size);
    const std::string s(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr.get(), s.c_str(), &extents);
    return extents.x_advance;
  };
}

struct PdfDocument::State {
  std::string pdf;
  std::string font;
  Surface surface;
  Context cr;
  bool first_page = true;
  double size_pt = 0;  // the type size selected last
};

PdfDocument::PdfDocument(const std::string& font, const std::string& title)
    : state_(std::make_unique<State>()) {
  state_->font = font;
  // The first page's size is set when it is added.
  state_->surface.reset(cairo_pdf_surface_create_for_stream(AppendBytes, &state_->pdf, 1, 1));
  cairo_pdf_surface_set_metadata(state_->surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(state_->surface.get(), CAIRO_PDF_METADATA_CREATOR, "VELM");
  state_->cr.reset(cairo_create(state_->surface.get()));
  cairo_set_source_rgb(state_->cr.get(), 0, 0, 0);
  SelectFont(state_->cr.get(), font, 12);
  state_->size_pt = 12;
}

PdfDocument::~PdfDocument() = default;

void PdfDocument::AddPage(const EnvelopeLayout& page) {
  cairo_t* cr = state_->cr.get();
  if (!state_->first_page) cairo_show_page(cr);
  state_->first_page = false;
  cairo_pdf_surface_set_size(state_->surface.get(), page.width_pt, page.height_pt);
  for (const PlacedText& t : page.texts) {
    if (t.size_pt != state_->size_pt) {
      cairo_set_font_size(cr, t.size_pt);
      state_->size_pt = t.size_pt;
    }
    cairo_move_to(cr, t.x, t.baseline);
    cairo_show_text(cr, t.text.c_str());
  }
  for (const PlacedLine& line : page.lines) {
    cairo_set_line_width(cr, line.width_pt);
    cairo_move_to(cr, line.x1, line.y1);
    cairo_line_to(cr, line.x2, line.y2);
    cairo_stroke(cr);
  }
}

std::optional<std::string> PdfDocument::Finish() {
  cairo_show_page(state_->cr.get());
  if (cairo_status(state_->cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  state_->cr.reset();
  cairo_surface_finish(state_->surface.get());
  if (cairo_surface_status(state_->surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  state_->surface.reset();
  return std::move(state_->pdf);
}

std::optional<std::string> RenderEnvelopePdf(const EnvelopeLayout& layout,
                                             const std::string& font) {
  PdfDocument document(font, "Envelope");
  document.AddPage(layout);
  return document.Finish();
}

}  // namespace velm
