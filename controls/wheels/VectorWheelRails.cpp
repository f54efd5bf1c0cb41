// The rail under the knob and the value it carries: the gauges (a disc with a
// dark rim and the value sector over it), the rulers (ticks lit over the
// value) and the line. One function per rail family, chosen by style.
#include <algorithm>
#include <cmath>

#include "controls/wheels/VectorWheelFrame_p.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

// The opacity of the value sector of a knob drawn as disabled.
constexpr uint32_t kDisabledFillOpacity = 0x60;

uint32_t SectorColour(const TWheelFrame& F) { return F.Disabled ? WithOpacity(F.FillColour, kDisabledFillOpacity) : F.FillColour; }

void FillPath(const TWheelPaint& P, uint32_t Colour) {
  P.R->SetFillColor(Colour);
  P.R->DrawPath(VR_Fill);
}

// The gauge's rail surface through the renderer: the path already set,
// lit from below for VWR_Gauge, plain for VWR_FlatGauge.
void FillRailSurface(const TWheelPaint& P, bool Flat) {
  const TWheelFrame& f = P.F;
  if (Flat) {
    FillPath(P, f.RailColour);
    return;
  }
  P.R->SetRadialGradient(f.PathX, f.PathY + f.RailRadius, 2 * f.RailRadius, 0, 1.5, VR_FillPaint);
  P.Shade(f.RailColour, 0, -12, 0, VR_FillPaint);
  P.R->DrawPath(VR_Fill);
}

// A second translucent sector the owner may lay over the rail.
void GhostSector(const TWheelPaint& P) {
  if (!P.W.OnGhostVectorCircle || !P.R) return;
  const TWheelFrame& f = P.F;
  uint32_t colour = f.FillColour;
  float sa = float(f.From), ea = float(f.To), a = float(f.PointerAngle);
  P.W.OnGhostVectorCircle(colour, sa, ea, a);
  P.R->ResetPath();
  if (ea + kWheelTwoPi <= sa)
    P.R->AddEllipse(f.PathX, f.PathY, f.RailRadius, f.RailRadius, 1);
  else
    AddSector(*P.R, f, f.RailRadius, sa, ea);
  FillPath(P, colour | 0x20000000u);
}

void ValueSector(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  P.R->ResetPath();
  AddSector(*P.R, f, f.RailRadius, f.From, f.To);
  FillPath(P, SectorColour(f));
}

void GaugeRail(const TWheelPaint& P, bool Flat) {
  const TWheelFrame& f = P.F;
  const double rimIn = f.RailRadius + 0.5 - 0.70710678, rimOut = f.RailRadius + f.ThinLine + 0.5;
  if (f.FullCircle) {
    P.Disc(f.RimColour, f.PixelX, f.PixelY, rimIn, rimOut, 1);
    if (Flat) {
      P.Disc(f.RailColour, f.PixelX, f.PixelY, 0, f.RailRadius + 0.5, 1);
    } else if (P.R) {
      P.R->ResetPath();
      P.R->AddEllipse(f.PathX, f.PathY, f.RailRadius, f.RailRadius, 1);
      FillRailSurface(P, false);
    }
  } else {
    const double gap = double(P.W.EndAngle) - double(P.W.StartAngle);
    const double end = double(P.W.EndAngle) - kWheelTwoPi;
    if (gap <= kWheelPi / 5) P.Disc(f.RimColour, f.PixelX, f.PixelY, 0, rimOut, 1);
    if (P.R) {
      P.R->ResetPath();
      AddSector(*P.R, f, f.RailRadius, f.Start, end);
      if (gap > kWheelPi / 5) {
        P.R->SetLineWidth(f.ThinLine);
        P.R->SetLineColor(f.RimColour);
        P.R->DrawPath(VR_Stroke);
      }
      FillRailSurface(P, Flat);
    }
  }
  PaintCapShadow(P);
  if (!P.R) return;
  GhostSector(P);
  ValueSector(P);
}

void FlatGaugeRail(const TWheelPaint& P) { GaugeRail(P, true); }
void ShadedGaugeRail(const TWheelPaint& P) { GaugeRail(P, false); }

