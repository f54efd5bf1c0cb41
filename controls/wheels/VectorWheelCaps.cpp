// The cap: its outline ring, its shadow and the cap itself. Most caps are a
// disc with a ring drawn by the renderer from two gradient tables, which a
// row of the table below describes; the caps made differently have a
// function of their own.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/wheels/VectorWheelFrame_p.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

// How a gradient table is spread over the cap.
enum class TSpread : uint8_t {
  None,
  Upper,         // linear from the cap's top to its centre
  Vertical,      // linear from the cap's top to its bottom
  Circular,      // circular about the cap's top, reaching its diameter
  RadialTop,     // radial about the cap's top, stretched by Aspect
  RadialBottom,  // radial about the cap's bottom
  RadialDisc,    // radial about the disc's top, reaching the disc's diameter
};

struct TGrad {
  TSpread Spread;
  float Aspect;
  int16_t Start, End;  // brightness offsets from the cap colour
  float Curve;
};

enum class TDisc : uint8_t { Soft, GearBump };  // DiscRadius, or OutlineInner + LineWidth - OutlineWidth / 2
enum class TBlackRing : uint8_t { WithGear, Never, Always };

struct TCapRow {
  uint8_t Style;
  TDisc Disc;
  TBlackRing Ring;
  TGrad Ring0, Ring0Gear;  // table 0 (the ring), without and with a gear
  TGrad Fill1;             // table 1 (the disc)
  bool ScaleByLuma;        // offsets scaled by the cap colour's luma (bevelled caps)
  uint8_t Extra;           // further layer
};

constexpr uint8_t kNoExtra = 0, kChromeShine = 1, kBevelFacet = 2;

constexpr TGrad G(TSpread S, int16_t A, int16_t B, float C = 0, float Aspect = 1) { return {S, Aspect, A, B, C}; }

const TCapRow kRows[] = {
    {VWC_SoftBump, TDisc::Soft, TBlackRing::WithGear, G(TSpread::Upper, 60, -8), G(TSpread::Upper, 52, -12),
     G(TSpread::Circular, 24, -28, 0.05f), false, kNoExtra},
    {VWC_SoftBump2, TDisc::Soft, TBlackRing::WithGear, G(TSpread::Upper, 60, -8), G(TSpread::Upper, 52, -12),
     G(TSpread::RadialBottom, -28, 24, 0.25f, 4.0f / 3), false, kNoExtra},
    {VWC_SofterBump, TDisc::Soft, TBlackRing::WithGear, G(TSpread::Upper, 48, -32), G(TSpread::Upper, 48, -32),
     G(TSpread::RadialTop, 12, -20, 0, 2), false, kNoExtra},
    {VWC_GearBumpIn, TDisc::GearBump, TBlackRing::Never, G(TSpread::Upper, -12, -16, 1),
     G(TSpread::Upper, -12, -16, 1), G(TSpread::RadialTop, 24, -28, 0, 1.3f), false, kNoExtra},
    {VWC_GearBumpOut, TDisc::GearBump, TBlackRing::Never, G(TSpread::Upper, 64, -18, -0.5f),
     G(TSpread::Upper, 64, -18, -0.5f), G(TSpread::RadialTop, 24, -28, 0, 1.3f), false, kNoExtra},
    {VWC_GearHole, TDisc::Soft, TBlackRing::Never, G(TSpread::Vertical, -44, 8), G(TSpread::Vertical, -44, 8),
     G(TSpread::RadialDisc, -32, -8, 0, 2), false, kNoExtra},
    {VWC_Chrome4, TDisc::Soft, TBlackRing::WithGear, G(TSpread::Upper, 56, -12), G(TSpread::Upper, 56, -12),
     G(TSpread::Circular, 20, -32), false, kChromeShine},
    {VWC_Bevelled, TDisc::Soft, TBlackRing::WithGear, G(TSpread::Vertical, 44, -32, -0.5f),
     G(TSpread::Vertical, 44, -32, -0.5f), G(TSpread::Vertical, 8, -16, -0.5f), true, kBevelFacet},
    {VWC_BevelledDeep, TDisc::Soft, TBlackRing::Always, G(TSpread::Vertical, 44, -32, -0.5f),
     G(TSpread::Vertical, 44, -32, -0.5f), G(TSpread::Vertical, 8, -16, -0.5f), true, kBevelFacet},
};

