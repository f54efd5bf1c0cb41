// Drawing the tabs. Every style is a shape function and a few settings in
// one table; the shapes are filled through the vector renderer so that
// slanted and rounded ends are smooth at any scale.
#include <algorithm>

#include "base/KPMath.h"
#include "controls/panels/QuickTabSelector.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

// Which end of a tab a shape bends: its left, its right, or both.
enum TTabEnds : uint8_t { teBoth, teLeft, teRight };

// A shape function only lays down a closed path from these values; Paint picks the colours and
// draws it. RoundedTop goes by Ends, RoundEnds by First and Last, ArrowShape by First.
struct TTabShapeArgs {
  IVectorRenderer* V;
  double L, T, R, B;  // the tab's box in surface pixels
  double Unit;        // the scale's size of one 96-PPI pixel
  bool First, Last;
  TTabEnds Ends;
};

using TTabShape = void (*)(const TTabShapeArgs& A);

void RoundedTop(const TTabShapeArgs& A) {
  // Half the height is the upper limit, so a low tab keeps its corners within its box: at Unit 1.5
  // the radius is 6, but a tab 8 pixels high gets 4.
  const double r = std::min(4 * A.Unit, (A.B - A.T) / 2);
  const bool RL = A.Ends != teRight, RR = A.Ends != teLeft;
  A.V->MoveTo(A.L, A.B);
  if (RL) {
    A.V->LineTo(A.L, A.T + r);
    A.V->QuadTo(A.L, A.T, A.L + r, A.T);
  } else {
    A.V->LineTo(A.L, A.T);
  }
  if (RR) {
    A.V->LineTo(A.R - r, A.T);
    A.V->QuadTo(A.R, A.T, A.R, A.T + r);
  } else {
    A.V->LineTo(A.R, A.T);
  }
  A.V->LineTo(A.R, A.B);
  A.V->ClosePolygon();
}

// Rounds the outer ends of the row and leaves the edges between tabs straight. The radius is half
// the height, so an arc joining top and bottom is a half circle: 12 for a tab 24 high. A single
// tab is both First and Last and becomes a pill.
void RoundEnds(const TTabShapeArgs& A) {
  const double r = (A.B - A.T) / 2;
  A.V->MoveTo(A.L + (A.First ? r : 0), A.T);
  A.V->LineTo(A.R - (A.Last ? r : 0), A.T);
  if (A.Last)
    A.V->ArcTo(r, r, 0, false, true, A.R - r, A.B);
  else
    A.V->LineTo(A.R, A.B);
  A.V->LineTo(A.L + (A.First ? r : 0), A.B);
  if (A.First)
    A.V->ArcTo(r, r, 0, false, true, A.L + r, A.T);
  else
    A.V->LineTo(A.L, A.T);
  A.V->ClosePolygon();
}

void Slanted(const TTabShapeArgs& A) {
  // The lean follows the height: a tab 20 high has its top left corner 6 pixels in and its bottom
  // right corner 6 pixels in, which keeps the two sides parallel.
  const double s = (A.B - A.T) * 0.3;
  A.V->MoveTo(A.L + s, A.T);
  A.V->LineTo(A.R, A.T);
  A.V->LineTo(A.R - s, A.B);
  A.V->LineTo(A.L, A.B);
  A.V->ClosePolygon();
}

void Square(const TTabShapeArgs& A) {
  A.V->MoveTo(A.L, A.T);
  A.V->LineTo(A.R, A.T);
  A.V->LineTo(A.R, A.B);
  A.V->LineTo(A.L, A.B);
  A.V->ClosePolygon();
}

void ArrowShape(const TTabShapeArgs& A) {
  const double p = (A.B - A.T) * 0.35, m = (A.T + A.B) / 2;
  A.V->MoveTo(A.L, A.T);
  A.V->LineTo(A.R - p, A.T);
  A.V->LineTo(A.R, m);
  A.V->LineTo(A.R - p, A.B);
  A.V->LineTo(A.L, A.B);
  // The notch is as deep as the point on the right, 7 pixels for a tab 20 high. The first tab has
  // no neighbour before it and keeps a flat left edge.
  if (!A.First) A.V->LineTo(A.L + p, m);
  A.V->ClosePolygon();
}

