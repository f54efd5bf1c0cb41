// Our vector renderer against cairo drawing the same shapes into surfaces of
// the same size, in the same run.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BenchHarness.h"
#include "vr_bench_cases.h"
#include "graphics/vector/VectorRenderer.h"

namespace {

// Times the vector renderer and cairo on the same discs, rings, lines, knob parts and gradient
// panel, with one pair of closures per case. Both libraries write into the same pixels of a
// Surface, so each draws over what earlier calls left there. VrRasterCases builds the surfaces,
// gradient tables and cairo patterns once, outside the timed closures, which then set their
// source, build a path and draw. The closures hold raw pointers to these objects, so the objects
// must last until the cases have run.
constexpr double kPi = 3.14159265358979323846;

// One pixel buffer with a renderer and a cairo context attached to it. Both are given the address
// of Px's storage, so Px must not be resized while they are in use. Each object releases its
// handles once, so pass it by pointer and don't copy it.
struct Surface {
  int W, H;
  std::vector<uint32_t> Px;
  kp::IVectorRenderer* R;
  cairo_surface_t* S;
  cairo_t* C;
  Surface(int w, int h) : W(w), H(h), Px(static_cast<size_t>(w) * h, 0xFF202020) {
    R = AggCreateInstance();
    R->Attach(Px.data(), w, h, w * 4);
    S = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(Px.data()), CAIRO_FORMAT_ARGB32, w, h,
                                            w * 4);
    C = cairo_create(S);
  }
  // The context goes before the surface it draws on. Px is freed only after this body has run, so
  // the pixels outlive everything attached to them.
  ~Surface() {
    cairo_destroy(C);
    cairo_surface_destroy(S);
    R->Release();
  }
};

// Gradient table: a shade from light to dark, as the knob caps use.
void FillTable(int16_t* t, uint32_t a, uint32_t b) {
  // Writes 256 entries of four channels, so t needs room for 1024 values. Channel k is byte k of
  // the colour, scaled by 128; the largest value, 255 * 128 = 32640, still fits int16_t. From
  // 0xFFE0D8D0 to 0xFF605850, channel 0 runs from 208 * 128 = 26624 down to 80 * 128 = 10240.
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 4; ++k) {
      double ca = (a >> (8 * k)) & 255, cb = (b >> (8 * k)) & 255;
      t[4 * i + k] = static_cast<int16_t>(std::lround((ca + (cb - ca) * i / 255.0) * 128));
    }
}

// Adds the two end colours to p and hands the same pattern back, so a create call can be nested in
// the argument. The low byte is passed as red: 0xFFE0D8D0 gives red 208/255 and blue 224/255.
cairo_pattern_t* CairoShade(cairo_pattern_t* p, uint32_t a, uint32_t b) {
  auto add = [&](double o, uint32_t c) {
    cairo_pattern_add_color_stop_rgba(p, o, (c & 255) / 255.0, ((c >> 8) & 255) / 255.0, ((c >> 16) & 255) / 255.0,
                                      (c >> 24) / 255.0);
  };
  add(0, a);
  add(1, b);
  return p;
}

