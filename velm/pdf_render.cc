#include "velm/pdf_render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <vector>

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
  double size_pt = 0;   // the type size selected last
  bool failed = false;  // a text was no UTF-8
  // A page's texts of one size, as one operation.
  std::string utf8;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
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
  // All texts of one type size go to cairo as one operation: cairo records,
  // analyses and writes out every operation on its own when the page ends,
  // which cost a run of label sheets a quarter of its time.
  std::vector<double> sizes;
  for (const PlacedText& t : page.texts)
    if (std::find(sizes.begin(), sizes.end(), t.size_pt) == sizes.end()) sizes.push_back(t.size_pt);
  for (const double size : sizes) {
    if (size != state_->size_pt) {
      cairo_set_font_size(cr, size);
      state_->size_pt = size;
    }
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    state_->utf8.clear();
    state_->glyphs.clear();
    state_->clusters.clear();
    for (const PlacedText& t : page.texts) {
      if (t.size_pt != size) continue;
      cairo_glyph_t* glyphs = nullptr;
      int glyph_count = 0;
      cairo_text_cluster_t* clusters = nullptr;
      int cluster_count = 0;
      cairo_text_cluster_flags_t flags{};
      if (cairo_scaled_font_text_to_glyphs(
              font, t.x, t.baseline, t.text.data(), static_cast<int>(t.text.size()), &glyphs,
              &glyph_count, &clusters, &cluster_count, &flags) != CAIRO_STATUS_SUCCESS) {
        state_->failed = true;
        continue;
      }
      state_->utf8 += t.text;
      state_->glyphs.insert(state_->glyphs.end(), glyphs, glyphs + glyph_count);
      state_->clusters.insert(state_->clusters.end(), clusters, clusters + cluster_count);
      cairo_glyph_free(glyphs);
      cairo_text_cluster_free(clusters);
    }
    cairo_show_text_glyphs(cr, state_->utf8.data(), static_cast<int>(state_->utf8.size()),
                           state_->glyphs.data(), static_cast<int>(state_->glyphs.size()),
                           state_->clusters.data(), static_cast<int>(state_->clusters.size()),
                           cairo_text_cluster_flags_t{});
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
  if (state_->failed) return std::nullopt;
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
