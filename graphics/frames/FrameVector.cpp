// The vector frame styles FS_Sober .. FS_Pad2Color, painted through the
// surface's renderer along the corner path.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "graphics/frames/CornerPath_p.h"
#include "graphics/frames/CornerStyles.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/frames/FrameBorderStyles.h"
#include "graphics/frames/FramePaint.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

constexpr double kHalfDiag = 0.70710678118;
constexpr uint32_t kOpaque = 0xFF000000u;

int32_t Rnd(double X) { return Round(X); }

uint32_t WithAlpha(uint32_t C, int32_t A) {
  A = std::clamp(A, 0, 255);
  return (C & 0x00FFFFFFu) | (static_cast<uint32_t>(A) << 24);
}
int32_t AlphaOf(uint32_t C) { return static_cast<int32_t>(C >> 24); }

// How strongly shades stand out on G: 3.85 times its luma, so about 1 for the
// toolkit's usual dark grey, which the shade offsets are sized for.
float Contrast(uint32_t G) {
  return 3.85f * ((G & 0xFF) * 0.00116796875f + ((G >> 8) & 0xFF) * 0.00229296875f +
                  ((G >> 16) & 0xFF) * 0.0004453125f);
}

int32_t Lum14(uint32_t C) {
  return static_cast<int32_t>((C & 0xFF) * 4899 + ((C >> 8) & 0xFF) * 9617 + ((C >> 16) & 0xFF) * 1868);
}

void Shrink(TFrameDesc& F, float D) {
  F.Left += D;
  F.Top += D;
  F.Right -= D;
  F.Bottom -= D;
}

// Shrunk by U + E, reduced by the corners, grown by U.
void ToContentRect(TFrameDesc& F, float U, float E) {
  Shrink(F, U + E);
  ContentRect(F);
  Shrink(F, -U);
}

// A safe ratio for the gradients' aspect (frames thinner than their rim).
double Ratio(double A, double B) { return std::fabs(B) < 1e-6 ? 1.0 : A / B; }

// What the pad of FS_Pad (and each pad of FS_Pad2Color) fills its path with.
void PadBody(TDIB& S, IVectorRenderer& R, uint32_t G, float c, float Amount, float AmountT0,
             TQuickBorderStyleEx Set, float CX, float CY, float hw, float hh, float w) {
  const double rad = (hh - w / 2) * CornerR2;
  const double asp = Ratio(hw - w / 2, hh - w / 2);
  R.SetRadialGradient(CX, CY, rad, 0, asp, 0);
  R.SetRadialGradient(CX, CY, rad, 0, asp, 1);
  S.SetGradientShade(G, 0, Rnd(c * (24 * Amount + 24)), Rnd(-6 * c), 1.0 / 3.0, 1);
  const float a = AmountT0;
  if (BsxHas(Set, bsxDouble)) {
    S.SetGradientShade(G, 1, Rnd(c * (132 * a + 56)), Rnd(26 * c * (1 - a)), 0, 0);
  } else {
    const float s = BsxHas(Set, bsxSingle) ? 172.0f : 32.0f;
    S.SetGradientShade(G, 1, Rnd(c * (s * a + 32)), Rnd(c * (11 * a - 14)), 0, 0);
  }
  R.DrawPath(5);
}

