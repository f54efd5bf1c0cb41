// The lamps: the round glossy LED as designed, and simpler shapes in the
// same colours for the other check styles.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/buttons/VectorCheckLeds_p.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

uint32_t Px(uint32_t Colour) { return ColorToOpaquePixel(Colour); }

struct TRound {
  float CX, CY;  // the lamp's centre less half a pixel (pixel centres)
  float M, E, O, P;
};

TRound RoundGeometry(const TLedPaint& L) {
  TRound G;
  G.CX = (L.R.Left + L.R.Right) * 0.5f - 0.5f;
  G.CY = (L.R.Top + L.R.Bottom) * 0.5f - 0.5f;
  G.M = L.R.Width() * 0.5f;
  G.E = std::min<float>(std::max(2, Round(G.M * 2 / 7)), 3 * L.M.LineWidthF);
  G.O = G.M - G.E;
  G.P = G.M + 0.5f - std::max(1.5f, G.E / 2 + 0.25f);
  return G;
}

// One gloss ellipse filled with a radial gradient from the body colour at
// the gradient's centre to the gloss colour at its radius.
void GlossEllipse(const TLedPaint& L, double CX, double CY, double RX, double RY, double GX, double GY,
                  double GRadius, double Aspect, double Curve, uint32_t Flags) {
  IVectorRenderer* V = L.D.Renderer();
  if (!V || RX <= 0 || RY <= 0 || GRadius <= 0) return;
  // The gradient's geometry first: setting it starts a fresh fill paint,
  // whose table is filled afterwards.
  V->SetRadialGradient(GX, GY, GRadius, 0, Aspect, VR_FillPaint);
  L.D.SetGradient(L.C.Body, L.C.Gloss, Curve, Flags, VR_FillPaint);
  V->ResetPath();
  V->AddEllipse(CX, CY, RX, RY, 1);
  V->DrawPath(0);
  V->ResetPath();
}

void RoundBody(TLedPaint& L, const TRound& G) {
  if (L.Ring == uint32_t(clNone)) {
    L.D.FillCircleAA(Px(L.C.Edge), G.CX, G.CY, G.O + 0.1f - 0.7071f, G.P + 0.5f, 0.8f);
    L.D.FillCircleAA(Px(AddBrightness(L.C.Body, -8)), G.CX, G.CY, 0, G.O + 0.1f, 1.0f);
    L.D.FillCircleAA(0xFFFFFFFFu, G.CX, G.CY, G.P, G.M + 0.5f, 0.3f);
  } else {
    L.D.FillCircleAA(Px(L.Ring), G.CX, G.CY, G.O + 0.1f - 0.7071f, G.P + 0.5f, 1.0f);
  }
}

void RoundGloss(TLedPaint& L, const TRound& G) {
  const double X = (L.R.Left + L.R.Right) * 0.5, Y = (L.R.Top + L.R.Bottom) * 0.5;
  const double O1 = G.O - 1;
  GlossEllipse(L, X, Y, 0.95 * O1, O1, X, Y + G.O - 0.5, 2 * O1, 1.0, 1.4, 2);
  const double O2 = G.O - 1.22, Q = std::max(0.5, 0.065 * O2);
  GlossEllipse(L, X, Y + Q, 0.95 * O2, O2 - Q, X, Y - (O2 - 0.5), 2 * O2, 1.4, 0.1, 0);
}

void RoundLed(TLedPaint& L) {
  const TRound G = RoundGeometry(L);
  RoundBody(L, G);
  RoundGloss(L, G);
}

// A second, thin dark ring just inside the rim.
void RoundLed2(TLedPaint& L) {
  const TRound G = RoundGeometry(L);
  RoundBody(L, G);
  RoundGloss(L, G);
  L.D.FillCircleAA(Px(L.C.Edge), G.CX, G.CY, G.O - 1.0f, G.O - 0.2f, 0.5f);
}

void Flat(TLedPaint& L) {
  const TRound G = RoundGeometry(L);
  L.D.FillCircleAA(Px(L.C.Body), G.CX, G.CY, 0, G.M - 0.5f, 1.0f);
}

void FlatRound(TLedPaint& L) {
  const TRound G = RoundGeometry(L);
  L.D.FillCircleAA(Px(L.Ring == uint32_t(clNone) ? L.C.Edge : L.Ring), G.CX, G.CY, G.O - 0.5f, G.M + 0.5f, 1.0f);
  L.D.FillCircleAA(Px(L.C.Body), G.CX, G.CY, 0, G.O, 1.0f);
}

void RectLed(TLedPaint& L, const TRect& R) {
  const int32_t T = std::max(1, L.M.LineWidth);
  const int32_t Radius = std::max(1, R.Width() / 6);
  L.D.FillRoundRect(R, Radius, Px(L.Ring == uint32_t(clNone) ? L.C.Edge : L.Ring), 256, true, true, true, true);
  const TRect In = Rect(R.Left + T, R.Top + T, R.Right - T, R.Bottom - T);
  if (!In.IsEmpty())
    L.D.FillRoundRectGradient(In, std::max(1, Radius - T), Px(L.C.Gloss), Px(L.C.Body), 256, true, true, true,
                              true);
}

void RectangleLed(TLedPaint& L) {
  const int32_t H = std::max(2, L.R.Height() * 2 / 3);
  const int32_t Top = L.R.Top + (L.R.Height() - H) / 2;
  RectLed(L, Rect(L.R.Left, Top, L.R.Right, Top + H));
}

void RectangleLedVert(TLedPaint& L) {
  const int32_t W = std::max(2, L.R.Width() / 2);
  const int32_t X = L.R.Left + (L.R.Width() - W) / 2;
  RectLed(L, Rect(X, L.R.Top, X + W, L.R.Bottom));
}

void Slab(TLedPaint& L) {
  const int32_t T = std::max(1, L.M.LineWidth);
  L.D.FillRect(L.R, Px(L.Ring == uint32_t(clNone) ? L.C.Edge : L.Ring), 256);
  const TRect In = Rect(L.R.Left + T, L.R.Top + T, L.R.Right - T, L.R.Bottom - T);
  if (In.IsEmpty()) return;
  L.D.FillRect(In, Px(L.C.Body), 256);
  L.D.FillRect(Rect(In.Left, In.Top, In.Right, In.Top + T), Px(L.C.Gloss), 160);
}

// The round lamp with a soft glow around it that grows with the level.
void RoundLed3(TLedPaint& L) {
  const TRound G = RoundGeometry(L);
  L.D.FillGlowCircle(Px(L.C.Body), G.CX, G.CY, G.O, G.M + 0.5f, 0.5f, 1.0f);
  RoundBody(L, G);
  RoundGloss(L, G);
}

constexpr TLedPainter kPainters[CheckStyleCount] = {
    &RoundLed, &RoundLed2, &Flat, &FlatRound, &RectangleLed, &RectangleLedVert, &Slab, &RoundLed3,
};

}  // namespace

TLedPainter LedPainter(uint8_t Style) { return Style < CheckStyleCount ? kPainters[Style] : nullptr; }

}  // namespace kp