struct TTabStyleEntry {
  TTabShape Shape;
  TTabEnds Ends;
  bool Outline;  // a contrasting line around each tab
};

// By TTabSelectorStyle.
const TTabStyleEntry TabStyles[] = {
    {RoundedTop, teBoth, true},  {RoundEnds, teBoth, false},  {RoundedTop, teLeft, true},
    {RoundedTop, teRight, true}, {Slanted, teBoth, false},     {Slanted, teBoth, true},
    {Square, teBoth, true},      {Square, teBoth, false},      {Square, teBoth, true},
    {RoundedTop, teLeft, false}, {RoundedTop, teRight, false}, {RoundEnds, teLeft, true},
    {RoundEnds, teRight, true},  {ArrowShape, teBoth, false},  {ArrowShape, teBoth, true},
};

uint32_t Vr(TColor C) { return (static_cast<uint32_t>(C) & 0xFFFFFF) | 0xFF000000u; }

}  // namespace

// The row paints nothing of its own: each tab is its button.
void TQuickCustomTabSelector::Paint() {}

void TTabSelectorBtn::Paint() {
  TDIB* D = QuickCanvas()->DIB;
  if (!D || D->ClipIsEmpty()) return;
  const int32_t I = FSelector->IndexOfButton(this);
  if (I >= 0) FSelector->PaintTab(*D, I, Rect(0, 0, Width(), Height()), FXAmount(), Down());
}

void TQuickCustomTabSelector::PaintTab(TDIB& D, int32_t Index, const TRect& Box, float Hover, bool Pressed) {
  IVectorRenderer* V = D.Renderer();
  const TDispMetrics& M = MetricsOf(this);
  const auto SI = static_cast<size_t>(FStyle);
  const TTabStyleEntry& S = TabStyles[SI < sizeof(TabStyles) / sizeof(TabStyles[0]) ? SI : 0];
  const TTabButton& Tab = FTabs.at(size_t(Index));
  const bool Down = (Tab.Down && (FOptions & tsShowPressed)) || Pressed;
  TColor Body = Down ? BtnPressedColor : BtnColor;
  // Under the mouse a tab lights up by the button's highlight amount.
  const int32_t Lit = Round(std::clamp(Hover, 0.0f, 1.0f) * 256);
  if (Lit > 0) Body = static_cast<TColor>(LerpColor(AddBrightness(Body, 28), static_cast<uint32_t>(Body), Lit));
  const float T = M.ThinLineWidthF;
  if (V) {
    V->ResetPath();
    const double Lift = (Down || !(FOptions & tsActiveUp)) ? 0 : M.ScaleF(2);
    S.Shape({V, Box.Left + T / 2.0, Box.Top + Lift + T / 2.0, Box.Right - T / 2.0, static_cast<double>(Box.Bottom),
             M.Scale, Index == 0, Index == TabCount() - 1, S.Ends});
    V->SetFillColor(Vr(Body));
    const bool Line = S.Outline && !(Down ? (FOptions & tsActiveNoBorder) : (FOptions & tsInactiveNoBorder));
    if (Line) {
      V->SetLineColor(Vr(static_cast<TColor>(AddBrightness(Body, Down ? 40 : 24))));
      V->SetLineWidth(T);
      V->DrawPath(5);
    } else {
      V->DrawPath(0);
    }
  }
  TColor Text = FQuickFont->Color() >= 0 ? FQuickFont->Color() : static_cast<TColor>(0xC8C3BE);
  if (Down) Text = TextPressedColor >= 0 ? TextPressedColor : static_cast<TColor>(AddBrightness(Text, 48));
  if (!Tab.Enabled || !FEnabled) Text = static_cast<TColor>(LerpColor(Text, Body, 110));
  TRectD R{double(Box.Left), double(Box.Top), double(Box.Right), double(Box.Bottom)};
  DrawTextF(&D, FQuickFont.get(), Tab.Caption, R, QFV_TF_NoPrefix | QFV_TF_VCentre | QFV_TF_HCentre | QF_ClipToRect, ColorToOpaquePixel(static_cast<uint32_t>(Text)),
            272);
}

}  // namespace kp