// A line along the sweep, the value drawn over it in the fill colour.
void LineRail(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  const double w = 0.05 * f.HalfSide < 1 ? 1.0 : std::min(2.0 * f.LineWidth, 0.05 * f.HalfSide);
  if (f.FullCircle) {
    P.Disc(f.RailDarkColour, f.PixelX, f.PixelY, f.RailRadius - w / 2 + 0.5, f.RailRadius + w / 2 + 0.5, 1);
  } else if (P.R) {
    const double end = double(P.W.EndAngle) - kWheelTwoPi;
    const TXY a = f.Polar(f.RailRadius, f.Start), b = f.Polar(f.RailRadius, end);
    P.R->ResetPath();
    P.R->MoveTo(a.X, a.Y);
    P.R->ArcTo(f.RailRadius, f.RailRadius, 0, f.Sweep > kWheelPi, true, b.X, b.Y);
    P.R->SetLineWidth(w);
    P.R->SetLineColor(f.RailDarkColour);
    P.R->DrawPath(VR_Stroke);
  }
  PaintCapShadow(P);
  if (!P.R) return;
  GhostSector(P);
  const double span = std::fabs(f.From - f.To);
  if (span < 1e-9) return;
  P.R->ResetPath();
  if (span >= kWheelTwoPi - 1e-6) {
    P.R->AddEllipse(f.PathX, f.PathY, f.RailRadius + w / 2, f.RailRadius + w / 2, 1);
    P.R->AddEllipse(f.PathX, f.PathY, f.RailRadius - w / 2, f.RailRadius - w / 2, 0);
    FillPath(P, SectorColour(f));
    return;
  }
  const TXY a = f.Polar(f.RailRadius, f.From), b = f.Polar(f.RailRadius, f.To);
  P.R->MoveTo(a.X, a.Y);
  P.R->ArcTo(f.RailRadius, f.RailRadius, 0, span > kWheelPi, f.To < f.From, b.X, b.Y);
  P.R->SetLineWidth(w);
  P.R->SetLineColor(SectorColour(f));
  P.R->DrawPath(VR_Stroke);
}

// --- Rulers --------------------------------------------------------------

// The radii the ticks of a ruler rail are laid out on.
struct TRulerGeometry {
  double TickHalfWidth;
  double TickOuter;  // outer end of the inward ticks
  double TickInner;  // inner limit, just outside gear and cap
  double BigTick, SmallTick;  // signed lengths of a big and a small tick from TickOuter
};

TRulerGeometry RulerGeometry(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  TRulerGeometry g;
  g.TickHalfWidth = f.DotUnit + 0.5;
  g.TickOuter = f.HalfSide - g.TickHalfWidth + 0.5;
  g.TickInner = std::min(g.TickOuter, 1.5 * f.LineWidth + f.GearRadius + g.TickHalfWidth - 0.5);
  if (P.W.GearStyle == VWG_Smooth || P.W.GearStyle == VWG_Cog) g.TickInner = g.TickInner - f.GearRadius * P.W.DentSize * 0.5 + 1;
  const double k = P.W.CapStyle == VWC_GearGlass ? 1 : 2;
  g.BigTick = k * f.GearRadius / 3 - g.TickOuter;
  g.SmallTick = std::max(g.TickInner, g.TickOuter + (2 * g.TickHalfWidth + g.TickInner - g.TickOuter) / 2 - 2 * g.TickHalfWidth) - g.TickOuter;
  return g;
}

// Whether a tick at angle A shows the value: over the value sector with
// vwFillRuler, else only the tick of the detent the value rests on when
// the detents are the ruler's own.
bool TickLit(const TWheelPaint& P, double A) {
  const TWheelFrame& f = P.F;
  if (f.Disabled) return false;
  if (P.HasVector(vwFillRuler)) return std::fabs(f.From - f.To) > 1e-9 && AngleInSector(A, f.From, f.To);
  if (P.W.PauseStepStyle != VWPS_InRuler || P.W.IgnorePauses) return false;
  if (std::find(P.W.PauseValues.begin(), P.W.PauseValues.end(), P.W.Value) == P.W.PauseValues.end()) return false;
  const double cur = f.Angle((double(P.W.Value) - P.W.Min) * InvDisplayRange(P.W));
  return std::fabs(std::remainder(A - cur, kWheelTwoPi)) < 1e-4;
}

// Calls Fn(angle, size, lit) for every tick; a full turn skips the last
// tick, which would lie on the first.
template <typename TFn>
void ForEachTick(const TWheelPaint& P, TFn Fn) {
  const auto& ticks = P.W.RulerTicks;
  size_t n = ticks.size();
  if (P.F.FullCircle && n > 1) --n;
  for (size_t i = 0; i < n; ++i) {
    const double a = P.F.Angle(ticks[i].Position);
    Fn(a, double(ticks[i].Size), TickLit(P, a));
  }
}

// Ticks pointing inwards from the rim: big ones to the cap, small ones half way.
void InwardTicks(const TWheelPaint& P, const TRulerGeometry& G) {
  const TWheelFrame& f = P.F;
  ForEachTick(P, [&](double A, double S, bool Lit) {
    const double l = S < 0 ? G.BigTick : G.SmallTick;
    P.Line(Lit ? f.FillColour : f.RailDarkColour, f.PixelPolar(G.TickOuter + std::fabs(S) * l, A), f.PixelPolar(G.TickOuter, A), G.TickHalfWidth, 1);
  });
}