const TCapRow* FindRow(uint8_t Style) {
  for (const TCapRow& r : kRows)
    if (r.Style == Style) return &r;
  return nullptr;
}

void Spread(const TWheelPaint& P, const TGrad& G, int Index) {
  const TWheelFrame& f = P.F;
  IVectorRenderer& r = *P.R;
  const double rc = f.CapRadius;
  switch (G.Spread) {
    case TSpread::None:
      return;
    case TSpread::Upper:
      r.SetLinearGradient(f.PathX, f.PathY - rc, f.PathX, f.PathY, Index);
      return;
    case TSpread::Vertical:
      r.SetLinearGradient(f.PathX, f.PathY - rc, f.PathX, f.PathY + rc, Index);
      return;
    case TSpread::Circular:
      r.SetCircularGradient(f.PathX, f.PathY - rc, 2 * rc, Index);
      return;
    case TSpread::RadialTop:
      r.SetRadialGradient(f.PathX, f.PathY - rc, 2 * rc, 0, G.Aspect, Index);
      return;
    case TSpread::RadialBottom:
      r.SetRadialGradient(f.PathX, f.PathY + rc, 2 * rc, 0, G.Aspect, Index);
      return;
    case TSpread::RadialDisc:
      r.SetRadialGradient(f.PathX, f.PathY - f.DiscRadius, 2 * f.DiscRadius, 0, G.Aspect, Index);
      return;
  }
}

void Shade(const TWheelPaint& P, const TGrad& G, int Index, float K) {
  Spread(P, G, Index);
  P.Shade(P.F.CapColour, int32_t(std::lround(G.Start * K)), int32_t(std::lround(G.End * K)), G.Curve,
                         Index);
}

// Luma of the cap colour in 0..1 times 3.7: bright caps get deeper bevels.
float BevelScale(uint32_t C) {
  const float y = (0.299f * (C & 0xFF) + 0.587f * ((C >> 8) & 0xFF) + 0.114f * ((C >> 16) & 0xFF)) / 256;
  return 3.7037037f * y;
}

// The dark ring that seats a cap inside a gear.
void BlackRing(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  P.Disc(0xFF000000, f.PixelX, f.PixelY, f.OutlineInner, f.CapRadius + 0.125 + 1.0 / 3, 0.6f);
}

// An additive highlight of two opposite lobes, like light on turned metal.
void ChromeShine(const TWheelPaint& P, double Radius, int32_t Lobes, float Alpha) {
  const TWheelFrame& f = P.F;
  if (P.Measuring()) return;
  P.Dib.SetPixelMode(pmAdd);
  P.Dib.FillShadedCircle(0x40404040, Lobes, float(f.PixelX), float(f.PixelY), 0, float(Radius + 0.5), Alpha, 0, 0, 0, 0, 0);
  P.Dib.SetPixelMode(pmNormal);
}

// A lighter facet on the disc, centred on the pointer, so the bevel turns.
void BevelFacet(const TWheelPaint& P, double Radius, float K) {
  const TWheelFrame& f = P.F;
  P.R->ResetPath();
  AddSector(*P.R, f, Radius, f.PointerAngle - 0.7, f.PointerAngle + 0.7);
  P.R->SetFillColor(WithOpacity(AddBrightness(f.CapColour, int32_t(std::lround(24 * K))), 0x50));
  P.R->DrawPath(VR_Fill);
}

