// One 38 x 38 editor knob (flat gauge rail with its value, outline ring, soft
// cap, dot pointer) painted into a surface, as the paint root has every
// knob paint on each frame the knob moves. Timed against filling and copying
// its square, what the cheapest see-through control costs (goal: at most
// 20 times that), and, where cairo is at hand, against cairo drawing the
// same knob with the same layers, radii and gradients (goal: at most half).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchHarness.h"
#include "controls/base/QuickDispMetrics.h"
#include "controls/wheels/VectorWheelPaint.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"

#ifdef KP_BENCH_CAIRO
#include <cairo.h>
#endif

using namespace kp;

namespace {

constexpr int32_t kSide = 38;
constexpr uint32_t kBack = 0x403C36;  // the panel, as a TColor
constexpr double kPi = 3.14159265358979323846;

TVectorWheelInputs EditorKnob() {
  TVectorWheelInputs w;
  w.Width = w.Height = kSide;
  w.Max = 1000;
  w.RailStyle = VWR_FlatGauge;
  w.CapStyle = VWC_SoftBump;
  w.PointerStyle = VWP_Dot;
  w.StartAngle = w.EndAngle = float(1.5 * kPi);
  w.DentSize = 0.08f;
  w.CapColor = 5064512;
  w.FillColor = 3188991;
  w.VectorOptions = OptionBit(vwPointerOnCap) | OptionBit(vwAutoRailColor);
  w.SetRailColor(AddBrightness(kBack, -8));
  w.Value = 620;
  w.DisplayPos = 0.62;
  return w;
}

#ifdef KP_BENCH_CAIRO
// The same knob through cairo, from the radii of the 96 PPI worked example,
// all about the knob's centre (19, 19) in cairo's pixel-edge coordinates:
// rim 17.79..19.5, rail disc 18.5, value sector 18, outline ring
// 14.26..16.46, a cap of 13.56 with a 1.4 ring, a dot of 1.5 at 11.40
// towards the value.
struct TCairoKnob {
  cairo_surface_t* S;
  cairo_t* C;
  TVectorWheelInputs W = EditorKnob();
  TCairoKnob() {
    S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    C = cairo_create(S);
  }
  ~TCairoKnob() {
    cairo_destroy(C);
    cairo_surface_destroy(S);
  }
  void Rgb(uint32_t TColor) {
    cairo_set_source_rgb(C, (TColor & 0xFF) / 255.0, ((TColor >> 8) & 0xFF) / 255.0, ((TColor >> 16) & 0xFF) / 255.0);
  }
  void Annulus(double X, double Y, double Inner, double Outer) {
    cairo_new_path(C);
    cairo_arc(C, X, Y, Outer, 0, 2 * kPi);
    cairo_new_sub_path(C);
    cairo_arc_negative(C, X, Y, Inner, 2 * kPi, 0);
    cairo_fill(C);
  }
  void Disc(double X, double Y, double R) {
    cairo_new_path(C);
    cairo_arc(C, X, Y, R, 0, 2 * kPi);
    cairo_fill(C);
  }
  void Stop(cairo_pattern_t* P, double At, uint32_t TColor) {
    cairo_pattern_add_color_stop_rgb(P, At, (TColor & 0xFF) / 255.0, ((TColor >> 8) & 0xFF) / 255.0,
                                     ((TColor >> 16) & 0xFF) / 255.0);
  }
  void Paint() {
    Rgb(kBack);
    cairo_paint(C);
    const double c = 19;
    const int32_t Y = 19595 * int32_t(W.RailColor & 0xFF) + 38470 * int32_t((W.RailColor >> 8) & 0xFF) +
                      7471 * int32_t((W.RailColor >> 16) & 0xFF);
    const uint32_t Dark = AddBrightness(W.RailColor, MulDivInt(Y, -80, 1 << 24));
    Rgb(Dark);
    Annulus(c, c, 17.79, 19.5);
    Rgb(W.RailColor);
    Disc(c, c, 18.5);
    // The value sector from the bottom, clockwise on screen.
    const double a0 = 0.5 * kPi, a1 = a0 + 2 * kPi * W.DisplayPos;
    Rgb(W.FillColor);
    cairo_new_path(C);
    cairo_move_to(C, c, c);
    cairo_arc(C, c, c, 18, a0, a1);
    cairo_close_path(C);
    cairo_fill(C);
    Rgb(W.AutoOutlineColor);
    Annulus(c, c, 14.26, 16.46);
    // The cap's ring and disc, lit from the top.
    cairo_pattern_t* Ring = cairo_pattern_create_linear(c, c - 16, c, c);
    Stop(Ring, 0, AddBrightness(W.CapColor, 60));
    Stop(Ring, 1, AddBrightness(W.CapColor, -8));
    cairo_set_source(C, Ring);
    Annulus(c, c, 13.56, 13.56 + 1.4);
    cairo_pattern_destroy(Ring);
    cairo_pattern_t* Cap = cairo_pattern_create_radial(c, c - 16, 0, c, c - 16, 32);
    Stop(Cap, 0, AddBrightness(W.CapColor, 24));
    Stop(Cap, 1, AddBrightness(W.CapColor, -28));
    cairo_set_source(C, Cap);
    Disc(c, c, 13.56);
    cairo_pattern_destroy(Cap);
    Rgb(W.FillColor);
    Disc(c + 11.40 * std::cos(a1), c + 11.40 * std::sin(a1), 1.5);
    cairo_surface_flush(S);
  }
};
#endif

}  // namespace

int main() {
  TDispMetrics M;
  M.SetPPI(96);
  const TVectorWheelInputs Knob = EditorKnob();
  const uint32_t Back = ColorToPixel(kBack | 0xFF000000u);
  TDIB Ours(kSide, kSide, 32, true);
  TDIB Fill(kSide, kSide, 32, true), Copy(kSide, kSide, 32, true);
  const TRect Square = Rect(0, 0, kSide, kSide);
  std::vector<kpbench::Case> Cases;
  auto PaintKnob = [&] {
    Ours.FillRect(Square, Back, 256);
    PaintVectorWheel(Ours, Knob, M, nullptr);
  };
  auto FillAndCopy = [&] {
    Fill.FillRect(Square, Back, 256);
    Fill.CopyTo(Copy, 0, 0, Square);
  };
  Cases.push_back(kpbench::LoopCase("editor knob 38x38 vs fill and copy of its square", PaintKnob, FillAndCopy, 20));
  Cases.back().GoalText = "<= 20";
#ifdef KP_BENCH_CAIRO
  TCairoKnob Cairo;
  // The two pictures agree (the reference draws the same knob): the mean
  // channel difference over the square, printed with the table.
  PaintKnob();
  Cairo.Paint();
  double Diff = 0;
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) {
      const uint32_t A = *Ours.PixelWord(x, y);
      const uint32_t B = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(Cairo.S) +
                                                           y * cairo_image_surface_get_stride(Cairo.S))[x];
      for (int k = 0; k < 24; k += 8) Diff += std::abs(int32_t((A >> k) & 0xFF) - int32_t((B >> k) & 0xFF));
    }
  std::printf("knob vs cairo picture: mean channel difference %.2f of 255\n", Diff / (3.0 * kSide * kSide));
  Cases.push_back(kpbench::LoopCase("editor knob 38x38 vs cairo drawing the same knob", PaintKnob,
                                    [&] { Cairo.Paint(); }, 0.5));
  Cases.back().GoalText = "<= 0.5";
#endif
  kpbench::RunCases("gui", Cases);
  return 0;
}