// A band under the ticks: the whole sweep in one colour, the value in another.
void RulerBand(const TWheelPaint& P, double Inner, double Outer, uint32_t Rest, uint32_t Value) {
  if (!P.R || Outer <= Inner) return;
  const TWheelFrame& f = P.F;
  if (Rest >> 24) {
    P.R->ResetPath();
    AddBandSector(*P.R, f, Inner, Outer, f.Start, f.FullCircle ? f.Start - kWheelTwoPi : double(P.W.EndAngle) - kWheelTwoPi);
    FillPath(P, Rest);
  }
  P.R->ResetPath();
  AddBandSector(*P.R, f, Inner, Outer, f.From, f.To);
  FillPath(P, f.Disabled ? WithOpacity(Value, kDisabledFillOpacity) : Value);
}

void RulerInRail(const TWheelPaint& P) { InwardTicks(P, RulerGeometry(P)); }

// The same ticks in a groove darker than the rail.
void RulerInDeepRail(const TWheelPaint& P) {
  const TRulerGeometry g = RulerGeometry(P);
  const TWheelFrame& f = P.F;
  P.Disc(f.RailDarkColour, f.PixelX, f.PixelY, g.TickOuter + g.SmallTick - g.TickHalfWidth + 0.5 - P.F.LineWidth, f.HalfSide + 0.5, 0.45f);
  InwardTicks(P, g);
}

// Ticks pointing outwards from just outside the cap.
void RulerOutRail(const TWheelPaint& P) {
  const TRulerGeometry g = RulerGeometry(P);
  const TWheelFrame& f = P.F;
  const double from = g.TickInner, reach = g.TickOuter - g.TickInner;
  ForEachTick(P, [&](double A, double S, bool Lit) {
    const double l = (S < 0 ? 1.0 : 0.5) * std::fabs(S) * reach;
    P.Line(Lit ? f.FillColour : f.RailDarkColour, f.PixelPolar(from, A), f.PixelPolar(from + l, A), g.TickHalfWidth, 1);
  });
}

// The value as a translucent band between the small ticks' ends and the rim.
void InterFillRail(const TWheelPaint& P) {
  const TRulerGeometry g = RulerGeometry(P);
  const TWheelFrame& f = P.F;
  RulerBand(P, g.TickOuter + g.SmallTick - g.TickHalfWidth, g.TickOuter + g.TickHalfWidth - 0.5, 0, WithOpacity(f.FillColour, 0x58));
  InwardTicks(P, g);
}

// The value as a solid strip just inside the small ticks.
void InterFillInRail(const TWheelPaint& P) {
  const TRulerGeometry g = RulerGeometry(P);
  const TWheelFrame& f = P.F;
  const double outer = g.TickOuter + g.SmallTick - g.TickHalfWidth, inner = outer - 1.5 * f.LineWidth;
  RulerBand(P, inner, outer, f.RailDarkColour, f.FillColour);
  InwardTicks(P, g);
}

// A solid band where the ticks would be, in the rail's dark shade with the
// value over it: at the rim (In) or just outside the cap (Out).
void SolidRulerInRail(const TWheelPaint& P) {
  const TRulerGeometry g = RulerGeometry(P);
  RulerBand(P, g.TickOuter + g.SmallTick - g.TickHalfWidth, g.TickOuter + g.TickHalfWidth - 0.5, P.F.RailDarkColour, P.F.FillColour);
}

void SolidRulerOutRail(const TWheelPaint& P) {
  const TRulerGeometry g = RulerGeometry(P);
  RulerBand(P, g.TickInner - g.TickHalfWidth + 0.5, g.TickInner + (g.TickOuter - g.TickInner) / 2, P.F.RailDarkColour, P.F.FillColour);
}

using TRailFn = void (*)(const TWheelPaint&);

struct TRailKind {
  TRailFn Fn;
  bool ShadowUnderValue;  // the rail draws the cap's shadow under its value sector
};

constexpr TRailKind kRails[kVectorWheelRailStyles] = {
    {nullptr, false},            // VWR_None
    {RulerInRail, false},        // VWR_RulerIn
    {RulerOutRail, false},       // VWR_RulerOut
    {InterFillInRail, false},    // VWR_InterFillIn
    {InterFillRail, false},      // VWR_InterFill
    {SolidRulerInRail, false},   // VWR_SolidRulerIn
    {SolidRulerOutRail, false},  // VWR_SolidRulerOut
    {ShadedGaugeRail, true},     // VWR_Gauge
    {FlatGaugeRail, true},       // VWR_FlatGauge
    {LineRail, true},            // VWR_Line
    {RulerInDeepRail, false},    // VWR_RulerInDeep
};

}  // namespace

bool PaintRail(const TWheelPaint& P) {
  if (P.W.RailStyle >= kVectorWheelRailStyles) return false;
  const TRailKind& k = kRails[P.W.RailStyle];
  if (k.Fn) k.Fn(P);
  return k.ShadowUnderValue;
}

}  // namespace kp