void TableCap(const TWheelPaint& P, const TCapRow& Row) {
  const TWheelFrame& f = P.F;
  if (Row.Ring == TBlackRing::Always || (Row.Ring == TBlackRing::WithGear && f.GearDrawn)) BlackRing(P);
  if (P.Measuring() || !P.R) return;
  const float k = Row.ScaleByLuma ? BevelScale(f.CapColour) : 1;
  const double disc = Row.Disc == TDisc::Soft ? f.DiscRadius : f.OutlineInner + f.LineWidth - f.OutlineWidth / 2;
  Shade(P, f.GearDrawn ? Row.Ring0Gear : Row.Ring0, VR_LinePaint, k);
  Shade(P, Row.Fill1, VR_FillPaint, k);
  P.Dib.FillDiscWithRing(f.PathX, f.PathY, disc, f.OutlineWidth);
  if (Row.Extra == kChromeShine) ChromeShine(P, disc, 2, 0.5f);
  if (Row.Extra == kBevelFacet) BevelFacet(P, disc, k);
}

// --- Caps made otherwise ---------------------------------------------------

void NoneCap(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  P.Disc(0xFF000000, f.PixelX, f.PixelY, f.CapRadius + 0.5 - 1.5 * f.LineWidth, f.CapRadius + 0.5, 0.5f);
}

void FlatCap(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  if (!P.R) return;
  P.R->ResetPath();
  P.R->AddEllipse(f.PathX, f.PathY, f.DiscRadius, f.DiscRadius, 1);
  P.R->SetFillColor(f.CapColour);
  P.R->DrawPath(VR_Fill);
}

// The cap colour brightened or darkened, as a two-colour table.
void TwoShades(const TWheelPaint& P, uint32_t Base, int32_t A, int32_t B, int Index) {
  P.Dib.SetGradient(Opaque(AddBrightness(Base, A)), Opaque(AddBrightness(Base, B)), 0, 0, Index);
}

void ChromeCapFrom(const TWheelPaint& P, uint32_t Base) {
  const TWheelFrame& f = P.F;
  if (f.GearDrawn) BlackRing(P);
  if (!P.R) return;
  P.R->SetLinearGradient(f.PathX, f.PathY - f.CapRadius, f.PathX, f.PathY, VR_LinePaint);
  TwoShades(P, Base, 48, -24, VR_LinePaint);
  P.R->SetCircularGradient(f.PathX, f.PathY - f.CapRadius, 2 * f.CapRadius, VR_FillPaint);
  TwoShades(P, Base, 24, -40, VR_FillPaint);
  P.Dib.FillDiscWithRing(f.PathX, f.PathY, f.DiscRadius, f.OutlineWidth);
  ChromeShine(P, f.DiscRadius, 2, 0.6f);
}

void ChromeCap(const TWheelPaint& P) { ChromeCapFrom(P, P.W.HighlightColor); }
void Chrome6Cap(const TWheelPaint& P) { ChromeCapFrom(P, P.F.CapColour); }

void GearChromeCap(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  const double r = f.OutlineInner + f.OutlineWidth / 2;
  if (P.R) {
    P.R->ResetPath();
    P.R->AddEllipse(f.PathX, f.PathY, r, r, 1);
    P.R->SetCircularGradient(f.PathX, f.PathY - f.CapRadius, 2 * f.CapRadius, VR_FillPaint);
    P.Shade(f.CapColour, 20, -32, 0, VR_FillPaint);
    P.R->DrawPath(VR_Fill);
    ChromeShine(P, r, 3, 0.45f);
  }
  P.Disc(P.W.AutoOutlineColor, f.PixelX, f.PixelY, r + 0.5 - f.OutlineWidth, r + 0.5, 1);
}

// Caps drawn with the circle primitives only: a disc, then highlights.
void PlainDisc(const TWheelPaint& P, uint32_t Colour) {
  const TWheelFrame& f = P.F;
  P.Disc(Colour, f.PixelX, f.PixelY, 0, f.DiscRadius + f.OutlineWidth + 0.5, 1);
}

