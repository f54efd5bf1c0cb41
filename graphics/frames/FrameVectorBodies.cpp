// The bodies of the vector frame styles, one function per family, each
// filling the corner path and stroking the rim inside the outline.
#include "graphics/draw/ColorFuncs.h"
#include "graphics/draw/Luma.h"
#include "graphics/frames/CornerStyles.h"
#include "graphics/frames/FramePaint.h"
#include "graphics/frames/FrameVectorPaint_p.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

// Rim and fill paints in vertical gradients over the path and the rim.
void VerticalGradients(const TVectorPaint& P, const TBodyGeometry& G) {
  const double x = G.PathLeft, top = G.PathTop - P.Rim / 2, bottom = G.PathBottom + P.Rim / 2;
  P.R->SetLinearGradient(x, top, x, bottom, VR_LinePaint);
  P.R->SetLinearGradient(x, top, x, bottom, VR_FillPaint);
}

void SoberBody(TVectorPaint& P, const TBodyGeometry& G, bool Pressed) {
  const float c = P.Contrast, v = P.FillShift;
  VerticalGradients(P, G);
  if (!Pressed) {
    P.Surface.SetGradientShade(P.Base, 0, Rnd(P.RimTop), Rnd(P.RimBottom), -0.2, VR_LinePaint);
    P.Surface.SetGradientShade(P.Base, 0, Rnd(c * (v + 9)), Rnd(c * (v - 9)), 0.1, VR_FillPaint);
    P.R->SetLineJoin(VR_MiterJoin);
  } else {
    P.Surface.SetGradientShade(P.Base, 0, Rnd(P.RimTop), Rnd(P.RimBottom), -0.1, VR_LinePaint);
    P.Surface.SetGradientShade(P.Base, 0, Rnd(-4 * c), Rnd(-16 * c), 0.2, VR_FillPaint);
  }
  P.R->DrawPath(VR_FillAndStroke);
}

void ComboBody(TVectorPaint& P, const TBodyGeometry& G) {
  const float c = P.Contrast, v = P.FillShift;
  VerticalGradients(P, G);
  P.Surface.SetGradientShade(P.Base, 0, Rnd(P.RimTop), Rnd(P.RimBottom), 0, VR_LinePaint);
  P.Surface.SetGradientShade(P.Base, 0, Rnd(c * (v + 9)), Rnd(c * (v - 9)), 0, VR_FillPaint);
  P.R->SetLineJoin(VR_MiterJoin);
  P.R->DrawPath(VR_FillAndStroke);
}

// The combo body, and a darker rounded piece that leaves room for the arrow
// (13 units at the right); the content rectangle shrinks by the whole-pixel scale.
void DistinctArrowBody(TVectorPaint& P, const TBodyGeometry& G) {
  ComboBody(P, G);
  const TFrameMetrics& mt = P.Frame.Metrics;
  Shrink(P.Frame, static_cast<float>(mt.IntScale));
  const TFrameDesc& f = P.Frame;
  const TRect piece = Rect(Rnd(f.Left), Rnd(f.Top), Rnd(f.Right - mt.ScaleRound(13)), Rnd(f.Bottom));
  const uint32_t colour = ColorToPixel(AddBrightness(f.FrameColor | kOpaque, -16));
  P.Surface.FillRoundRectGradient(piece, mt.ScaleRound(2), colour, colour, 256, true, true, true, true);
}

void FlatBody(TVectorPaint& P) {
  P.R->SetFillColor(P.Base);
  P.R->SetLineColor(AddBrightness(P.Base, Rnd(P.RimBottom)));
  P.R->SetLineJoin(VR_MiterJoin);
  P.R->DrawPath(VR_FillAndStroke);
}

void GlassBody(TVectorPaint& P) {
  P.R->SetFillColor(WithAlpha(P.Base, 0xC0));
  P.R->SetLineColor(AddBrightness(P.Base, Rnd((P.Amount / 2 + 1.0f / 3) * P.RimBottom)));
  P.R->SetLineJoin(VR_MiterJoin);
  P.R->DrawPath(VR_FillAndStroke);
}

// What a pad fills its path with: radial rim and fill gradients over the
// pad's centre, the fill lit by Lit (a double border lights it more broadly,
// a single one more steeply).
void PadGradients(TDIB& S, IVectorRenderer& R, uint32_t Base, float Contrast, float Amount, float Lit,
                  TQuickBorderStyleEx Set, float CX, float CY, float HalfW, float HalfH, float Rim) {
  const float c = Contrast;
  const double radius = (HalfH - Rim / 2) * CornerR2;
  const double aspect = Ratio(HalfW - Rim / 2, HalfH - Rim / 2);
  R.SetRadialGradient(CX, CY, radius, 0, aspect, VR_LinePaint);
  R.SetRadialGradient(CX, CY, radius, 0, aspect, VR_FillPaint);
  S.SetGradientShade(Base, 0, Rnd(c * (24 * Amount + 24)), Rnd(-6 * c), 1.0 / 3.0, VR_FillPaint);
  if (BsxHas(Set, bsxDouble)) {
    S.SetGradientShade(Base, GF_Eased, Rnd(c * (132 * Lit + 56)), Rnd(26 * c * (1 - Lit)), 0, VR_LinePaint);
  } else {
    const float steep = BsxHas(Set, bsxSingle) ? 172.0f : 32.0f;
    S.SetGradientShade(Base, GF_Eased, Rnd(c * (steep * Lit + 32)), Rnd(c * (11 * Lit - 14)), 0, VR_LinePaint);
  }
  R.DrawPath(VR_FillAndStroke);
}

