// Pause markers: one mark per detent just outside the rail, usually outside
// the control itself (which is why the knob measures its outside rectangle).
// The mark of the detent the value rests on takes the fill colour.
#include <algorithm>
#include <cmath>

#include "controls/wheels/VectorWheelFrame_p.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

struct TMarker {
  double A;        // angle of the detent
  uint32_t Colour;
};

// Where the marks start: two line widths outside the knob's square.
double MarkerRadius(const TWheelFrame& F) { return F.HalfSide + 2 * F.LineWidth; }

void DotMarker(const TWheelPaint& P, const TMarker& K) {
  const TWheelFrame& f = P.F;
  const float ds = 2 * f.DotUnit > 0.1f * f.HalfSide ? 2 * f.DotUnit : std::min(0.1f * f.HalfSide, 5 * f.LineWidth);
  const double rd = ds / 2 + 0.5;
  const TXY c = f.PixelPolar(MarkerRadius(f) + rd - 0.5, K.A);
  P.Disc(K.Colour, c.X, c.Y, 0, rd, 1);
}

void ArcMarker(const TWheelPaint& P, const TMarker& K) {
  const TWheelFrame& f = P.F;
  const double r = MarkerRadius(f) + f.DotUnit;
  if (P.Measuring()) {
    // The stroke's outer edge, and the half pixel of a pixel it reaches into.
    P.Reach(f.PixelX, f.PixelY, r + f.DotUnit + 0.5);
    return;
  }
  if (!P.R) return;
  const TXY a = f.Polar(r, K.A - 0.05), b = f.Polar(r, K.A + 0.05);
  P.R->SetLineWidth(2 * f.DotUnit);
  P.R->ResetPath();
  P.R->MoveTo(a.X, a.Y);
  P.R->ArcTo(r, r, 0, false, false, b.X, b.Y);
  P.R->SetLineColor(K.Colour);
  P.R->DrawPath(VR_Stroke);
}

void ArrowMarker(const TWheelPaint& P, const TMarker& K) {
  const TWheelFrame& f = P.F;
  const double rm = MarkerRadius(f), tip = rm + 0.1 * f.HalfSide;
  if (P.Measuring()) {
    P.Reach(f.PixelX, f.PixelY, tip + 1);
    return;
  }
  if (!P.R) return;
  // The tip points outwards; the base follows the marker circle.
  const TXY t = f.Polar(tip, K.A), a = f.Polar(rm, K.A - 0.1), b = f.Polar(rm, K.A + 0.1);
  P.R->ResetPath();
  P.R->MoveTo(t.X, t.Y);
  P.R->LineTo(a.X, a.Y);
  P.R->ArcTo(rm, rm, 0, false, false, b.X, b.Y);
  P.R->ClosePolygon();
  P.R->SetFillColor(K.Colour);
  P.R->DrawPath(VR_Fill);
}

void RulerMarker(const TWheelPaint& P, const TMarker& K) {
  const TWheelFrame& f = P.F;
  const double rm = MarkerRadius(f), w = f.DotUnit + 0.5, l = 2 * f.LineWidth + w;
  P.Line(K.Colour, f.PixelPolar(rm + w - 0.5, K.A), f.PixelPolar(rm + l - w + 0.5, K.A), w, 1);
}

using TMarkerFn = void (*)(const TWheelPaint&, const TMarker&);

// By TVectorWheelPauseStepStyle; the in-ruler style marks the detents with
// the ruler's own ticks.
constexpr TMarkerFn kMarkers[kVectorWheelPauseStepStyles] = {
    nullptr, nullptr, DotMarker, ArcMarker, ArrowMarker, RulerMarker,
};

}  // namespace

void PaintPauseMarkers(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  // Hidden while a press passes over the detents; measured all the same, so
  // the outside rectangle holds them when they come back.
  if (f.MarkerState == 0 || (f.MarkerState == 1 && !P.Measuring())) return;
  if (P.W.PauseStepStyle >= kVectorWheelPauseStepStyles) return;
  const TMarkerFn fn = kMarkers[P.W.PauseStepStyle];
  if (!fn) return;
  const double inv = InvDisplayRange(P.W);
  for (const int32_t v : P.W.PauseValues) {
    const double pos = (double(v) - P.W.Min) * inv;
    const uint32_t colour = !f.Disabled && v == P.W.Value ? f.FillColour : f.RailDarkColour;
    fn(P, TMarker{f.Angle(pos), colour});
  }
}

}  // namespace kp
