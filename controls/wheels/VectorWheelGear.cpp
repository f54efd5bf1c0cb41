// The gear: a toothed ring around the cap that turns with the value, filled
// with the shading of its texture and outlined like the cap. One path builder
// per gear style, one row of shading per texture.
#include <algorithm>
#include <cmath>

#include "controls/wheels/VectorWheelFrame_p.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

// The angular layout of the teeth: pitch, half-width of a tooth at its root
// and at its tip, and the first tooth's angle (it sits on the pointer).
struct TTeeth {
  int32_t N;
  double Pitch, Root, Tip, First;
};

TTeeth Teeth(const TWheelPaint& P) {
  TTeeth t;
  t.N = std::clamp<int32_t>(P.W.DentCount, 1, 28);
  t.Pitch = kWheelTwoPi / t.N;
  // DentGap -1..1 widens or narrows the gaps between the teeth.
  const double share = std::clamp(0.5 - 0.35 * double(P.W.DentGap), 0.15, 0.85);
  t.Root = 0.5 * share * t.Pitch;
  t.Tip = 0.7 * t.Root;
  t.First = P.F.PointerAngle;
  return t;
}

void ArcAt(IVectorRenderer& R, const TWheelFrame& F, double Radius, double A0, double A1) {
  const TXY b = F.Polar(Radius, A1);
  R.ArcTo(Radius, Radius, 0, std::fabs(A1 - A0) > kWheelPi, A1 < A0, b.X, b.Y);
}

// Flat-topped teeth with straight flanks.
void CogPath(const TWheelPaint& P, const TTeeth& T) {
  const TWheelFrame& f = P.F;
  IVectorRenderer& r = *P.R;
  const TXY s = f.Polar(f.GearInner, T.First - T.Root);
  r.MoveTo(s.X, s.Y);
  for (int32_t i = 0; i < T.N; ++i) {
    const double c = T.First + i * T.Pitch;
    const TXY a = f.Polar(f.GearOuter, c - T.Tip), b = f.Polar(f.GearInner, c + T.Root);
    r.LineTo(a.X, a.Y);
    ArcAt(r, f, f.GearOuter, c - T.Tip, c + T.Tip);
    r.LineTo(b.X, b.Y);
    ArcAt(r, f, f.GearInner, c + T.Root, c + T.Pitch - T.Root);
  }
  r.ClosePolygon();
}

// Rounded lobes: one quadratic curve from root to root over each tooth.
void SmoothPath(const TWheelPaint& P, const TTeeth& T) {
  const TWheelFrame& f = P.F;
  IVectorRenderer& r = *P.R;
  // The curve's middle lies half way between the chord and the control
  // point, so this control point makes it peak at the tooth tip radius.
  const double ctl = 2 * f.GearOuter - f.GearInner * std::cos(T.Pitch / 2);
  const TXY s = f.Polar(f.GearInner, T.First - T.Pitch / 2);
  r.MoveTo(s.X, s.Y);
  for (int32_t i = 0; i < T.N; ++i) {
    const double c = T.First + i * T.Pitch;
    const TXY k = f.Polar(ctl, c);
    const TXY e = f.Polar(f.GearInner, c + T.Pitch / 2);
    r.QuadTo(k.X, k.Y, e.X, e.Y);
  }
  r.ClosePolygon();
}

// A round body with a rounded notch between every two teeth.
void DentedPath(const TWheelPaint& P, const TTeeth& T) {
  const TWheelFrame& f = P.F;
  IVectorRenderer& r = *P.R;
  const double depth = f.GearOuter - f.GearInner, ctl = f.GearOuter - 2 * depth;
  const TXY s = f.Polar(f.GearOuter, T.First + T.Root);
  r.MoveTo(s.X, s.Y);
  for (int32_t i = 0; i < T.N; ++i) {
    const double c = T.First + i * T.Pitch + T.Pitch / 2;  // the notch lies between the teeth
    const TXY k = f.Polar(ctl, c), e = f.Polar(f.GearOuter, c + (T.Pitch / 2 - T.Root));
    const TXY a = f.Polar(f.GearOuter, c - (T.Pitch / 2 - T.Root));
    r.LineTo(a.X, a.Y);
    r.QuadTo(k.X, k.Y, e.X, e.Y);
    ArcAt(r, f, f.GearOuter, c + (T.Pitch / 2 - T.Root), c + T.Pitch / 2 + T.Root);
  }
  r.ClosePolygon();
}

