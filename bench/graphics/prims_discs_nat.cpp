// The anti-aliased discs and rings of the drawing primitives (span method
// for discs and thin rings, per-pixel method for thick rings) against cairo
// filling the same circles into the same 32-bit pixels. The cases join the
// graphics benchmark through PrimsDiscCases().
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchHarness.h"
#include "graphics/surface/DIBmp.h"

std::vector<kpbench::Case> PrimsDiscCases() {
  // One surface for all cases, shared with cairo; both draw the same
  // translucent colour at the same place.
  static kp::TDIB* dib = new kp::TDIB(300, 300, 32, true);
  static cairo_surface_t* cs = cairo_image_surface_create_for_data(dib->ScanLine(0), CAIRO_FORMAT_ARGB32, 300, 300,
                                                                   dib->WidthBytes());
  static cairo_t* cr = cairo_create(cs);
  cairo_set_source_rgba(cr, 1, 0.5, 0.25, 0.9);
  std::vector<kpbench::Case> cases;
  struct Shape {
    const char* Kind;
    float Inner;  // fraction of the outer radius
  };
  for (float r : {4.0f, 16.0f, 64.0f})
    for (Shape s : {Shape{"disc", 0}, Shape{"thin_ring", 0.85f}, Shape{"thick_ring", 0.5f}}) {
      const float ri = s.Inner * r;
      char name[64];
      std::snprintf(name, sizeof name, "prims_%s_r%d", s.Kind, int(r));
      kpbench::Case c;
      c.Name = name;
      // Pixel centres sit at integer coordinates for us and at +0.5 for cairo;
      // our edges lie half a pixel inside the outer radius.
      c.Ours = [=] { dib->FillCircleAA(0xFFFF8040u, 150.3f, 149.7f, ri, r, 0.9f); };
      c.Reference = [=] {
        cairo_new_path(cr);
        cairo_arc(cr, 150.8, 150.2, r - 0.5, 0, 2 * M_PI);
        if (ri > 0) {
          cairo_new_sub_path(cr);
          cairo_arc_negative(cr, 150.8, 150.2, ri - 0.5, 2 * M_PI, 0);
        }
        cairo_fill(cr);
      };
      c.Goal = 1.0;
      c.GoalText = "<= 1.0";
      cases.push_back(c);
    }
  return cases;
}
