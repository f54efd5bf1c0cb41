// Rounded rectangles: filled, filled with a vertical gradient, and framed.
// Straight parts are rectangle fills; each corner is drawn with the clip
// narrowed to its r x r square.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {

enum TCorner { cTL, cTR, cBL, cBR };

struct TRoundGeometry {
  TRect R;
  int32_t r;
  explicit TRoundGeometry(const TRect& Rc, int32_t Radius) : R(Rc) {
    const int32_t g = std::min(Rc.Width(), Rc.Height()) / 2;  // truncates toward zero
    r = std::max(0, std::min(Radius, g));
  }
  TRect Square(TCorner C) const {
    switch (C) {
      case cTL: return Rect(R.Left, R.Top, R.Left + r, R.Top + r);
      case cTR: return Rect(R.Right - r, R.Top, R.Right, R.Top + r);
      case cBL: return Rect(R.Left, R.Bottom - r, R.Left + r, R.Bottom);
      default: return Rect(R.Right - r, R.Bottom - r, R.Right, R.Bottom);
    }
  }
  // The 2r x 2r square at the corner.
  TRect Square2(TCorner C) const {
    const int32_t d = 2 * r;
    switch (C) {
      case cTL: return Rect(R.Left, R.Top, R.Left + d, R.Top + d);
      case cTR: return Rect(R.Right - d, R.Top, R.Right, R.Top + d);
      case cBL: return Rect(R.Left, R.Bottom - d, R.Left + d, R.Bottom);
      default: return Rect(R.Right - d, R.Bottom - d, R.Right, R.Bottom);
    }
  }
  float CX(TCorner C) const { return float(C == cTL || C == cBL ? R.Left + r : R.Right - r - 1); }
  float CY(TCorner C) const { return float(C == cTL || C == cTR ? R.Top + r : R.Bottom - r - 1); }
};

// Runs Fn with the surface's clip narrowed to Area. The clip lies within the
// storage, so both settings below keep exactly the rectangles given.
template <class F>
void Within(TDIB& Dib, const TRect& Area, F&& Fn) {
  const TRect saved = Dib.ClipRect();
  TRect narrowed;
  if (IntersectRect(narrowed, saved, Area)) {
    Dib.SetClipRect(narrowed);
    Fn();
    Dib.SetClipRect(saved);
  }
}

// Runs Fn with the surface's clip narrowed to the corner square.
template <class F>
void InCorner(TDIB& Dib, const TRoundGeometry& G, TCorner C, F&& Fn) {
  Within(Dib, G.Square(C), Fn);
}

// Top + (Bottom - Top) * t per byte, rounded and clamped.
uint32_t MixBytes(uint32_t Top, uint32_t Bottom, Extended T) {
  uint32_t r = 0;
  for (int k = 0; k < 4; ++k) {
    const int32_t a = (Top >> (8 * k)) & 0xFF, b = (Bottom >> (8 * k)) & 0xFF;
    const int32_t v = std::clamp<int32_t>(Round(a + (b - a) * T), 0, 255);
    r |= uint32_t(v) << (8 * k);
  }
  return r;
}

}  // namespace

void TDIB::FillRoundRect(const TRect& R, int32_t Radius, uint32_t Colour, int32_t Alpha, bool RoundTL,
                         bool RoundTR, bool RoundBL, bool RoundBR) {
  const TRoundGeometry g(R, Radius);
  const int32_t r = g.r;
  FillRect(Rect(R.Left, R.Top + r, R.Right, R.Bottom - r), Colour, Alpha);
  FillRect(Rect(R.Left + r, R.Top, R.Right - r, R.Top + r), Colour, Alpha);
  FillRect(Rect(R.Left + r, R.Bottom - r, R.Right - r, R.Bottom), Colour, Alpha);
  if (r <= 0) return;
  const bool round[4] = {RoundTL, RoundTR, RoundBL, RoundBR};
  for (TCorner c : {cTL, cTR, cBL, cBR})
    InCorner(*this, g, c, [&] {
      if (round[c])
        FillCircleAA(Colour, g.CX(c), g.CY(c), 0, float(r + 1), float(Alpha) / 256);
      else
        FillRect(g.Square2(c), Colour, Alpha);
    });
}