// The two pads of FS_Pad2Color over the halves of the content rectangle.
void PaintTwoPads(TDIB& S, IVectorRenderer& R, const TFrameDesc& Frame, const TFrameDesc& Content) {
  const TFrameMetrics& mt = Frame.Metrics;
  const float U = mt.LineWidthF;
  const float midY = (Content.Top + Content.Bottom) / 2;
  for (int pad = 0; pad < 2; ++pad) {
    const bool upper = pad == 0;
    if (upper ? !(Frame.Amount > 0) : !(Frame.Amount < 1)) continue;
    TFrameDesc p = Frame;
    p.Left = Content.Left + U;
    p.Right = Content.Right - U;
    p.Top = upper ? Content.Top + U : midY + U / 2;
    p.Bottom = upper ? midY - U / 2 : Content.Bottom - U;
    if (p.Right <= p.Left || p.Bottom <= p.Top) continue;
    TCornerShape sh;
    ComputeCorners(p, sh);
    const int outer = upper ? 0 : 3, inner = upper ? 3 : 0;
    sh.RX[outer] *= 2;
    sh.RY[outer] *= 2;
    sh.RX[inner] = sh.RY[inner] = 0;
    sh.Shape[inner] = 0;
    BuildCornerPath(S, sh);
    const uint32_t G = (upper ? Frame.FrameColor : Frame.SecondColor) | kOpaque;
    const float c = Contrast(G);
    const float w = U;
    R.SetStrokeExtent(w, w + kHalfDiag);
    const float a = Frame.Amount;
    PadBody(S, R, G, c, a, upper ? 1 - a : a, Frame.BorderStyleEx, (p.Left + p.Right) / 2,
            (p.Top + p.Bottom) / 2, (p.Right - p.Left) / 2, (p.Bottom - p.Top) / 2, w);
    R.SetLineJoin(2);
  }
}

}  // namespace

