// What one paint of a vector frame works with, and its steps: the settings
// of the style, then of the border, then the outline and the body, each
// through the surface's renderer along the corner path.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/KPMath.h"
#include "graphics/frames/FrameDesc.h"
#include "graphics/frames/FrameVectorStyles_p.h"

namespace kp {

class IVectorRenderer;
class TDIB;

// Half the diagonal of a pixel: how far a stroke reaches out to cover the
// pixels its anti-aliased edge touches.
constexpr double kHalfDiag = 0.70710678118;
constexpr uint32_t kOpaque = 0xFF000000u;

inline int32_t Rnd(double X) { return Round(X); }
inline uint32_t WithAlpha(uint32_t C, int32_t A) {
  A = std::clamp(A, 0, 255);
  return (C & 0x00FFFFFFu) | (static_cast<uint32_t>(A) << 24);
}
inline int32_t AlphaOf(uint32_t C) { return static_cast<int32_t>(C >> 24); }
// A safe ratio for the gradients' aspect (frames thinner than their rim).
inline double Ratio(double A, double B) { return std::fabs(B) < 1e-6 ? 1.0 : A / B; }

inline void Shrink(TFrameDesc& F, float D) {
  F.Left += D;
  F.Top += D;
  F.Right -= D;
  F.Bottom -= D;
}
// Shrunk by Line + Edge, reduced by the corners, grown by Line.
void ToContentRect(TFrameDesc& F, float Line, float Edge);

struct TVectorPaint {
  TVectorPaint(const TVectorStyle& S, TFrameDesc& F, TDIB& D);

  const TVectorStyle& Style;
  TFrameDesc& Frame;  // becomes the content rectangle
  const TFrameDesc Original;
  TDIB& Surface;
  IVectorRenderer* R = nullptr;

  // From the frame.
  float Scale, Line, Amount;  // Line: the line width as a float
  float LineWidth;            // the whole-pixel line width
  bool Pressed;               // Amount > 0
  TQuickBorderStyleEx Set;
  bool Double;  // any double border member

  // The base colour (opaque unless the style fades) and its contrast factor.
  uint32_t Base = 0;
  float Contrast = 0;
  // The state's shades, already times the contrast factor.
  float FillShift = 0, RimTop = 0, RimBottom = 0;
  int32_t RimContrast = 60, SelfContrast = 60;

  float Rim = 0;        // width of the rim inside the outline
  float Edge = 0;       // gap between outline and rim
  float Outline = 0;    // width of the outline
  float Drop = 0;       // how far a double border's shadow drops
  bool HasOutline = false, HasOutlineTop = false;
  uint32_t OutlineBottom = 0, OutlineTop = 0;  // the outline's colour (bottom and top of a gradient)
  uint32_t OutlineColour = 0;                  // what the outline was darkened from

  const TVectorShade& Shade() const { return Pressed ? Style.Pressed : Style.Rest; }
};

// Where the body is painted: the corner path's top and bottom, the content
// rectangle's centre and half sizes, and the radial gradients' radius and
// aspect there.
struct TBodyGeometry {
  float PathLeft, PathTop, PathBottom;
  float CX, CY, HalfW, HalfH;
  double Radius, Aspect;
};

// Base colour, contrast, shades and rim of the style. False when the style
// draws nothing more (the frame then holds what it should be left with).
bool SetUpStyle(TVectorPaint& P);
// The outline colours and widths of the border set (styles without their own).
void SetUpBorder(TVectorPaint& P);
void PaintOutline(TVectorPaint& P);
void PaintBody(TVectorPaint& P, const TBodyGeometry& G);

}  // namespace kp