void PadBody(TVectorPaint& P, const TBodyGeometry& G) {
  PadGradients(P.Surface, *P.R, P.Base, P.Contrast, P.Amount, P.Amount, P.Set, G.CX, G.CY, G.HalfW, G.HalfH,
               P.Rim);
}

// The two pads of FS_Pad2Color over the halves of the content rectangle: the
// upper one in the frame colour, lit as Amount falls, the lower one in the
// second colour, lit as it rises. The pads' outer corners are twice as round
// and their inner corners square.
void PaintTwoPads(TVectorPaint& P) {
  const TFrameDesc& frame = P.Original;
  const TFrameDesc& content = P.Frame;
  const float u = P.Line;
  const float midY = (content.Top + content.Bottom) / 2;
  for (int pad = 0; pad < 2; ++pad) {
    const bool upper = pad == 0;
    if (upper ? !(frame.Amount > 0) : !(frame.Amount < 1)) continue;
    TFrameDesc p = frame;
    p.Left = content.Left + u;
    p.Right = content.Right - u;
    p.Top = upper ? content.Top + u : midY + u / 2;
    p.Bottom = upper ? midY - u / 2 : content.Bottom - u;
    if (p.Right <= p.Left || p.Bottom <= p.Top) continue;
    TCornerShape sh;
    ComputeCorners(p, sh);
    const int outer = upper ? 0 : 3, inner = upper ? 3 : 0;
    sh.RX[outer] *= 2;
    sh.RY[outer] *= 2;
    sh.RX[inner] = sh.RY[inner] = 0;
    sh.Shape[inner] = 0;
    BuildCornerPath(P.Surface, sh);
    const uint32_t base = (upper ? frame.FrameColor : frame.SecondColor) | kOpaque;
    const float c = ShadeContrast(base);
    P.R->SetStrokeExtent(u, u + kHalfDiag);
    const float a = frame.Amount;
    PadGradients(P.Surface, *P.R, base, c, a, upper ? 1 - a : a, frame.BorderStyleEx, (p.Left + p.Right) / 2,
                 (p.Top + p.Bottom) / 2, (p.Right - p.Left) / 2, (p.Bottom - p.Top) / 2, u);
    P.R->SetLineJoin(VR_RoundJoin);
  }
}

// The sober body at rest, a rail across the middle and the two pads.
void Pad2ColorBody(TVectorPaint& P, const TBodyGeometry& G) {
  SoberBody(P, G, false);
  const TFrameDesc& f = P.Frame;
  const int32_t is = f.Metrics.IntScale;
  const int32_t x1 = Rnd(f.Left + is), x2 = Rnd(f.Right - 2 * is);
  const int32_t y = Rnd((f.Top + f.Bottom) / 2);
  const uint32_t rail = ColorToPixel(P.Base);
  P.Surface.FillRect(Rect(x1, y, x2, y + 1), AddBrightness(rail, -8), 256);
  P.Surface.FillRect(Rect(x1, y + 1, x2, y + 2), rail, 256);
  PaintTwoPads(P);
}

// The rim, thinned by Amount line widths, in the base colour.
void StrokeRim(TVectorPaint& P) {
  P.R->SetStrokeExtent(P.Rim - P.Amount * P.Line, P.Rim + kHalfDiag);
  P.R->SetLineColor(P.Base);
  P.R->DrawPath(VR_Stroke);
}

void OutlineBody(TVectorPaint& P) {
  P.R->SetLineJoin(VR_MiterJoin);
  StrokeRim(P);
}

// The path grown by Amount line widths in the outline colour (at the base
// colour's opacity), then the rim over it.
void OutlineFillBody(TVectorPaint& P) {
  P.R->SetLineJoin(VR_MiterJoin);
  P.R->SetStrokeExtent(-P.Amount * P.Line, -1);
  P.R->SetLineColor((P.Frame.OutlineColor & 0x00FFFFFFu) | (P.Base & kOpaque));
  P.R->DrawPath(VR_Stroke);
  StrokeRim(P);
}

