// Gradient paints against cairo's: every colour byte of every pixel, on an
// opaque background, for the spreads and shapes the knobs and frames use.
#include <gtest/gtest.h>

#include "tests/graphics/vr_cairo_ref.h"

using namespace kp::test;

namespace {

// Draws the same gradient twice, once with our renderer and once with cairo, into two images that
// start out equal, and holds the difference to per-case bounds. A case pairs two callbacks: one
// fills a colour table, sets the gradient and draws a path, the other builds the equivalent cairo
// pattern from the same stops. The test loop runs both, takes the worst channel of the comparison
// and also checks that something was painted.
constexpr double kPi = 3.14159265358979323846;
// Pixel order, so red is in byte 2 (0x3A), whereas the colours given to FillTable and Stops hold
// red in byte 0.
constexpr uint32_t kBackground = 0xFF3A3C40;

// Table entries from colour a to colour b (TColor order, opacity in byte 3),
// each byte times 128, evenly over the 256 entries.
void FillTable(int16_t* t, uint32_t a, uint32_t b) {
  // Dividing by 255 makes entry 0 exactly a and entry 255 exactly b. Red from 176 to 16 gives 144
  // at entry 51, stored as 18432; the largest value, 255 * 128 = 32640, still fits int16_t.
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 4; ++k) {
      double ca = (a >> (8 * k)) & 255, cb = (b >> (8 * k)) & 255;
      t[4 * i + k] = static_cast<int16_t>(std::lround((ca + (cb - ca) * i / 255.0) * 128));
    }
}

void Stops(cairo_pattern_t* p, uint32_t a, uint32_t b) {
  for (int i = 0; i < 2; ++i) {
    uint32_t c = i ? b : a;
    // The stops sit at offsets 0 and 1, and cairo takes channels as fractions: a red byte of 176
    // becomes 0.690.
    cairo_pattern_add_color_stop_rgba(p, i, (c & 255) / 255.0, ((c >> 8) & 255) / 255.0, ((c >> 16) & 255) / 255.0,
                                      (c >> 24) / 255.0);
  }
  // Pixels beyond the ends take the end colours. The vertical case needs this for the five rows
  // above y = 5 and the five below y = 55.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
}

// MaxMean bounds the largest per-channel mean and MaxDiff the largest single byte difference, both
// in 1/255.
struct GradientCase {
  const char* Name;
  int W, H;
  std::function<void(kp::TVectorRenderer*)> Ours;
  std::function<void(cairo_t*)> Ref;
  double MaxMean;
  int MaxDiff;
};

// Only adds the path; the caller draws it. At the image's full size no pixel is partly covered, so
// any difference comes from the colours.
void Box(kp::TVectorRenderer* r, double w, double h) {
  r->MoveTo(0, 0);
  r->LineTo(w, 0);
  r->LineTo(w, h);
  r->LineTo(0, h);
  r->ClosePolygon();
}

}  // namespace