void PaintVectorFrame(TFrameDesc& Frame, TDIB& Surface) {
  const uint8_t style = Frame.FrameStyle;
  if (style < FS_Sober || style > FS_Pad2Color) return;
  const TFrameMetrics& mt = Frame.Metrics;
  const float S = mt.Scale, U = mt.LineWidthF;
  const float LW = static_cast<float>(mt.LineWidth);
  const float A = Frame.Amount;
  const bool pos = A > 0;
  const TQuickBorderStyleEx set = Frame.BorderStyleEx;
  const bool dbl = (set & BsxDoubleMembers) != 0;
  const float W = Frame.Right - Frame.Left, H = Frame.Bottom - Frame.Top;
  const TFrameDesc original = Frame;

  // 1, 2: base colour and contrast factor.
  uint32_t G = Frame.FrameColor | kOpaque;
  if (style == FS_Pad && Frame.SecondColor != 0) {
    if (Frame.Brightness > 0) {
      G = AddBrightness(Frame.SecondColor, Rnd(Frame.Brightness * 96));
    } else {
      G = 0;
      for (int b = 0; b < 3; ++b) {
        const int sh = 8 * b;
        const float f = ((Frame.FrameColor >> sh) & 0xFF), s = ((Frame.SecondColor >> sh) & 0xFF);
        G |= static_cast<uint32_t>(std::clamp(Rnd(f * A + s * (1 - A)), 0, 255)) << sh;
      }
    }
    G |= kOpaque;
  } else if (style == FS_Pad2Color) {
    G = 0xFF47423Au;
  }
  float c = Contrast(G);

  // 3: start values.
  float w = U, e = LW, q = 0, u = 0, O1 = 0, O2 = 0, v = 0;
  int32_t k = 60, kb = 60;
  bool hasM = false, hasM2 = false;
  uint32_t M = 0, M2 = 0, P = 0;
  bool skipBorder = false;

  // 4: style settings.
  switch (style) {
    case FS_Pad:
      q = static_cast<float>(Rnd(0.8f * U));
      if (dbl) {
        w = Rnd((std::max(W, H) - U) * 0.04f) + U;
        M = AddBrightness(G, -Rnd((A * 18 + 6) * c));
      } else {
        w = Rnd(U - q) * A + U + 0.15f;
        M = AddBrightness(G, -Rnd((A * 4 + 20) * c));
      }
      hasM = true;
      skipBorder = true;
      break;
    case FS_TitleBar:
      w = 0, q = 0, e = 0;
      skipBorder = true;
      break;
    case FS_SoberCombo:
    case FS_DistinctArrow:
      v = 16 * A, O1 = c * (v + 43.44f), O2 = c * (v + 19.7f), k = 50;
      break;
    case FS_SoberDarkBottom:
      k = BsxHas(set, bsxGradient) ? 85 : 35;
      if (!pos)
        v = -5, O1 = 18.4f * c, O2 = -22 * c, w = std::max(w, 1.1f);
      else
        O1 = -18 * c, O2 = -26 * c, w += 0.2f * U;
      break;
    case FS_SoberFlat:
      if (!pos) {
        O2 = 14.4f * c, k = 60;
      } else {
        G = AddBrightness(G, -Rnd(5 * c));
        O2 = -14 * c, k = 35;
      }
      break;
    case FS_SoberLight:
      if (pos) {
        G = AddBrightness(G, Rnd(10 * c * A));
        c = c * (1 + A / 2);
      }
      O2 = 14.4f * c, k = 60;
      break;
    case FS_SoberLightFill:
      G = ScaleColor(G, Rnd(128 * A) + 256);
      w = 0, k = 60;
      break;
    case FS_SoberGlass:
      w = U - 0.60710678118f;
      G = AddBrightness(G, Rnd(20 * A));
      O2 = 14.4f * c, k = 60;
      break;
    case FS_SoberPlain:
      G = AddBrightness(G, Rnd(-5 * c * A));
      w = 0, k = 60;
      break;
    case FS_DigiWheel:
    case FS_SoberSunken:
      O2 = -20 * c, k = 60;
      break;
    case FS_SoberOutline:
    case FS_SoberOutlineSwitch:
    case FS_SoberOutlineColor:
    case FS_SoberOutlineTransparent:
    case FS_SoberOutlineFill:
      if (set == 0) return;  // nothing drawn, frame unchanged
      if (style == FS_SoberOutline) {
        G = WithAlpha(G, 255 - Rnd(160 * A));
      } else if (style != FS_SoberOutlineSwitch) {
        if (!pos) {
          ToContentRect(Frame, U, 0);
          return;
        }
        G = WithAlpha(G, Rnd(255 * A));
      }
      w = BsxHas(set, bsxDouble) ? 1.6f * S - 0.70710678118f : U - 0.40710678118f;
      q = 0, e = 0;
      skipBorder = true;
      break;
    case FS_SoberPlainFadeIn:
      if (!pos) {
        ToContentRect(Frame, U, 0);
        return;
      }
      G = WithAlpha(G, Rnd(255 * A));
      w = 0, k = 60;
      break;
    case FS_Channel:
      kb = 70;
      if (!pos)
        v = -5, O1 = 11.2f * c, O2 = -19.4f * c;
      else
        O1 = -20.4f * c, O2 = -23.6f * c, w += 0.2f * U;
      k = 60;
      break;
    case FS_PanelTab:
      w = 0;
      k = pos ? 60 : 43;
      break;
    case FS_ColorBtn:
      O2 = 14.4f * c, k = 60;
      break;
    case FS_Pad2Color:
      v = -5, O1 = 18.4f * c, O2 = -22 * c, w = std::max(w, 1.1f);
      k = BsxHas(set, bsxGradient) ? 85 : 35;
      break;
    default:  // FS_Sober
      if (!pos)
        v = -5, O1 = 18.4f * c, O2 = -6 * c, k = 60;
      else
        O1 = -18 * c, O2 = -22 * c, w += 0.1f * U, k = 35;
      break;
  }

  IVectorRenderer* R = Surface.Renderer();

  // 5: border settings.
  if (!skipBorder) {
    if (set == 0) {
      q = 0, e = 0;
    } else if (BsxHas(set, bsxRoom) || BsxHas(set, bsxBlackFill)) {
      q = BorderLines(set) * U;
      if (BsxHas(set, bsxBlackFill))
        Surface.FillRect(Rect(Rnd(Frame.Left), Rnd(Frame.Top), Rnd(Frame.Right), Rnd(Frame.Bottom)),
                         0xFF000000u, 256);
    } else {
      const bool swap = BsxHas(set, bsxColor);
      auto pair = [&](float Offset, uint32_t& Pp, uint32_t& Qq) {
        Pp = Frame.OutlineColor;
        Qq = AddBrightness(G, Rnd(Offset));
        if (swap) std::swap(Pp, Qq);
      };
      uint32_t Q;
      pair(O2, P, Q);
      if (BsxHas(set, bsxOpaque) || swap) {
        M = ContrastColor(P, Q, kb, k);
        if (BsxHas(set, bsxGradient)) {
          uint32_t P2, Q2;
          pair(O1, P2, Q2);
          M2 = ContrastColor(P2, Q2, kb, k);
          hasM2 = true;
        }
      } else {
        const int64_t lp = Lum14(P), lq = Lum14(Q);
        const int64_t t = std::min(lp * (256 - kb), lq * (256 - k));
        const int64_t a = (lp * 256 - t) / std::max<int64_t>(lp, 1);
        M = a >= 256 ? 0xFF000000u : WithAlpha(0, static_cast<int32_t>(a));
      }
      hasM = true;
      q = U;
      if (dbl) {
        e = 2 * LW;
        if (BsxHas(set, bsxDoubleOutline)) {
          q = 2 * U;
        } else if (!(pos && style != FS_SoberCombo && style != FS_DistinctArrow &&
                     style != FS_Pad2Color)) {
          if (BsxHas(set, bsxDoubleAlt))
            q = 1.2f * U, u = 0.8f * U;
          else
            q = 1.75f * U, u = 0.25f * U;
        }
      }
    }
  }

  // 6: path and content rectangle.
  const bool hasPath = !HasNoOutline(Frame.Corners);
  float PL = 0, PT = 0, PB = 0;
  if (hasPath && R) {
    TFrameDesc inner = Frame;
    Shrink(inner, w + e);
    TCornerShape sh;
    ComputeCorners(inner, sh);
    BuildCornerPath(Surface, sh);
    PL = sh.Left, PT = sh.Top, PB = sh.Bottom;
  }
  ToContentRect(Frame, U, e);
  if (!R || !hasPath) return;

  // 7: outline.
  if (hasM) {
    const double gx = original.Left, gy1 = original.Top, gy2 = original.Bottom;
    if (BsxHas(set, bsxDoubleOutline)) {
      const int64_t lum = (P & 0xFF) * 19595 + ((P >> 8) & 0xFF) * 38470 + ((P >> 16) & 0xFF) * 7471;
      R->SetLineColor(AddBrightness(P, MulDivInt(static_cast<int32_t>(lum), 120, 1 << 24)) | kOpaque);
      R->SetStrokeExtent(q + w, q + kHalfDiag + u + 4);
      R->DrawPath(1);
    } else {
      const bool miter = BsxHas(set, bsxMiter);
      if (miter && !dbl) R->SetLineJoin(0);
      if (u > 0) {
        const int32_t aM = AlphaOf(M), aM2 = AlphaOf(M2);
        if (hasM2) {
          Surface.SetGradient(WithAlpha(M2, (3 * aM2) >> 3), WithAlpha(M, (3 * aM) >> 3), 0, 0, 0);
          R->SetLinearGradient(gx, gy1, gx, gy2, 0);
        } else {
          R->SetLineColor(WithAlpha(M, (3 * aM) >> 3));
        }
        if (aM < 255) M = WithAlpha(M, (3 * aM) >> 2);
        if (hasM2 && aM2 < 255) M2 = WithAlpha(M2, (3 * aM2) >> 2);
        R->SetStrokeExtent(q + w, q + kHalfDiag + u);
        R->Translate(0, u);
        R->DrawPath(1);
        Surface.SyncRendererOrigin();
      }
      if (miter && dbl) R->SetLineJoin(0);
      if ((style == FS_SoberCombo || style == FS_DistinctArrow) && pos) {
        Surface.SetGradient(M, AddBrightness(G, Rnd(-48 * c)), 1.0, 2, 0);
        R->SetLinearGradient(gx, gy1, gx, gy2, 0);
      } else if (hasM2) {
        Surface.SetGradient(M2, M, 0, 0, 0);
        R->SetLinearGradient(gx, gy1, gx, gy2, 0);
      } else {
        R->SetLineColor(M);
      }
      R->SetStrokeExtent(U + w, U + kHalfDiag);
      R->DrawPath(1);
    }
  }

  // 8: body.
  const float hw = (Frame.Right - Frame.Left) / 2, hh = (Frame.Bottom - Frame.Top) / 2;
  const float CX = (Frame.Left + Frame.Right) / 2, CY = (Frame.Top + Frame.Bottom) / 2;
  const double rad = (hh - w / 2) * CornerR2;
  const double asp = Ratio(hw - w / 2, hh - w / 2);
  if (w != 0) {
    R->SetStrokeExtent(w, w + kHalfDiag);
    const double x = PL, y1 = PT - w / 2, y2 = PB + w / 2;
    auto linear = [&]() {
      R->SetLinearGradient(x, y1, x, y2, 0);
      R->SetLinearGradient(x, y1, x, y2, 1);
    };
    auto soberBody = [&](bool Pressed) {
      linear();
      if (!Pressed) {
        Surface.SetGradientShade(G, 0, Rnd(O1), Rnd(O2), -0.2, 0);
        Surface.SetGradientShade(G, 0, Rnd(c * (v + 9)), Rnd(c * (v - 9)), 0.1, 1);
        R->SetLineJoin(0);
      } else {
        Surface.SetGradientShade(G, 0, Rnd(O1), Rnd(O2), -0.1, 0);
        Surface.SetGradientShade(G, 0, Rnd(-4 * c), Rnd(-16 * c), 0.2, 1);
      }
      R->DrawPath(5);
    };
    switch (style) {
      case FS_SoberCombo:
      case FS_DistinctArrow:
        linear();
        Surface.SetGradientShade(G, 0, Rnd(O1), Rnd(O2), 0, 0);
        Surface.SetGradientShade(G, 0, Rnd(c * (v + 9)), Rnd(c * (v - 9)), 0, 1);
        R->SetLineJoin(0);
        R->DrawPath(5);
        if (style == FS_DistinctArrow) {
          const float is = static_cast<float>(mt.IntScale);
          Shrink(Frame, is);
          const TRect piece = Rect(Rnd(Frame.Left), Rnd(Frame.Top),
                                   Rnd(Frame.Right - mt.ScaleRound(13)), Rnd(Frame.Bottom));
          const uint32_t pc = ColorToPixel(AddBrightness(Frame.FrameColor | kOpaque, -16));
          Surface.FillRoundRectGradient(piece, mt.ScaleRound(2), pc, pc, 256, true, true, true, true);
        }
        break;
      case FS_SoberFlat:
      case FS_SoberLight:
      case FS_ColorBtn:
        R->SetFillColor(G);
        R->SetLineColor(AddBrightness(G, Rnd(O2)));
        R->SetLineJoin(0);
        R->DrawPath(5);
        break;
      case FS_SoberGlass:
        R->SetFillColor(WithAlpha(G, 0xC0));
        R->SetLineColor(AddBrightness(G, Rnd((A / 2 + 1.0f / 3) * O2)));
        R->SetLineJoin(0);
        R->DrawPath(5);
        break;
      case FS_Pad:
        PadBody(Surface, *R, G, c, A, A, set, CX, CY, hw, hh, w);
        break;
      case FS_SoberOutline:
      case FS_SoberOutlineSwitch:
      case FS_SoberOutlineColor:
      case FS_SoberOutlineTransparent:
        R->SetLineJoin(0);
        R->SetStrokeExtent(w - A * U, w + kHalfDiag);
        R->SetLineColor(G);
        R->DrawPath(1);
        break;
      case FS_SoberOutlineFill:
        R->SetLineJoin(0);
        R->SetStrokeExtent(-A * U, -1);
        R->SetLineColor((Frame.OutlineColor & 0x00FFFFFFu) | (G & kOpaque));
        R->DrawPath(1);
        R->SetStrokeExtent(w - A * U, w + kHalfDiag);
        R->SetLineColor(G);
        R->DrawPath(1);
        break;
      case FS_DigiWheel:
        R->SetRadialGradient(Frame.Left, CY, rad, 0, 2 * asp, 1);
        Surface.SetGradientShade(G, 0, Rnd(12 * Frame.Amount2 + 18), 0, 0, 1);
        if (Frame.Amount2 == 0) {
          R->SetLineColor(AddBrightness(G, Rnd(O2)));
        } else {
          const float a2 = Frame.Amount2;
          R->SetRadialGradient(CX, CY, rad, 0, asp, 0);
          Surface.SetGradientStep(G, 179, Rnd(((16 * A + 16) - O2) * a2 * a2 + O2), Rnd(O2),
                                  -1.5 * a2, 0);
        }
        R->SetLineJoin(0);
        R->DrawPath(1);
        R->DrawPath(0);
        break;
      case FS_SoberSunken:
        R->SetRadialGradient(CX, CY, rad, 0, asp, 1);
        Surface.SetGradientShade(G, 1, Rnd(c * (6 - 4 * A)), Rnd(-4 * c * A), 0, 1);
        R->SetLineColor(AddBrightness(G, Rnd(O2 - 4 * c * A)));
        R->SetLineJoin(0);
        R->DrawPath(5);
        break;
      case FS_Channel:
        R->SetLinearGradient(x, y1, x, y2, 1);
        R->SetLinearGradient(x, y1, x, y2, 0);
        if (pos) {
          Surface.SetGradientShade(G, 0, Rnd(O1), Rnd(O2), -0.1, 0);
          Surface.SetGradientShade(G, 0, Rnd(-6.4f * c), Rnd(-13.6f * c), 0.2, 1);
        } else {
          Surface.SetGradientShade(G, 0, Rnd(O1), Rnd(O2), 0, 0);
          Surface.SetGradientShade(G, 0, Rnd(c * (v + 5.4f)), Rnd(c * (v - 5.4f)), 0, 1);
          R->SetLineJoin(0);
        }
        R->DrawPath(5);
        break;
      case FS_Pad2Color: {
        soberBody(false);
        const int32_t x1 = Rnd(Frame.Left + mt.IntScale), x2 = Rnd(Frame.Right - 2 * mt.IntScale);
        const int32_t y = Rnd((Frame.Top + Frame.Bottom) / 2);
        const uint32_t gp = ColorToPixel(G);
        Surface.FillRect(Rect(x1, y, x2, y + 1), AddBrightness(gp, -8), 256);
        Surface.FillRect(Rect(x1, y + 1, x2, y + 2), gp, 256);
        PaintTwoPads(Surface, *R, original, Frame);
        break;
      }
      default:  // FS_Sober, FS_SoberDarkBottom
        soberBody(pos);
        break;
    }
  } else if (style == FS_TitleBar) {
    R->SetRadialGradient(CX, CY, hh * CornerR2, 0, Ratio(hw, hh), 1);
    Surface.SetGradientShade(G, 0, Rnd(c * (64 * A - 24)), Rnd(24 * c * (A - 1)), 0.4, 1);
    R->DrawPath(0);
  } else {
    R->SetFillColor(G);
    R->DrawPath(0);
  }

  // 9.
  R->SetLineJoin(2);
}

}  // namespace kp