std::vector<kpbench::Case> VrRasterCases() {
  std::vector<kpbench::Case> cases;
  // The surfaces live as long as the benchmark runs.
  static std::vector<Surface*> keep;
  // Keeping pointers rather than Surface objects means that growth of the vector moves no surface,
  // so pointers captured by earlier cases stay valid.
  auto surface = [&](int w, int h) {
    keep.push_back(new Surface(w, h));
    return keep.back();
  };
  const uint32_t colour = 0xE0C08040;  // translucent: the blending path
  const double cr = (colour & 255) / 255.0, cg = ((colour >> 8) & 255) / 255.0, cb = ((colour >> 16) & 255) / 255.0,
               ca = (colour >> 24) / 255.0;
  for (double r : {4.0, 16.0, 64.0}) {
    int size = static_cast<int>(2 * r + 6);
    Surface* s = surface(size, size);
    // The 0.3 keeps the circle's edges off whole pixel boundaries, so there are partly covered
    // pixels to draw. For r = 4 the surface is 14 wide and the disc spans 3.3 to 11.3, clear of
    // the border.
    const double c = size / 2.0 + 0.3;
    std::string tag = std::to_string(static_cast<int>(r));
    cases.push_back({"vr disc r" + tag,
                     [=] {
                       s->R->SetFillColor(colour);
                       s->R->ResetPath();
                       s->R->AddEllipse(c, c, r, r, 1);
                       s->R->DrawPath(0);
                     },
                     [=] {
                       cairo_set_source_rgba(s->C, cr, cg, cb, ca);
                       cairo_arc(s->C, c, c, r, 0, 2 * kPi);
                       // cairo_fill also clears the path, so the next call starts from an empty
                       // one without an explicit reset.
                       cairo_fill(s->C);
                     },
                     1.0, "<= 1.0"});
    // The band is a quarter of the radius but at least 1.5 pixels wide, which gives inner radii of
    // 2.5, 12 and 48.
    const double ri = r - std::max(1.5, r / 4);
    cases.push_back({"vr ring r" + tag,
                     [=] {
                       s->R->SetFillColor(colour);
                       s->R->ResetPath();
                       s->R->AddEllipse(c, c, r, r, 1);
                       s->R->AddEllipse(c, c, ri, ri, 0);
                       s->R->DrawPath(0);
                     },
                     [=] {
                       cairo_set_source_rgba(s->C, cr, cg, cb, ca);
                       cairo_arc(s->C, c, c, r, 0, 2 * kPi);
                       // Without a new sub-path, cairo would join the end of the outer circle to
                       // the start of the inner one with a line.
                       cairo_new_sub_path(s->C);
                       // Cairo fills by nonzero winding by default, so the inner circle has to run
                       // the opposite way to cancel the outer one and leave a hole.
                       cairo_arc_negative(s->C, c, c, ri, 0, -2 * kPi);
                       cairo_fill(s->C);
                     },
                     1.0, "<= 1.0"});
  }
  {
    Surface* s = surface(200, 120);
    // Hands the end points to a callback, so both libraries get identical coordinates. The angles
    // step by 15 degrees. The 0.3 on the first point tilts the flattest line slightly: i = 0 runs
    // from (10, 60.3) to (190, 60).
    auto lines = [](auto&& seg) {
      for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 12;
        seg(100 - 90 * std::cos(a), 60 - 50 * std::sin(a) + 0.3, 100 + 90 * std::cos(a), 60 + 50 * std::sin(a));
      }
    };
    cases.push_back({"vr 12 lines 1.5 px",
                     [=] {
                       s->R->SetLineColor(colour);
                       s->R->SetLineWidth(1.5);
                       s->R->ResetPath();
                       lines([&](double x0, double y0, double x1, double y1) {
                         s->R->MoveTo(x0, y0);
                         s->R->LineTo(x1, y1);
                       });
                       s->R->DrawPath(1);
                     },
                     [=] {
                       cairo_set_source_rgba(s->C, cr, cg, cb, ca);
                       cairo_set_line_width(s->C, 1.5);
                       lines([&](double x0, double y0, double x1, double y1) {
                         cairo_move_to(s->C, x0, y0);
                         cairo_line_to(s->C, x1, y1);
                       });
                       cairo_stroke(s->C);
                     },
                     1.0, "<= 1.0"});
  }
  {
    // The value sector of a 38-pixel knob: arc from the start angle over the
    // top, back through the centre.
    Surface* s = surface(38, 38);
    // With y pointing down, the arc starts at 135 degrees (lower left), passes the top at 270 and
    // ends at 342 on the right.
    const double a0 = 0.75 * kPi, a1 = 1.9 * kPi, r = 16.5, c = 19;
    cases.push_back({"vr knob sector 38 px",
                     [=] {
                       s->R->SetFillColor(colour);
                       s->R->ResetPath();
                       s->R->MoveTo(c + r * std::cos(a0), c + r * std::sin(a0));
                       // The sweep is 1.15 pi, or 207 degrees, so the comparison yields true and
                       // asks for the larger arc. The shorter one between the same points would
                       // cover only 153 degrees and miss the top.
                       s->R->ArcTo(r, r, 0, a1 - a0 > kPi, true, c + r * std::cos(a1), c + r * std::sin(a1));
                       s->R->LineTo(c, c);
                       s->R->ClosePolygon();
                       s->R->DrawPath(0);
                     },
                     [=] {
                       cairo_set_source_rgba(s->C, cr, cg, cb, ca);
                       cairo_arc(s->C, c, c, r, a0, a1);
                       cairo_line_to(s->C, c, c);
                       cairo_close_path(s->C);
                       cairo_fill(s->C);
                     },
                     1.0, "<= 1.0"});
    // The cap of a 38-pixel knob: a ring in a linear gradient around a disc
    // in a circular one (FillDiscWithRing).
    Surface* g = surface(38, 38);
    FillTable(g->R->GradientTable(0), 0xFFE0D8D0, 0xFF605850);
    FillTable(g->R->GradientTable(1), 0xFFC8C0B8, 0xFF403830);
    // The ring spans radii 11.79 to 14 and the disc reaches 12.5. They overlap by about 0.7 pixel,
    // so no background shows at the seam; the disc is drawn second and covers the overlap.
    const double rd = 12.5, wo = 1.5;
    // The shade ends at the centre, y = 19. Cairo extends a gradient's end colour by default, so
    // the lower half of the ring is uniformly dark.
    cairo_pattern_t* lin = CairoShade(cairo_pattern_create_linear(c, c - 16, c, c), 0xFFE0D8D0, 0xFF605850);
    cairo_pattern_t* rad = CairoShade(cairo_pattern_create_radial(c, c - 16, 0, c, c - 16, 32), 0xFFC8C0B8, 0xFF403830);
    cases.push_back({"vr knob gradient cap 38 px",
                     [=] {
                       kp::IVectorRenderer* R = g->R;
                       // The last argument matches the number of the table filled above: gradient
                       // 0 shades the ring through DrawPath(3), and gradient 1 shades the disc
                       // through DrawPath(0). The cairo side uses lin and rad in the same order.
                       R->SetLinearGradient(c, c - 16, c, c, 0);
                       R->SetCircularGradient(c, c - 16, 32, 1);
                       R->ResetPath();
                       R->AddEllipse(c, c, rd + wo, rd + wo, 1);
                       R->AddEllipse(c, c, rd - 0.70710678, rd - 0.70710678, 0);
                       R->DrawPath(3);
                       R->ResetPath();
                       R->AddEllipse(c, c, rd, rd, 1);
                       R->DrawPath(0);
                     },
                     [=] {
                       cairo_set_source(g->C, lin);
                       cairo_arc(g->C, c, c, rd + wo, 0, 2 * kPi);
                       cairo_new_sub_path(g->C);
                       cairo_arc_negative(g->C, c, c, rd - 0.70710678, 0, -2 * kPi);
                       cairo_fill(g->C);
                       cairo_set_source(g->C, rad);
                       cairo_arc(g->C, c, c, rd, 0, 2 * kPi);
                       cairo_fill(g->C);
                     },
                     1.0, "<= 1.0"});
  }
  {
    // A 500 x 70 panel filled with a vertical gradient.
    Surface* s = surface(500, 70);
    FillTable(s->R->GradientTable(1), 0xFF6A625A, 0xFF3A342E);
    cairo_pattern_t* lin = CairoShade(cairo_pattern_create_linear(0, 0, 0, 70), 0xFF6A625A, 0xFF3A342E);
    cases.push_back({"vr gradient 500 x 70",
                     [=] {
                       s->R->SetLinearGradient(0, 0, 0, 70, 1);
                       s->R->ResetPath();
                       // The corners lie on whole pixels and cover the entire surface, so the case
                       // measures gradient filling with no partly covered edges.
                       s->R->MoveTo(0, 0);
                       s->R->LineTo(500, 0);
                       s->R->LineTo(500, 70);
                       s->R->LineTo(0, 70);
                       s->R->ClosePolygon();
                       s->R->DrawPath(0);
                     },
                     [=] {
                       cairo_set_source(s->C, lin);
                       cairo_rectangle(s->C, 0, 0, 500, 70);
                       cairo_fill(s->C);
                     },
                     1.0, "<= 1.0"});
  }
  return cases;
}

// The initialiser runs before main and stores only the function's address; surfaces are created
// later, when main calls it. The list is a static local of GraphicsCaseSources, so it exists by
// the first registration, whichever file initialises first.
[[maybe_unused]] const int kRegistered = kpbench::RegisterGraphicsCases(&VrRasterCases);

}  // namespace