TEST(VectorRendererGradients, ColoursMatchCairo) {
  const uint32_t A = 0xFFE8D0B0, B = 0xFF302010, T = 0x80F0F0F0;
  const GradientCase cases[] = {
      {"linear vertical", 40, 60,
       [&](kp::TVectorRenderer* r) {
         FillTable(r->GradientTable(1), A, B);
         r->SetLinearGradient(0, 5, 0, 55, 1);
         Box(r, 40, 60);
         r->DrawPath(0);
       },
       [&](cairo_t* c) {
         cairo_pattern_t* p = cairo_pattern_create_linear(0, 5, 0, 55);
         Stops(p, A, B);
         cairo_set_source(c, p);
         cairo_paint(c);
         cairo_pattern_destroy(p);
       },
       0.5, 2},
      {"linear diagonal", 50, 50,
       [&](kp::TVectorRenderer* r) {
         FillTable(r->GradientTable(1), A, B);
         r->SetLinearGradient(5, 10, 45, 38, 1);
         Box(r, 50, 50);
         r->DrawPath(0);
       },
       [&](cairo_t* c) {
         cairo_pattern_t* p = cairo_pattern_create_linear(5, 10, 45, 38);
         Stops(p, A, B);
         cairo_set_source(c, p);
         cairo_paint(c);
         cairo_pattern_destroy(p);
       },
       0.5, 2},
      {"circular", 50, 50,
       [&](kp::TVectorRenderer* r) {
         FillTable(r->GradientTable(1), A, B);
         r->SetCircularGradient(22.5, 18, 30, 1);
         Box(r, 50, 50);
         r->DrawPath(0);
       },
       [&](cairo_t* c) {
         cairo_pattern_t* p = cairo_pattern_create_radial(22.5, 18, 0, 22.5, 18, 30);
         Stops(p, A, B);
         cairo_set_source(c, p);
         cairo_paint(c);
         cairo_pattern_destroy(p);
       },
       0.5, 2},
      {"radial aspect 1.5", 60, 50,
       [&](kp::TVectorRenderer* r) {
         FillTable(r->GradientTable(1), A, B);
         r->SetRadialGradient(30, 40, 24, 0, 1.5, 1);
         Box(r, 60, 50);
         r->DrawPath(0);
       },
       [&](cairo_t* c) {
         cairo_pattern_t* p = cairo_pattern_create_radial(30, 40, 0, 30, 40, 24);
         Stops(p, A, B);
         cairo_matrix_t m;  // user to pattern space: x shrinks by the aspect around the centre
         // Maps x to x / 1.5 + 10: the centre 30 stays at 30, and x = 66 maps to 54, the rim of
         // the circle of radius 24. The ellipse therefore reaches 36 across and 24 down.
         cairo_matrix_init(&m, 1 / 1.5, 0, 0, 1, 30 - 30 / 1.5, 0);
         cairo_pattern_set_matrix(p, &m);
         cairo_set_source(c, p);
         cairo_paint(c);
         cairo_pattern_destroy(p);
       },
       0.5, 2},
      {"translucent table over background", 40, 40,
       [&](kp::TVectorRenderer* r) {
         // Opacity runs from 128 to 255 along the table, so the background shows through less and
         // less down the image.
         FillTable(r->GradientTable(1), T, A);
         r->SetLinearGradient(0, 0, 0, 40, 1);
         Box(r, 40, 40);
         r->DrawPath(0);
       },
       [&](cairo_t* c) {
         cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 40);
         Stops(p, T, A);
         cairo_set_source(c, p);
         cairo_paint(c);
         cairo_pattern_destroy(p);
       },
       0.5, 2},
      {"knob cap 38 px: ring and disc", 38, 38,
       [&](kp::TVectorRenderer* r) {
         const double cx = 19, cy = 19, rd = 12.5, wo = 1.5;
         FillTable(r->GradientTable(0), 0xFFF0E8E0, 0xFF605850);
         FillTable(r->GradientTable(1), 0xFFC8C0B8, 0xFF403830);
         r->SetLinearGradient(cx, cy - 16, cx, cy, 0);
         r->SetCircularGradient(cx, cy - 16, 32, 1);
         r->AddEllipse(cx, cy, rd + wo, rd + wo, 1);
         // The opposite direction cuts a hole under non-zero winding, leaving a ring from radius
         // 11.79 to 14. The disc of radius 12.5 drawn later overlaps its inner rim.
         r->AddEllipse(cx, cy, rd - 0.70710678, rd - 0.70710678, 0);
         r->DrawPath(3);
         // DrawPath keeps the path, so without this the second draw would fill the ring's contours
         // again. cairo_fill clears its own path, so the cairo side needs no such step.
         r->ResetPath();
         r->AddEllipse(cx, cy, rd, rd, 1);
         r->DrawPath(0);
       },
       [&](cairo_t* c) {
         const double cx = 19, cy = 19, rd = 12.5, wo = 1.5;
         cairo_pattern_t* lin = cairo_pattern_create_linear(cx, cy - 16, cx, cy);
         Stops(lin, 0xFFF0E8E0, 0xFF605850);
         cairo_pattern_t* rad = cairo_pattern_create_radial(cx, cy - 16, 0, cx, cy - 16, 32);
         Stops(rad, 0xFFC8C0B8, 0xFF403830);
         cairo_set_source(c, lin);
         cairo_arc(c, cx, cy, rd + wo, 0, 2 * kPi);
         // Without a new sub-path cairo would join the outer circle to the start of the inner one
         // with a line.
         cairo_new_sub_path(c);
         cairo_arc_negative(c, cx, cy, rd - 0.70710678, 0, -2 * kPi);
         cairo_fill(c);
         cairo_set_source(c, rad);
         cairo_arc(c, cx, cy, rd, 0, 2 * kPi);
         cairo_fill(c);
         cairo_pattern_destroy(lin);
         cairo_pattern_destroy(rad);
       },
       0.3, 6},
      {"stroked outline in a gradient", 60, 30,
       [&](kp::TVectorRenderer* r) {
         FillTable(r->GradientTable(0), 0xFFFFFFFF, 0xFF000000);
         // The 2 wide stroke covers rows 3 to 26 with whole pixels; the centres of rows 3 and 26
         // lie outside the gradient's ends and take the end colours.
         r->SetLinearGradient(0, 4, 0, 26, 0);
         r->SetLineWidth(2);
         r->SetLineJoin(0);
         r->MoveTo(5, 4);
         r->LineTo(55, 4);
         r->LineTo(55, 26);
         r->LineTo(5, 26);
         r->ClosePolygon();
         r->DrawPath(1);
       },
       [&](cairo_t* c) {
         cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 26);
         Stops(p, 0xFFFFFFFF, 0xFF000000);
         cairo_set_source(c, p);
         cairo_set_line_width(c, 2);
         cairo_set_line_join(c, CAIRO_LINE_JOIN_MITER);
         cairo_rectangle(c, 5, 4, 50, 22);
         cairo_stroke(c);
         cairo_pattern_destroy(p);
       },
       0.2, 2},
  };
  for (const GradientCase& k : cases) {
    Image ours(k.W, k.H, kBackground), ref(k.W, k.H, kBackground);
    {
      // The scopes end both drawings before the comparison; Ref's destructor flushes the cairo
      // surface into the image.
      Ours r(ours);
      k.Ours(r.R);
    }
    {
      Ref c(ref);
      k.Ref(c.C);
    }
    // Keeps the worst channel rather than an average, so an error in one colour is not diluted by
    // the other three.
    double mean = 0;
    int mx = 0;
    for (int ch = 0; ch < 4; ++ch) {
      Diff d = Compare(ours, ref, ch);
      mean = std::max(mean, d.Mean);
      mx = std::max(mx, d.Max);
    }
    std::printf("%-36s mean %.3f max %d\n", k.Name, mean, mx);
    // Two untouched images would compare as equal, so our side must have changed more than two
    // rows' worth of pixels.
    int painted = 0;
    for (uint32_t p : ours.Px) painted += p != kBackground;
    EXPECT_GT(painted, k.W * 2) << k.Name;
    EXPECT_LE(mean, k.MaxMean) << k.Name;
    EXPECT_LE(mx, k.MaxDiff) << k.Name;
  }
}
