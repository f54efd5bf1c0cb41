// The pointer at the value's angle, on the cap's track or, off the cap, on
// the gear's. One function per pointer style.
#include <algorithm>
#include <cmath>

#include "controls/wheels/VectorWheelFrame_p.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

float PointerAlpha(const TWheelFrame& F) { return F.Disabled ? 1.0f / 3 : 1.0f; }

uint32_t LineColour(const TWheelPaint& P) {
  return P.HasVector(vwPointerWithGearColor) ? Opaque(P.W.GearColor) : P.F.FillColour;
}

// The dot's radius and where its centre lies from the knob's centre.
struct TDot {
  double D, At;
};

TDot DotPlace(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  if (f.PointerOnCap) {
    const double d = std::clamp<double>(f.PointerLength / 16, f.LineWidth, 3 * f.LineWidth);
    return {d, 0.975 * f.PointerLength - 1.5 * f.LineWidth - d};
  }
  const double d = std::clamp<double>(0.2 * f.PointerLength, f.LineWidth, 1.5 * f.LineWidth);
  return {d, f.PointerFrom + (P.W.GearStyle == VWG_Smooth ? 0.6 : 0.5) * f.PointerLength};
}

void Dot(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  const TDot d = DotPlace(P);
  const TXY c = f.PixelPolar(d.At, f.PointerAngle);
  P.Disc(f.FillColour, c.X, c.Y, 0, d.D + 0.5, PointerAlpha(f));
}

void GlowDot(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  const TDot d = DotPlace(P);
  const TXY c = f.PixelPolar(d.At, f.PointerAngle);
  if (!f.Disabled) {
    if (P.Measuring()) {
      P.Reach(c.X, c.Y, 4 * d.D + 0.5);
    } else {
      P.Dib.SetPixelMode(pmAdd);
      P.Dib.FillGlowCircle(ColorToPixel(f.FillColour), float(c.X), float(c.Y), 0, float(4 * d.D + 0.5), 0.5f, 16);
      P.Dib.SetPixelMode(pmNormal);
    }
  }
  Dot(P);
}

// The radial extent of a line pointer: from R1 to R2 from the centre.
struct TSpan {
  double R1, R2, Half;  // Half: the line's half-width (its radius less the AA half pixel)
};

TSpan LineSpan(const TWheelPaint& P, double From, double To) {
  const TWheelFrame& f = P.F;
  if (f.PointerOnCap) {
    const double wl = std::clamp<double>(0.1 * f.PointerLength, 0.8333 * f.LineWidth, 1.16667 * f.LineWidth);
    return {f.PointerFrom + From * f.PointerLength, f.PointerFrom + To * f.PointerLength, wl};
  }
  return {f.PointerFrom + From * f.PointerLength, f.PointerFrom + To * f.PointerLength, f.LineWidth};
}

void StraightLine(const TWheelPaint& P, const TSpan& S, uint32_t Colour) {
  const TWheelFrame& f = P.F;
  P.Line(Colour, f.PixelPolar(S.R1, f.PointerAngle), f.PixelPolar(S.R2, f.PointerAngle), S.Half + 0.5, PointerAlpha(f));
}

void ShortLine(const TWheelPaint& P) { StraightLine(P, LineSpan(P, 1.0 / 3, 1 - 1.0 / 24), LineColour(P)); }

// The long and the longest line both run the whole track.
void LongLine(const TWheelPaint& P) { StraightLine(P, LineSpan(P, 0, 1), LineColour(P)); }

// A line with a lit edge: the line in a darker shade, and a thinner, lighter
// line along its upper-left side.
void BevelledLine(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  const TSpan s = LineSpan(P, 0.2, 1 - 1.0 / 24);
  const uint32_t c = LineColour(P);
  StraightLine(P, s, ShadeByLuminance(c, -48));
  const double n = 0.35 * s.Half;  // shift across the line, towards the light
  const double nx = -std::sin(f.PointerAngle) * n, ny = -std::cos(f.PointerAngle) * n;
  const double sx = nx - ny > 0 ? -1 : 1;  // the side facing the top left
  TSpan lit = s;
  lit.Half = 0.55 * s.Half;
  const TXY a = f.PixelPolar(lit.R1, f.PointerAngle), b = f.PixelPolar(lit.R2, f.PointerAngle);
  P.Line(ShadeByLuminance(c, 40), {a.X + sx * nx, a.Y + sx * ny}, {b.X + sx * nx, b.Y + sx * ny}, lit.Half + 0.5,
         PointerAlpha(f));
}

// A groove cut into the cap with the line lying in it.
void LongLineDeep(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  TSpan s = LineSpan(P, 0, 1);
  TSpan groove = s;
  groove.Half = f.PointerOnCap ? s.Half + f.LineWidth : 3 * f.LineWidth;
  P.Line(0xFF000000, f.PixelPolar(groove.R1, f.PointerAngle), f.PixelPolar(groove.R2, f.PointerAngle), groove.Half + 0.5, 0.35f);
  StraightLine(P, s, LineColour(P));
}

// A dimple near the edge, shaded like a hollow lit from the top.
void Hole(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  double r = 0.14 * f.PointerLength;
  if (f.PointerOnCap && P.W.FXLevel > 0) r *= std::pow(2.0, 0.5 * P.W.FXLevel);
  const TXY c = f.Polar(f.PointerFrom + 0.925 * (f.PointerLength - r), f.PointerAngle);
  if (P.Measuring()) {
    P.Reach(c.X - 0.5, c.Y - 0.5, r + 1);
    return;
  }
  if (!P.R) return;
  P.R->ResetPath();
  P.R->AddEllipse(c.X, c.Y, r, r, 1);
  P.R->SetCircularGradient(c.X, c.Y + r / 3, 4 * r / 3, VR_FillPaint);
  P.Shade(f.Disabled ? WithOpacity(f.FillColour, 0x55) : f.FillColour, 16, -32, 0, VR_FillPaint);
  P.R->DrawPath(VR_Fill);
}

using TPointerFn = void (*)(const TWheelPaint&);

constexpr TPointerFn kPointers[kVectorWheelPointerStyles] = {
    nullptr,       // VWP_None
    Dot,           // VWP_Dot
    GlowDot,       // VWP_GlowDot
    ShortLine,     // VWP_ShortLine
    LongLine,      // VWP_LongLine
    LongLine,      // VWP_LongestLine
    BevelledLine,  // VWP_BevelledLine
    Hole,          // VWP_Hole
    LongLineDeep,  // VWP_LongLineDeep
};

}  // namespace

void PaintPointer(const TWheelPaint& P) {
  if (P.W.PointerStyle >= kVectorWheelPointerStyles) return;
  if (const TPointerFn fn = kPointers[P.W.PointerStyle]) fn(P);
}

}  // namespace kp