void Shine(const TWheelPaint& P, uint32_t Pixel, int32_t Lobes, double Radius, float Alpha, uint8_t Flags,
           float Angle, bool Add) {
  const TWheelFrame& f = P.F;
  if (P.Measuring()) return;
  if (Add) P.Dib.SetPixelMode(pmAdd);
  P.Dib.FillShadedCircle(Pixel, Lobes, float(f.PixelX), float(f.PixelY), 0, float(Radius), Alpha, Flags, Angle, 0, 0, 0);
  if (Add) P.Dib.SetPixelMode(pmNormal);
}

void Chrome2Cap(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  PlainDisc(P, AddBrightness(f.CapColour, -8));
  Shine(P, 0x50505050, 4, f.DiscRadius + f.OutlineWidth + 0.5, 0.7f, 0, 0, true);
}

void Chrome3Cap(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  PlainDisc(P, f.CapColour);
  if (P.R) {
    const double r = f.DiscRadius + f.OutlineWidth / 2;
    P.R->ResetPath();
    P.R->AddEllipse(f.PathX, f.PathY, r, r, 1);
    P.R->SetLineWidth(f.OutlineWidth);
    P.R->SetLinearGradient(f.PathX, f.PathY - f.CapRadius, f.PathX, f.PathY + f.CapRadius, VR_LinePaint);
    P.Shade(f.CapColour, 16, -28, 0, VR_LinePaint);
    P.R->DrawPath(VR_Stroke);
  }
  Shine(P, 0xFFFFFFFF, 2, f.DiscRadius, 0.3f, 0, 0, false);
}

void Chrome5Cap(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  PlainDisc(P, AddBrightness(f.CapColour, -12));
  Shine(P, 0xFFFFFFFF, 1, f.DiscRadius + f.OutlineWidth + 0.5, 0.35f, 0, 0, false);
  Shine(P, 0xFFFFFFFF, 3, f.DiscRadius, 0.15f, 0, 0, false);
}

// A ring in a mix of the fill colour around a plain disc.
void RingCapWith(const TWheelPaint& P, int32_t Mix) {
  const TWheelFrame& f = P.F;
  PlainDisc(P, f.CapColour);
  const uint32_t ring = LerpColor(f.FillColour, f.CapColour, Mix);
  P.Disc(ring, f.PixelX, f.PixelY, f.DiscRadius + 0.5 - f.OutlineWidth / 2, f.DiscRadius + f.OutlineWidth + 0.5, 1);
}

void ColorRingCap(const TWheelPaint& P) {
  RingCapWith(P, 176);
  Shine(P, 0xFFFFFFFF, 1, P.F.DiscRadius, 0.2f, 0, 0, false);
}

// The ring lights up with the highlight.
void LEDRingCap(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  RingCapWith(P, 96 + (f.Disabled ? 0 : int32_t(std::lround(160 * P.W.FXLevel))));
  Shine(P, ColorToPixel(f.FillColour) & 0x00FFFFFF, 2, f.DiscRadius + f.OutlineWidth + 0.5, 0.35f, 0, 0, true);
}

void GearGlowCap(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  if (!P.Measuring()) {
    P.Dib.SetPixelMode(pmAdd);
    P.Dib.FillRimCircle(ColorToPixel(ScaleColorRGB(f.FillColour, 128)) & 0x00FFFFFF, false, float(f.PixelX), float(f.PixelY),
                        float(f.DiscRadius * 0.5), float(f.DiscRadius + f.OutlineWidth + 0.5), 1);
    P.Dib.SetPixelMode(pmNormal);
  }
  P.Disc(f.CapColour, f.PixelX, f.PixelY, 0, f.DiscRadius + 0.5, 0.5f);
}

