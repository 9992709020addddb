#include "velm/render_caches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace velm {

void ReleaseRenderingCaches() {
  // cairo first: its font map still holds fontconfig patterns until it is reset.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace velm
