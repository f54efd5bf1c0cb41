// The settings of one vector frame paint: base colour, contrast, the state's
// shades and the rim from the style's row, then the outline from the border set.
#include <algorithm>

#include "graphics/draw/ColorFuncs.h"
#include "graphics/draw/Luma.h"
#include "graphics/frames/CornerStyles.h"
#include "graphics/frames/FrameBorderStyles.h"
#include "graphics/frames/FrameVectorPaint_p.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {

// The pad's colour: the second colour brightened, or the frame and second
// colours mixed by Amount (without a second colour, the frame colour).
uint32_t PadMixColour(const TFrameDesc& Frame) {
  if (Frame.SecondColor == 0) return Frame.FrameColor | kOpaque;
  uint32_t colour = 0;
  if (Frame.Brightness > 0) {
    colour = AddBrightness(Frame.SecondColor, Rnd(Frame.Brightness * 96));
  } else {
    const float a = Frame.Amount;
    for (int b = 0; b < 3; ++b) {
      const int sh = 8 * b;
      const float f = ((Frame.FrameColor >> sh) & 0xFF), s = ((Frame.SecondColor >> sh) & 0xFF);
      colour |= static_cast<uint32_t>(std::clamp(Rnd(f * a + s * (1 - a)), 0, 255)) << sh;
    }
  }
  return colour | kOpaque;
}

uint32_t BaseColour(TVectorBase Base, const TFrameDesc& Frame) {
  switch (Base) {
    case TVectorBase::PadMix:
      return PadMixColour(Frame);
    case TVectorBase::Rail:
      return 0xFF47423Au;
    case TVectorBase::Frame:
      break;
  }
  return Frame.FrameColor | kOpaque;
}

// Moves the base colour (and contrast) with Amount. False when the style
// fades in and is at rest: only the content rectangle is taken.
bool ApplyTint(TVectorPaint& P) {
  const float c = P.Contrast, a = P.Amount;
  uint32_t& g = P.Base;
  switch (P.Style.Tint) {
    case TVectorTint::None:
      break;
    case TVectorTint::DarkerPressed:
      if (P.Pressed) g = AddBrightness(g, -Rnd(5 * c));
      break;
    case TVectorTint::LighterPressed:
      if (P.Pressed) {
        g = AddBrightness(g, Rnd(10 * c * a));
        P.Contrast = c * (1 + a / 2);
      }
      break;
    case TVectorTint::ScaleByAmount:
      g = ScaleColor(g, Rnd(128 * a) + 256);
      break;
    case TVectorTint::BrighterByAmount:
      g = AddBrightness(g, Rnd(20 * a));
      break;
    case TVectorTint::DarkerByAmount:
      g = AddBrightness(g, Rnd(-5 * c * a));
      break;
    case TVectorTint::FadeOut:
      g = WithAlpha(g, 255 - Rnd(160 * a));
      break;
    case TVectorTint::FadeIn:
      if (!P.Pressed) {
        ToContentRect(P.Frame, P.Line, 0);
        return false;
      }
      g = WithAlpha(g, Rnd(255 * a));
      break;
  }
  return true;
}

void ApplyShade(TVectorPaint& P) {
  const TVectorShade& s = P.Shade();
  const float c = P.Contrast, byAmount = P.Style.PerAmount * P.Amount;
  P.FillShift = s.Fill + byAmount;
  P.RimTop = c * (s.RimTop + byAmount);
  P.RimBottom = c * (s.RimBottom + byAmount);
  P.RimContrast = s.RimContrast;
  if (P.Style.GradientRimContrast != 0 && BsxHas(P.Set, bsxGradient))
    P.RimContrast = P.Style.GradientRimContrast;
  P.SelfContrast = P.Style.SelfContrast;
}

// The pad's rim, and its outline a shade darker than the pad.
void SetUpPadRim(TVectorPaint& P) {
  const float u = P.Line, a = P.Amount, c = P.Contrast;
  P.Outline = static_cast<float>(Rnd(0.8f * u));
  if (P.Double) {
    const float w = P.Frame.Right - P.Frame.Left, h = P.Frame.Bottom - P.Frame.Top;
    P.Rim = Rnd((std::max(w, h) - u) * 0.04f) + u;
    P.OutlineBottom = AddBrightness(P.Base, -Rnd((a * 18 + 6) * c));
  } else {
    P.Rim = Rnd(u - P.Outline) * a + u + 0.15f;
    P.OutlineBottom = AddBrightness(P.Base, -Rnd((a * 4 + 20) * c));
  }
  P.HasOutline = true;
}