void GearGlassCap(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  if (!P.R) return;
  const double r = f.DiscRadius + f.OutlineWidth;
  P.R->ResetPath();
  P.R->AddEllipse(f.PathX, f.PathY, r, r, 1);
  P.R->SetCircularGradient(f.PathX, f.PathY - f.CapRadius, 2 * f.CapRadius, VR_FillPaint);
  P.Dib.SetGradient(WithOpacity(AddBrightness(P.W.HighlightColor, 16), 0xA0), WithOpacity(f.CapColour, 0xD0), 0, 0,
                    VR_FillPaint);
  P.R->DrawPath(VR_Fill);
  Shine(P, 0x30303030, 2, r + 0.5, 0.6f, 0, 0, true);
  // The reflection of a window on the upper half.
  P.R->ResetPath();
  P.R->AddEllipse(f.PathX, f.PathY - 0.42 * r, 0.72 * r, 0.5 * r, 1);
  P.R->SetLinearGradient(f.PathX, f.PathY - 0.92 * r, f.PathX, f.PathY + 0.08 * r, VR_FillPaint);
  P.Dib.SetGradient(0x70FFFFFF, 0x00FFFFFF, 0, 0, VR_FillPaint);
  P.R->DrawPath(VR_Fill);
}

using TCapFn = void (*)(const TWheelPaint&);

struct TOwnCap {
  uint8_t Style;
  TCapFn Fn;
};

const TOwnCap kOwnCaps[] = {
    {VWC_None, NoneCap},         {VWC_Flat, FlatCap},           {VWC_Chrome, ChromeCap},
    {VWC_Chrome6, Chrome6Cap},   {VWC_GearChrome, GearChromeCap}, {VWC_Chrome2, Chrome2Cap},
    {VWC_Chrome3, Chrome3Cap},   {VWC_Chrome5, Chrome5Cap},     {VWC_ColorRing, ColorRingCap},
    {VWC_LEDRing, LEDRingCap},   {VWC_GearGlow, GearGlowCap},   {VWC_GearGlass, GearGlassCap},
};

bool CastsShadow(uint8_t S) {
  return S != VWC_GearBumpIn && S != VWC_GearBumpOut && S != VWC_GearHole && S != VWC_GearGlow &&
         S != VWC_GearGlass;
}

}  // namespace

void PaintCapOutline(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  // A gear carries its own outline; every cap but VWC_Nothing sits in the
  // ring (VWC_GearOutline is that ring alone).
  if (f.GearDrawn || P.W.CapStyle == VWC_Nothing) return;
  P.Disc(P.W.AutoOutlineColor, f.PixelX, f.PixelY, f.OutlineInner, f.CapRadius + 0.125 + 1.0 / 3, 1);
}

// The cap's shadow is a half ellipse below the centre, as wide as the cap
// and CapShadowSize deeper than it, filled with colour 0: fully transparent,
// so it shows nothing, and only its reach is measured (the knob's area
// takes it in). The renderer is spared a fill that cannot change a pixel.
void PaintCapShadow(const TWheelPaint& P) {
  const TWheelFrame& f = P.F;
  if (P.W.CapShadowSize <= 0 || !CastsShadow(P.W.CapStyle) || !P.Measuring()) return;
  const double r = f.CapRadius - f.LineWidth;
  if (r <= 0) return;
  const double depth = (P.W.CapShadowSize + 1) * r;
  P.Outside->Bottom = std::max(P.Outside->Bottom, Round(f.PathY + depth));
}

void PaintCap(const TWheelPaint& P) {
  const uint8_t s = P.W.CapStyle;
  if (const TCapRow* row = FindRow(s)) {
    TableCap(P, *row);
    return;
  }
  for (const TOwnCap& c : kOwnCaps)
    if (c.Style == s) {
      c.Fn(P);
      return;
    }
  // VWC_Nothing and VWC_GearOutline: no cap.
}

}  // namespace kp
