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

std::optional<std::string> RenderEnvelopePdf(const EnvelopeLayout& layout,
                                             const std::string& font) {
  std::string pdf;
  {
    Surface surface(
        cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, layout.width_pt, layout.height_pt));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, "Envelope");
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "VELM");
    Context cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (const PlacedText& t : layout.texts) {
      SelectFont(cr.get(), font, t.size_pt);
      cairo_move_to(cr.get(), t.x, t.baseline);
      cairo_show_text(cr.get(), t.text.c_str());
    }
    cairo_show_page(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  }
  return pdf;
}

}  // namespace velm
