// Painting a panel: each style is one small function chosen through a
// table; the sober styles add the border line and the title tab.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/panels/VectorPanel.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/frames/FramePaint.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

// Draws a panel in layers: the background within its bounds, then the border line just outside
// them, then the title tab over the corner of that line. Paint bundles the panel, its surface and
// its metrics into a painter and hands it to the function its style selects. The fill colours and
// the tab's rectangle were worked out beforehand by the panel's Update methods; the border colour
// is asked for here. The tab narrows the vector renderer's clip for its own use and must put it
// back.
uint32_t Px(TColor C) { return ColorToOpaquePixel(static_cast<uint32_t>(C)); }
uint32_t Vr(TColor C) { return (static_cast<uint32_t>(C) & 0xFFFFFF) | 0xFF000000u; }

struct TPanelPainter {
  TCustomVectorPanel& P;
  TDIB& D;
  const TDispMetrics& M;

  void Background(int32_t Alpha) {
    // Fully transparent: the border and the title may still be drawn.
    if (Alpha <= 0) return;
    const TRect R = Rect(0, 0, P.Width(), P.Height());
    if (P.SecondColor() != clNone)
      D.FillGradient(R, Px(P.BackColor()), Px(P.SecondColor()), Alpha, 0);
    else
      D.FillRect(R, Px(P.BackColor()), Alpha);
  }

  void Border(uint32_t C) {
    if (P.BorderStyle() == bsNone) return;
    const int32_t T = M.ThinLineWidth;
    TRect R = Rect(-T, -T, P.Width() + T, P.Height() + T);
    // The second line is a faint ring outside the first, at strength 64 against 256: with T = 1
    // the main frame starts at -1 and the ring at -2.
    if (BorderStyleLines(P.BorderStyle()) == 2)
      D.FrameRoundRect(Rect(R.Left - T, R.Top - T, R.Right + T, R.Bottom + T), 2 * T, T, C, 64, true, true,
                       true, true);
    D.FrameRect(R, C, 256, T);
  }

  // Just outside the border line, as wide as the focus amount makes it,
  // with rounded corners; its opacity follows the amount too.
  void FocusRing(TColor C) {
    const int32_t W = P.FocusRingWidth();
    if (W <= 0) return;
    const int32_t T = M.ThinLineWidth;
    const TRect R = Rect(-T - W, -T - W, P.Width() + T + W, P.Height() + T + W);
    const int32_t Alpha = std::clamp(Round(96 + 160 * P.FocusAmount()), 0, 256);
    D.FrameRoundRect(R, W + T, W, Px(static_cast<TColor>(AddBrightness(static_cast<uint32_t>(C), 40))), Alpha, true,
                     true, true, true);
  }

  // The renderer's clip box (device pixels) to R within the surface's clip.
  void ClipRenderer(const TRect& R) {
    TRect C;
    // Without overlap the box is made empty, so that nothing is drawn.
    if (!IntersectRect(C, R, D.ClipRect())) C = TRect();
    D.Renderer()->SetClipBox(C.Left + D.OriginX(), C.Top + D.OriginY(), C.Right + D.OriginX(), C.Bottom + D.OriginY());
  }