using TGearPathFn = void (*)(const TWheelPaint&, const TTeeth&);

constexpr TGearPathFn kGearPaths[kVectorWheelGearStyles] = {nullptr, SmoothPath, CogPath, DentedPath};

// How a texture spreads and shades the gear colour.
enum class TSpread : uint8_t { Plain, Circular, FromBelow, Vertical, UnderFill, Glow };

struct TTexture {
  TSpread Spread;
  int16_t Start, End;  // brightness offsets from the gear colour
  float Curve;
  uint8_t Opacity;
};

constexpr TTexture kTextures[kVectorWheelGearTextures] = {
    {TSpread::Circular, 40, -30, 0, 0xFF},     // VWGT_Glossy
    {TSpread::FromBelow, -24, 30, 0, 0xFF},    // VWGT_AltGlossy
    {TSpread::Circular, 72, -8, 0, 0xFF},      // VWGT_BrightGlossy
    {TSpread::Vertical, 60, -40, -0.5f, 0xFF}, // VWGT_HardGlossy
    {TSpread::Circular, 30, -20, 0.25f, 0xFF}, // VWGT_SmoothGlossy
    {TSpread::Circular, 20, -20, 0, 0xFF},     // VWGT_MidGlossy
    {TSpread::Vertical, 40, -40, 0, 0xFF},     // VWGT_LinearGlossy
    {TSpread::UnderFill, 0, 0, 0, 0xFF},       // VWGT_UnderColor
    {TSpread::Plain, 0, 0, 0, 0x90},           // VWGT_Glass
    {TSpread::Glow, 0, 0, 0, 0xFF},            // VWGT_Glow
    {TSpread::Plain, 0, 0, 0, 0xFF},           // VWGT_Plain
    {TSpread::Vertical, 50, -50, -0.5f, 0xFF}, // VWGT_BevelledGlossy
};

void SetGearPaint(const TWheelPaint& P, const TTexture& T) {
  const TWheelFrame& f = P.F;
  IVectorRenderer& r = *P.R;
  const uint32_t c = WithOpacity(P.W.GearColor, T.Opacity);
  const double go = f.GearOuter;
  switch (T.Spread) {
    case TSpread::Plain:
      r.SetFillColor(c);
      return;
    case TSpread::UnderFill:
      r.SetFillColor(Opaque(LerpColor(f.FillColour, c, 72)));
      return;
    case TSpread::Circular:
      r.SetCircularGradient(f.PathX, f.PathY - go, 2 * go, VR_FillPaint);
      break;
    case TSpread::FromBelow:
      r.SetRadialGradient(f.PathX, f.PathY + go, 2 * go, 0, 1.3, VR_FillPaint);
      break;
    case TSpread::Vertical:
      r.SetLinearGradient(f.PathX, f.PathY - go, f.PathX, f.PathY + go, VR_FillPaint);
      break;
    case TSpread::Glow:
      r.SetCircularGradient(f.PathX, f.PathY, go, VR_FillPaint);
      P.Dib.SetGradient(Opaque(P.W.HighlightColor), Opaque(c), 0.3, 0, VR_FillPaint);
      return;
  }
  P.Shade(c, T.Start, T.End, T.Curve, VR_FillPaint);
}

// A soft shadow a little below the gear.
constexpr float kGearShadowAlpha = 0.35f;

}  // namespace

void PaintGear(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  if (!f.GearDrawn || P.W.GearStyle >= kVectorWheelGearStyles) return;
  if (P.W.GearShadowSize > 0) {
    const double dy = P.W.GearShadowSize * f.GearOuter * 0.5;
    P.Disc(0xFF000000, f.PixelX, f.PixelY + dy, 0, f.GearOuter + 0.5, kGearShadowAlpha);
  }
  if (P.Measuring() || !P.R) return;
  const uint8_t tex = P.W.GearTexture < kVectorWheelGearTextures ? P.W.GearTexture : 0;
  P.R->ResetPath();
  kGearPaths[P.W.GearStyle](P, Teeth(P));
  SetGearPaint(P, kTextures[tex]);
  P.R->SetLineColor(P.W.AutoOutlineColor | 0xFF000000u);
  P.R->SetLineWidth(0.75 * f.OutlineWidth);
  P.R->DrawPath(VR_FillAndStroke);
}

}  // namespace kp