// Every piece is cut from one ramp over the whole rectangle, so corner columns
// carry the same colour per row as the middle and no pixel is blended twice
// (a translucent fill would otherwise show its overlap as a stripe). A round
// corner is drawn row by row, each row's disc coverage in that row's colour.
void TDIB::FillRoundRectGradient(const TRect& R, int32_t Radius, uint32_t TopColour, uint32_t BottomColour,
                                 int32_t Alpha, bool RoundTL, bool RoundTR, bool RoundBL, bool RoundBR) {
  const TRoundGeometry g(R, Radius);
  const int32_t r = g.r;
  const int32_t n = std::max(R.Bottom - R.Top + 1, 1);
  auto colourAt = [&](int32_t y) { return MixBytes(TopColour, BottomColour, Extended(y - (R.Top - 1)) / n); };
  // The ramp over all of R, drawn only inside Area: one dither phase for all.
  auto ramp = [&](const TRect& Area) {
    Within(*this, Area, [&] { FillGradient(R, TopColour, BottomColour, Alpha, 1); });
  };
  ramp(Rect(R.Left + r, R.Top, R.Right - r, R.Bottom));
  ramp(Rect(R.Left, R.Top + r, R.Left + r, R.Bottom - r));
  ramp(Rect(R.Right - r, R.Top + r, R.Right, R.Bottom - r));
  if (r <= 0) return;
  const bool round[4] = {RoundTL, RoundTR, RoundBL, RoundBR};
  for (TCorner c : {cTL, cTR, cBL, cBR}) {
    const TRect sq = g.Square(c);
    if (!round[c]) {
      ramp(sq);
      continue;
    }
    for (int32_t y = sq.Top; y < sq.Bottom; ++y)
      Within(*this, Rect(sq.Left, y, sq.Right, y + 1),
             [&] { FillCircleAA(colourAt(y), g.CX(c), g.CY(c), 0, float(r + 1), float(Alpha) / 256); });
  }
}

void TDIB::FrameRoundRect(const TRect& R, int32_t Radius, int32_t Thickness, uint32_t Colour, int32_t Alpha,
                          bool RoundTL, bool RoundTR, bool RoundBL, bool RoundBR) {
  const int32_t t = Thickness;
  const int32_t gmin = std::min(R.Width(), R.Height());
  if (gmin <= 0) return;
  if (gmin == 1) {
    FillRect(R, Colour, Alpha);
    return;
  }
  const TRoundGeometry g(R, Radius);
  const int32_t r = g.r, M = std::max(r, t), N = std::min(r, t);
  const int32_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  FillRect(Rect(L, T + M, std::min(Rt, L + t), B - M), Colour, Alpha);
  FillRect(Rect(std::max(L, Rt - t), T + M, Rt, B - M), Colour, Alpha);
  FillRect(Rect(L + r, T, Rt - r, std::min(B, T + N)), Colour, Alpha);
  if (N < t) FillRect(Rect(L, T + N, Rt, std::min(B, T + t)), Colour, Alpha);
  FillRect(Rect(L + r, std::max(T, B - N), Rt - r, B), Colour, Alpha);
  if (N < t) FillRect(Rect(L, std::max(T, B - t), Rt, std::max(T, B - N)), Colour, Alpha);
  if (r <= 0) return;
  const bool round[4] = {RoundTL, RoundTR, RoundBL, RoundBR};
  for (TCorner c : {cTL, cTR, cBL, cBR})
    InCorner(*this, g, c, [&] {
      if (round[c]) {
        FillCircleAA(Colour, g.CX(c), g.CY(c), float(r + 1 - t), float(r + 1), float(Alpha) / 256);
        return;
      }
      // An L of thickness t; its two arms do not overlap, so a translucent
      // frame is blended once per pixel.
      const TRect sq = g.Square(c);
      const bool left = c == cTL || c == cBL, top = c == cTL || c == cTR;
      const TRect bar = top ? Rect(sq.Left, sq.Top, sq.Right, sq.Top + t) : Rect(sq.Left, sq.Bottom - t, sq.Right, sq.Bottom);
      const TRect arm = Rect(left ? sq.Left : sq.Right - t, top ? sq.Top + t : sq.Top, left ? sq.Left + t : sq.Right,
                             top ? sq.Bottom : sq.Bottom - t);
      FillRect(bar, Colour, Alpha);
      FillRect(arm, Colour, Alpha);
    });
}

}  // namespace kp