  void TitleTab(TColor Line) {
    const TRect& CR = P.CaptionRect();
    if (CR.IsEmpty() || !D.ClipIntersects(CR)) return;
    const float T = M.ThinLineWidthF;
    const double L = CR.Left + T, Tp = CR.Top + T, Rt = CR.Right - T, B = CR.Bottom - T;
    const bool HasBorder = P.BorderStyle() != bsNone;
    if (IVectorRenderer* V = D.Renderer()) {
      // The top and left edges run c outside the tab, beyond the clip: the
      // panel's own border line is the tab's edge there, and only the slant
      // and the bottom are outlined.
      const double c = (P.ScrollOptions() & sbSolidBorder) ? 0.0 : 5.0 * T;
      const double h = B - Tp;
      V->ResetPath();
      V->MoveTo(L - c, Tp - c);
      V->LineTo(Rt, Tp - c);
      V->LineTo(Rt, Tp);
      if (P.ScrollOptions() & sbFullCaption) {
        V->LineTo(Rt, B);
      } else {
        const double r = h / 2, k = 0.25;
        V->LineTo(Rt - (1 - k) * r, Tp + (1 - k) * h);
        V->CubicTo(Rt - r, B, Rt - r, B, Rt - r - k * h, B);
      }
      V->LineTo(L - c, B);
      V->ClosePolygon();
      V->SetFillColor(Vr(P.TitleColor()));
      if (HasBorder) {
        V->SetLineColor(Vr(Line));
        V->SetStrokeExtent(T, T + 0.70710678);
        ClipRenderer(CR);
        V->DrawPath(1);
      }
      ClipRenderer(Rect(CR.Left + M.ThinLineWidth, CR.Top + M.ThinLineWidth, CR.Right, CR.Bottom));
      V->DrawPath(0);
      D.SyncRendererClip();
    }
    TRectD TR{L + P.TextLeft(), Tp, Rt, B};
    // Collapsing, the caption ends in dots before the chevron rather than
    // run under it.
    uint32_t Flags = QFV_TF_NoPrefix | QFV_TF_VCentre;
    if (P.CollapseAmount() > 0) {
      Flags |= QFV_TF_EndEllipsis;
      const TRect Chev = P.ChevronRect();
      if (!Chev.IsEmpty()) TR.Right = std::min(TR.Right, static_cast<double>(Chev.Left));
    }
    TQuickFont& F = P.QuickFont();
    DrawTextF(&D, &F, P.Caption(), TR, Flags, ColorToOpaquePixel(static_cast<uint32_t>(F.Color())), 272);
    Chevron();
  }

  // Pointing up while open, turning to point down as the panel closes.
  void Chevron() {
    const TRect C = P.ChevronRect();
    if (C.IsEmpty() || !D.ClipIntersects(C)) return;
    const float A = P.CollapseAmount();
    const uint32_t Colour = ColorToOpaquePixel(static_cast<uint32_t>(P.QuickFont().Color()));
    DrawChevron(D, Colour, CHV_Stroke, (C.Left + C.Right) / 2.0f, (C.Top + C.Bottom) / 2.0f, C.Width() * 0.6f, 0.6f,
                1.25f * M.ThinLineWidthF, static_cast<float>((A + 0.5) * 3.14159265358979));
  }
};

using TPanelStylePaint = void (*)(TPanelPainter& Painter);

void PaintNothing(TPanelPainter&) {}

void PaintBackgroundOnly(TPanelPainter& X) {
  X.Background((X.P.ScrollOptions() & sbParentAlphaAlt) ? 256 : X.P.Alpha());
}

void PaintSober(TPanelPainter& X) {
  PaintBackgroundOnly(X);
  const TRect Inner = Rect(0, 0, X.P.Width(), X.P.Height());
  if (X.D.ClipWithin(Inner) && X.P.CaptionRect().IsEmpty()) return;
  const TColor C = X.P.BorderColor();
  X.Border(Px(C));
  X.FocusRing(C);
  X.TitleTab(C);
}

// By TVectorPanelStyle.
const TPanelStylePaint PanelStylePaints[] = {PaintBackgroundOnly, PaintSober, PaintSober, PaintNothing,
                                             PaintBackgroundOnly};

}  // namespace

void TCustomVectorPanel::Paint() {
  TDIB* D = QuickCanvas()->DIB;
  if (!D || D->ClipIsEmpty()) return;
  TPanelPainter Painter{*this, *D, MetricsOf(this)};
  const auto I = static_cast<size_t>(FStyle);
  if (I >= sizeof(PanelStylePaints) / sizeof(PanelStylePaints[0])) return;
  if (!(QuickCanvas()->FrontPass & 1)) {
    PanelStylePaints[I](Painter);
    return;
  }
  // The front pass of a collapse: the band of the tab once more, over the
  // children that have risen into it.
  if (!FTabCover) return;
  const TRect Saved = D->ClipRect();
  if (D->IntersectClip(Rect(0, 0, FWidth, FCaptionRect.Bottom))) PanelStylePaints[I](Painter);
  D->SetClipRect(Saved);
}

}  // namespace kp