// A fill lit from the left edge by Amount2; the rim in one shade, or (with
// Amount2) stepped from the lit shade at the centre to the rim shade.
void DigiWheelBody(TVectorPaint& P, const TBodyGeometry& G) {
  const TFrameDesc& f = P.Frame;
  const float o2 = P.RimBottom;
  P.R->SetRadialGradient(f.Left, G.CY, G.Radius, 0, 2 * G.Aspect, VR_FillPaint);
  P.Surface.SetGradientShade(P.Base, 0, Rnd(12 * f.Amount2 + 18), 0, 0, VR_FillPaint);
  if (f.Amount2 == 0) {
    P.R->SetLineColor(AddBrightness(P.Base, Rnd(o2)));
  } else {
    const float a2 = f.Amount2;
    P.R->SetRadialGradient(G.CX, G.CY, G.Radius, 0, G.Aspect, VR_LinePaint);
    P.Surface.SetGradientStep(P.Base, 179, Rnd(((16 * P.Amount + 16) - o2) * a2 * a2 + o2), Rnd(o2),
                              -1.5 * a2, VR_LinePaint);
  }
  P.R->SetLineJoin(VR_MiterJoin);
  P.R->DrawPath(VR_Stroke);
  P.R->DrawPath(VR_Fill);
}

void SunkenBody(TVectorPaint& P, const TBodyGeometry& G) {
  const float c = P.Contrast, a = P.Amount;
  P.R->SetRadialGradient(G.CX, G.CY, G.Radius, 0, G.Aspect, VR_FillPaint);
  P.Surface.SetGradientShade(P.Base, GF_Eased, Rnd(c * (6 - 4 * a)), Rnd(-4 * c * a), 0, VR_FillPaint);
  P.R->SetLineColor(AddBrightness(P.Base, Rnd(P.RimBottom - 4 * c * a)));
  P.R->SetLineJoin(VR_MiterJoin);
  P.R->DrawPath(VR_FillAndStroke);
}

void ChannelBody(TVectorPaint& P, const TBodyGeometry& G) {
  const float c = P.Contrast, v = P.FillShift;
  const double x = G.PathLeft, top = G.PathTop - P.Rim / 2, bottom = G.PathBottom + P.Rim / 2;
  P.R->SetLinearGradient(x, top, x, bottom, VR_FillPaint);
  P.R->SetLinearGradient(x, top, x, bottom, VR_LinePaint);
  if (P.Pressed) {
    P.Surface.SetGradientShade(P.Base, 0, Rnd(P.RimTop), Rnd(P.RimBottom), -0.1, VR_LinePaint);
    P.Surface.SetGradientShade(P.Base, 0, Rnd(-6.4f * c), Rnd(-13.6f * c), 0.2, VR_FillPaint);
  } else {
    P.Surface.SetGradientShade(P.Base, 0, Rnd(P.RimTop), Rnd(P.RimBottom), 0, VR_LinePaint);
    P.Surface.SetGradientShade(P.Base, 0, Rnd(c * (v + 5.4f)), Rnd(c * (v - 5.4f)), 0, VR_FillPaint);
    P.R->SetLineJoin(VR_MiterJoin);
  }
  P.R->DrawPath(VR_FillAndStroke);
}

// Lighter towards the centre as Amount rises; no rim.
void TitleBarBody(TVectorPaint& P, const TBodyGeometry& G) {
  const float c = P.Contrast, a = P.Amount;
  P.R->SetRadialGradient(G.CX, G.CY, G.HalfH * CornerR2, 0, Ratio(G.HalfW, G.HalfH), VR_FillPaint);
  P.Surface.SetGradientShade(P.Base, 0, Rnd(c * (64 * a - 24)), Rnd(24 * c * (a - 1)), 0.4, VR_FillPaint);
  P.R->DrawPath(VR_Fill);
}

void FillBody(TVectorPaint& P) {
  P.R->SetFillColor(P.Base);
  P.R->DrawPath(VR_Fill);
}

}  // namespace

void PaintBody(TVectorPaint& P, const TBodyGeometry& G) {
  if (P.Rim != 0) P.R->SetStrokeExtent(P.Rim, P.Rim + kHalfDiag);
  switch (P.Rim != 0 ? P.Style.Body : P.Style.Rimless) {
    case TVectorBody::Sober:
      SoberBody(P, G, P.Pressed);
      break;
    case TVectorBody::Combo:
      ComboBody(P, G);
      break;
    case TVectorBody::DistinctArrow:
      DistinctArrowBody(P, G);
      break;
    case TVectorBody::Flat:
      FlatBody(P);
      break;
    case TVectorBody::Glass:
      GlassBody(P);
      break;
    case TVectorBody::Pad:
      PadBody(P, G);
      break;
    case TVectorBody::Pad2Color:
      Pad2ColorBody(P, G);
      break;
    case TVectorBody::Outline:
      OutlineBody(P);
      break;
    case TVectorBody::OutlineFill:
      OutlineFillBody(P);
      break;
    case TVectorBody::DigiWheel:
      DigiWheelBody(P, G);
      break;
    case TVectorBody::Sunken:
      SunkenBody(P, G);
      break;
    case TVectorBody::Channel:
      ChannelBody(P, G);
      break;
    case TVectorBody::TitleBar:
      TitleBarBody(P, G);
      break;
    case TVectorBody::Fill:
      FillBody(P);
      break;
  }
}

}  // namespace kp
