// Thick anti-aliased segments with rounded caps, and the vertical spans of
// the meter trace with their column tracker.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "graphics/draw/AACoverage_p.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/surface/PixelBlend.h"
#include "graphics/draw/DrawShapeRows_p.h"
#include "graphics/draw/DrawSpans_p.h"

namespace kp {

// Weighs each pixel by its distance to the segment: full from one pixel inside Radius, falling to
// nothing at Radius. With Radius 3 and Alpha 1, distance 2 gives 256, 2.5 gives 128 and 3 gives 0.
void TDIB::DrawLineAA(uint32_t Colour, int32_t CapTrim, float X1, float Y1, float X2, float Y2,
                      float Radius, float Alpha) {
  const float ux = X2 - X1, uy = Y2 - Y1;
  const float len = std::sqrt(ux * ux + uy * uy);
  if (CapTrim != 0 && len > 0) {
    // Bytes 1 and 3 shorten the start and the end by up to Radius each, never
    // past the middle; the direction is that of the untrimmed segment.
    const float h = len / 2;
    const uint32_t trim = static_cast<uint32_t>(CapTrim);
    const uint32_t b1 = (trim >> 8) & 0xFF, b3 = (trim >> 24) & 0xFF;
    const float ex = ux / len, ey = uy / len;
    if (b1 != 0) {
      const float s = std::min(float(b1) * Radius / 255, h);
      X1 += ex * s;
      Y1 += ey * s;
    }
    if (b3 != 0) {
      const float s = std::min(float(b3) * Radius / 255, h);
      X2 -= ex * s;
      Y2 -= ey * s;
    }
  }
  const Extended e = Extended(Radius) + 0.5L;
  // Right and bottom are exclusive. For X = 10 and Radius 2.25 the columns are 8 up to, but not
  // including, 13.
  const TRect full = Rect(RoundPlusOne(std::min(X1, X2) - e), RoundPlusOne(std::min(Y1, Y2) - e),
                          Round(std::max(X1, X2) + e), Round(std::max(Y1, Y2) + e));
  TRect box;
  if (!IntersectRect(box, full, DrawableClip(*this))) return;
  const float a256 = Alpha * 256.0f;
  const float vx = X2 - X1, vy = Y2 - Y1;
  const float V = vx * vx + vy * vy;
  const float L = std::sqrt(V);
  // A nearly level segment would divide by almost zero, so its rows scan the full width from flatL
  // to flatR instead.
  const bool sloped = std::fabs(vy) > 1.0f / 65536;
  const float s = sloped ? vx / vy : 0;
  // Half the width of the sloped band along one row: Radius 2 at 45 degrees gives 2.83. The round
  // caps lie inside the same band, so they need no wider scan.
  const float G = sloped ? Radius * L / std::fabs(vy) : 0;
  const int32_t flatL = Round(std::min(X1, X2) - Extended(Radius));
  const int32_t flatR = Round(std::max(X1, X2) + Extended(Radius));
  const TPixelProcs procs = PixelProcsOf(*this);
  for (int32_t y = box.Top; y < box.Bottom; ++y) {
    int32_t x0 = flatL, x1 = flatR;
    if (sloped) {
      const float xc = X1 + (float(y) - Y1) * s;
      x0 = Round(Extended(xc) - G + 0.5L);
      x1 = Round(Extended(xc) + G - 0.5L);
    }
    x0 = std::max(x0, box.Left);
    x1 = std::min(x1, box.Right - 1);
    const float py = float(y) - Y1;
    for (int32_t x = x0; x <= x1; ++x) {
      const float px = float(x) - X1;
      const float t = px * vx + py * vy;
      float dist2;
      // Here t is the position along the segment times its length, so V marks the far end. Beyond
      // either end the nearer end point counts, which rounds the caps. A segment of no length has
      // t = 0 and comes here too, never dividing by V, and draws a disc.
      if (t <= 0 || t > V) {
        const float qx = float(x) - X2, qy = float(y) - Y2;
        dist2 = std::min(px * px + py * py, qx * qx + qy * qy);
      } else {
        const float f = t / V;
        const float qx = px - f * vx, qy = py - f * vy;
        dist2 = qx * qx + qy * qy;
      }
      const int32_t w = Round(std::min((Radius - std::sqrt(dist2)) * a256, a256));
      if (w > 255)
        procs.Put(*this, x, y, Colour);
      else if (w > 0)
        procs.Blend(*this, x, y, w, Colour);
    }
  }
}

void TDIB::DrawVSpanAA(int32_t X, uint32_t Colour, float PrevTop, float Top, float PrevBottom, float Bottom,
                       int32_t Curve, int32_t Alpha) {
  const TRect clip = DrawableClip(*this);
  if (X < clip.Left || X >= clip.Right) return;
  const float t0 = std::min(PrevTop, Top), t1 = std::max(PrevTop, Top);
  const float b0 = std::min(Bottom, PrevBottom), b1 = std::max(Bottom, PrevBottom);
  // Rounds outwards while keeping whole values: a top of 10.3 starts at row 10, a bottom of 20.3
  // ends at row 21, and a bottom of 20 stays at row 20.
  int32_t first = Round(Extended(t0) - 0.49999997L), last = Round(Extended(b1) + 0.49999997L);
  if (first >= clip.Bottom || last < clip.Top) return;
  first = std::max(first, clip.Top);
  last = std::min(last, clip.Bottom - 1);
  const int32_t* C = CoverageCurve(Curve);
  const int32_t A = std::min<int32_t>(Alpha, 256);
  // Rows between the two ramps (at or below the lower top, at or above the
  // upper bottom) take the whole weight; only the ramp rows need the
  // divisions. The meter draws hundreds of these columns per repaint.
  const int32_t wFull = Weight256((C[256] * A) >> 8);
  const TPixelProcs procs = PixelProcsOf(*this);
  const bool Direct = FBytesPerPixel == 4 && FPixelMode == pmNormal;
  // The extra 1 keeps both divisors at 1 or more when the previous and current edges coincide.
  const Extended topSpan = Extended(t1) - t0 + 1, bottomSpan = Extended(b1) - b0 + 1;
  const bool Finite = std::isfinite(topSpan) && std::isfinite(bottomSpan);
  for (int32_t y = first; y <= last; ++y) {
    int32_t w;
    if (Finite && Extended(y) >= t1 && Extended(y) <= b0) {
      w = wFull;
    } else {
      // The top ramp is a whole weight (85, 170, 256 over three rows), the
      // bottom ramp a fraction.
      const Extended av = (Extended(y) - t0 + 1) * 256 / topSpan;
      const int32_t a = av > 0 ? (av < 256 ? static_cast<int32_t>(av) : 256) : 0;  // NaN gives 0
      // With b0 = 20 and b1 = 22, rows 20, 21 and 22 get 1, 2/3 and 1/3.
      const Extended b = std::clamp(1 - (Extended(y) - b0) / bottomSpan, 0.0L, 1.0L);
      // The ramps are multiplied, so a row inside both is reduced by both; the clamp keeps the
      // index within the table's 257 entries.
      w = Weight256((C[std::clamp<int32_t>(Round(a * b), 0, 256)] * A) >> 8);
    }
    if (Direct)
      BlendPixel32(PixelWord(X, y), w, Colour);
    else
      procs.Blend(*this, X, y, w, Colour);
  }
}

// Carries state from column to column, so call it once per column in drawing order, with TS_Start
// on the first. It yields the four edges that DrawVSpanAA takes.
void TrackSpan(TSpanTracker& T, uint32_t Flags, float A, float B, float HalfWidth) {
  const float lo = std::min(A, B), hi = std::max(A, B);
  if (Flags & TS_Start) {
    T.Top = T.PrevTop = lo - HalfWidth;
    T.Bottom = T.PrevBottom = hi + HalfWidth;
  } else {
    T.PrevTop = T.Top;
    T.PrevBottom = T.Bottom;
    if (Flags & TS_NoJoin) {
      T.Top = lo;
      T.Bottom = hi;
    } else {
      // Reaching back to the last column's range closes the gap on a jump: 10..12 followed by
      // 20..22 gives 10..22 before widening.
      T.Top = std::min(T.LastLow, lo);
      T.Bottom = std::max(T.LastHigh, hi);
    }
    T.Top -= HalfWidth;
    T.Bottom += HalfWidth;
  }
  // Stored without HalfWidth, or joined spans would be widened twice.
  T.LastLow = lo;
  T.LastHigh = hi;
}

}  // namespace kp
