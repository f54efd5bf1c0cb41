// Surface operations built on the vector renderer: transformations about a
// point, the disc with a ring, and the filling of the renderer's 256-entry
// gradient tables along shaped curves.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/draw/DrawGradientRuns_p.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

// Writes Count entries of four int16 channels, each a colour byte times 128, so 255 becomes 32640.
// Curve bends the position t between the two colours while both ends stay put; 0 leaves it
// straight.
void FillGradientRun(int16_t* Entries, int32_t Count, uint32_t Start, uint32_t End, double Curve,
                     uint32_t Flags) {
  if (!Entries || Count <= 0) return;
  const double e4c = std::exp(4 * Curve);
  for (int32_t i = 0; i < Count; ++i) {
    // A single entry takes the Start colour; the test also avoids dividing by zero.
    double t = Count > 1 ? double(i) / (Count - 1) : 0;
    if (Curve != 0) {
      if (Flags & GF_Exponential) {
        // Curve 0.5 at t = 0.5 gives (1 - e) / (1 - e^2) = 0.27. The Curve != 0 test above keeps
        // the divisor from being 0.
        t = (1 - std::exp(4 * Curve * t)) / (1 - e4c);
      } else if (Curve > 0) {
        t = t + Curve * (t * t * t - t);
      } else {
        // The positive curve mirrored through the middle: at t = 0.5, Curve 0.5 gives 0.3125 and
        // -0.5 gives 0.6875.
        const double u = 1 - t;
        t = 1 - (u + std::fabs(Curve) * (u * u * u - u));
      }
    }
    if (Flags & GF_Eased) {
      const double v = t * (t - 2);
      t = v * v;
    }
    for (int k = 0; k < 4; ++k) {
      const double s = double((Start >> (8 * k)) & 0xFF) * 128, e = double((End >> (8 * k)) & 0xFF) * 128;
      Entries[4 * i + k] = static_cast<int16_t>(std::clamp<int32_t>(Round(s + t * (e - s)), -32768, 32767));
    }
  }
}

// Moves the centre to the origin, scales, then moves it back. DX and DY join the last step, so
// they are not scaled themselves; the order of the three calls matters.
void TDIB::TransformAbout(double CX, double CY, double SX, double SY, double DX, double DY) {
  IVectorRenderer* R = Renderer();
  if (!R) return;
  R->Translate(-(FOriginX + CX), -(FOriginY + CY));
  R->Scale(SX, SY);
  R->Translate(FOriginX + CX + DX, FOriginY + CY + DY);
}

void TDIB::RotateAbout(double CX, double CY, double Angle, double DX, double DY) {
  IVectorRenderer* R = Renderer();
  if (!R) return;
  R->Translate(-(FOriginX + CX), -(FOriginY + CY));
  R->Rotate(Angle);
  R->Translate(FOriginX + CX + DX, FOriginY + CY + DY);
}

void TDIB::FillDiscWithRing(double X, double Y, double Radius, double RingWidth) {
  IVectorRenderer* R = Renderer();
  if (!R) return;
  // The ring in the line paint: the outer circle with a hole that reaches
  // just under the disc's edge, so that no seam shows between the two.
  const double outer = Radius + RingWidth, hole = Radius - 0.70710678;
  // The ring is drawn first so that the disc covers the overlap. The second ResetPath keeps the
  // ring's circles out of the disc, whose path is still set on return.
  R->ResetPath();
  R->AddEllipse(X, Y, outer, outer, 1);
  if (hole > 0) R->AddEllipse(X, Y, hole, hole, 0);
  R->DrawPath(3);
  R->ResetPath();
  R->AddEllipse(X, Y, Radius, Radius, 1);
  R->DrawPath(0);
}

void TDIB::SetGradient(uint32_t Colour1, uint32_t Colour2, double Curve, uint32_t Flags, int32_t Index) {
  IVectorRenderer* R = Renderer();
  if (!R) return;
  FillGradientRun(R->GradientTable(Index), 256, Colour1, Colour2, Curve, Flags);
}

void TDIB::SetGradient3(uint32_t Colour1, uint32_t Colour2, uint32_t Colour3, int32_t Split, double Curve1,
                        double Curve2, uint32_t Flags, int32_t Index) {
  IVectorRenderer* R = Renderer();
  if (!R) return;
  int16_t* table = R->GradientTable(Index);
  if (!table) return;
  // A Split of 0 or 256 leaves one run empty. With 100, entries 99 and 100 both hold Colour2, the
  // end of one run and the start of the next.
  const int32_t s = std::clamp<int32_t>(Split, 0, 256);
  FillGradientRun(table, s, Colour1, Colour2, Curve1, Flags);
  FillGradientRun(table + 4 * s, 256 - s, Colour2, Colour3, Curve2, Flags);
}

void TDIB::SetGradientShade(uint32_t Colour, uint32_t Flags, int32_t StartOffset, int32_t EndOffset,
                            double Curve, int32_t Index) {
  IVectorRenderer* R = Renderer();
  if (!R) return;
  FillGradientRun(R->GradientTable(Index), 256, AddBrightness(Colour, StartOffset), AddBrightness(Colour, EndOffset),
                  Curve, Flags);
}

void TDIB::SetGradientStep(uint32_t Colour, int32_t Split, int32_t StartOffset, int32_t EndOffset, double Curve,
                           int32_t Index) {
  IVectorRenderer* R = Renderer();
  if (!R) return;
  int16_t* table = R->GradientTable(Index);
  if (!table) return;
  // At most 255, so that entry s exists for the copy below.
  const int32_t s = std::clamp<int32_t>(Split, 0, 255);
  FillGradientRun(table + 4 * s, 256 - s, AddBrightness(Colour, StartOffset), AddBrightness(Colour, EndOffset),
                  Curve, 2);
  // Must follow the run: it repeats entry s, the run's first colour, over all entries before it,
  // giving a flat part and then the ramp.
  for (int32_t i = 0; i < s; ++i) std::copy(table + 4 * s, table + 4 * s + 4, table + 4 * i);
}

}  // namespace kp