void SetUpRim(TVectorPaint& P) {
  const float u = P.Line;
  switch (P.Style.Rim) {
    case TVectorRim::Line: {
      const TVectorShade& s = P.Shade();
      P.Rim = u;
      if (s.Grow != 0) P.Rim += s.Grow * u;
      if (s.MinWidth > 0) P.Rim = std::max(P.Rim, s.MinWidth);
      break;
    }
    case TVectorRim::None:
      P.Rim = 0;
      break;
    case TVectorRim::Glass:
      P.Rim = u - 0.60710678118f;
      break;
    case TVectorRim::Pad:
      SetUpPadRim(P);
      break;
    case TVectorRim::Outline:
      P.Rim = BsxHas(P.Set, bsxDouble) ? 1.6f * P.Scale - 0.70710678118f : u - 0.40710678118f;
      break;
  }
}

// The outline's opacity over the rim when it is neither opaque nor coloured:
// as transparent black as makes it stand out from the rim by RimContrast.
uint32_t TransparentOutline(const TVectorPaint& P, uint32_t Rim) {
  const int64_t lp = Luma22(P.OutlineColour), lq = Luma22(Rim);
  const int64_t t = std::min(lp * (256 - P.SelfContrast), lq * (256 - P.RimContrast));
  const int64_t a = (lp * 256 - t) / std::max<int64_t>(lp, 1);
  return a >= 256 ? 0xFF000000u : WithAlpha(0, static_cast<int32_t>(a));
}

// The widths of a double border: both lines, or one line and a drop shadow.
void SetUpDoubleBorder(TVectorPaint& P) {
  const float u = P.Line;
  P.Edge = 2 * P.LineWidth;
  if (BsxHas(P.Set, bsxDoubleOutline)) {
    P.Outline = 2 * u;
  } else if (!P.Pressed || (P.Style.Traits & VS_DropWhenPressed)) {
    if (BsxHas(P.Set, bsxDoubleAlt))
      P.Outline = 1.2f * u, P.Drop = 0.8f * u;
    else
      P.Outline = 1.75f * u, P.Drop = 0.25f * u;
  }
}

}  // namespace

void ToContentRect(TFrameDesc& F, float Line, float Edge) {
  Shrink(F, Line + Edge);
  ContentRect(F);
  Shrink(F, -Line);
}

TVectorPaint::TVectorPaint(const TVectorStyle& S, TFrameDesc& F, TDIB& D)
    : Style(S),
      Frame(F),
      Original(F),
      Surface(D),
      Scale(F.Metrics.Scale),
      Line(F.Metrics.LineWidthF),
      Amount(F.Amount),
      LineWidth(static_cast<float>(F.Metrics.LineWidth)),
      Pressed(F.Amount > 0),
      Set(F.BorderStyleEx),
      Double((F.BorderStyleEx & BsxDoubleMembers) != 0) {}

bool SetUpStyle(TVectorPaint& P) {
  P.Base = BaseColour(P.Style.Base, P.Frame);
  P.Contrast = ShadeContrast(P.Base);
  P.Rim = P.Line;
  P.Edge = (P.Style.Traits & VS_NoEdge) ? 0 : P.LineWidth;
  if ((P.Style.Traits & VS_NeedsBorder) && P.Set == 0) return false;
  if (!ApplyTint(P)) return false;
  ApplyShade(P);
  SetUpRim(P);
  return true;
}

void SetUpBorder(TVectorPaint& P) {
  const TQuickBorderStyleEx set = P.Set;
  if (set == 0) {
    P.Outline = 0, P.Edge = 0;
    return;
  }
  if (BsxHas(set, bsxRoom) || BsxHas(set, bsxBlackFill)) {
    P.Outline = BorderLines(set) * P.Line;
    if (BsxHas(set, bsxBlackFill)) {
      const TFrameDesc& f = P.Frame;
      P.Surface.FillRect(Rect(Rnd(f.Left), Rnd(f.Top), Rnd(f.Right), Rnd(f.Bottom)), 0xFF000000u, 256);
    }
    return;
  }
  // The outline colour against the rim's shade; bsxColor swaps them, so the
  // outline is drawn in the rim's shade darkened against the outline colour.
  const bool swap = BsxHas(set, bsxColor);
  auto pair = [&](float Shade, uint32_t& Outline, uint32_t& Rim) {
    Outline = P.Frame.OutlineColor;
    Rim = AddBrightness(P.Base, Rnd(Shade));
    if (swap) std::swap(Outline, Rim);
  };
  uint32_t rim;
  pair(P.RimBottom, P.OutlineColour, rim);
  if (BsxHas(set, bsxOpaque) || swap) {
    P.OutlineBottom = ContrastColor(P.OutlineColour, rim, P.SelfContrast, P.RimContrast);
    if (BsxHas(set, bsxGradient)) {
      uint32_t topOutline, topRim;
      pair(P.RimTop, topOutline, topRim);
      P.OutlineTop = ContrastColor(topOutline, topRim, P.SelfContrast, P.RimContrast);
      P.HasOutlineTop = true;
    }
  } else {
    P.OutlineBottom = TransparentOutline(P, rim);
  }
  P.HasOutline = true;
  P.Outline = P.Line;
  if (P.Double) SetUpDoubleBorder(P);
}

}  // namespace kp
