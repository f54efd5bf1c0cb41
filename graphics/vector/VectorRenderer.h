// The vector path renderer that the surface obtains through
// AggCreateInstance: Bézier paths, non-zero fills, strokes with joins,
// gradients from 256-entry tables, clip box, transformations and hit tests,
// drawn anti-aliased into 32-bit premultiplied pixels (blue in byte 0,
// alpha in byte 3). The operations are virtual in this slot order; the
// object frees itself through Release.
//
// Coordinates are doubles in surface pixels; pixel (x, y) covers the square
// from (x, y) to (x + 1, y + 1). Colours are 32-bit words with red in
// byte 0, green in byte 1, blue in byte 2 and the opacity in byte 3.
#pragma once
#include <cstdint>

#include "base/KP_Types.h"

// The renderer's operations use the library's calling convention.
#define KP_VRCALL KP_STDCALL

namespace kp {

// Modes of DrawPath.
constexpr int VR_Fill = 0;               // fill with the fill paint
constexpr int VR_Stroke = 1;             // stroke with the line paint
constexpr int VR_FillWithLinePaint = 3;  // fill with the line paint
constexpr int VR_FillAndStroke = 5;      // fill with the fill paint, then stroke

// Values of SetLineJoin.
constexpr int VR_MiterJoin = 0;
constexpr int VR_BevelJoin = 1;
constexpr int VR_RoundJoin = 2;  // the default

// The paint a gradient table belongs to (the Index of the gradient calls).
constexpr int VR_LinePaint = 0;
constexpr int VR_FillPaint = 1;

class IVectorRenderer {
 public:
  virtual void KP_VRCALL Release() = 0;
  // Pixel rows of the storage: row y starts at Bits + y * Stride (bytes;
  // negative for bottom-up storage). Resets the clip box to the whole area.
  virtual void KP_VRCALL Attach(void* Bits, int Width, int Height, int Stride) = 0;
  virtual void KP_VRCALL SetFillColor(uint32_t Colour) = 0;
  virtual void KP_VRCALL SetLineColor(uint32_t Colour) = 0;
  // A stroke centred on the path, Width wide (cancels SetStrokeExtent).
  virtual void KP_VRCALL SetLineWidth(double Width) = 0;
  // 0 mitred corners (bevelled beyond a miter length of 4 line widths),
  // 1 bevelled, 2 (the default) and any other value rounded.
  virtual void KP_VRCALL SetLineJoin(int Value) = 0;
  virtual void KP_VRCALL ResetTransform() = 0;
  // Each of these applies after the transformation already in force.
  virtual void KP_VRCALL Rotate(double Angle) = 0;
  virtual void KP_VRCALL Scale(double SX, double SY) = 0;
  virtual void KP_VRCALL Translate(double DX, double DY) = 0;
  virtual void KP_VRCALL ResetPath() = 0;
  virtual void KP_VRCALL MoveTo(double X, double Y) = 0;
  virtual void KP_VRCALL LineTo(double X, double Y) = 0;
  virtual void KP_VRCALL ArcTo(double RX, double RY, double Angle, bool LargeArc, bool Sweep, double X,
                               double Y) = 0;
  virtual void KP_VRCALL QuadTo(double CX, double CY, double X, double Y) = 0;
  virtual void KP_VRCALL CubicTo(double C1X, double C1Y, double C2X, double C2Y, double X, double Y) = 0;
  // Direction 1 winds clockwise on the screen, 0 the other way.
  virtual void KP_VRCALL AddEllipse(double CX, double CY, double RX, double RY, int Direction) = 0;
  virtual void KP_VRCALL ClosePolygon() = 0;
  // 0 fill with the fill paint, 1 stroke with the line paint, 3 fill with
  // the line paint, 5 fill with the fill paint and then stroke with the
  // line paint. Other modes draw nothing.
  virtual void KP_VRCALL DrawPath(int Mode) = 0;
  // Table 0 (line paint) or 1 (fill paint): 256 entries of red, green,
  // blue, opacity, each a byte value times 128. Null for other indexes.
  virtual int16_t* KP_VRCALL GradientTable(int Index) = 0;
  virtual void KP_VRCALL SetLinearGradient(double X1, double Y1, double X2, double Y2, int Index) = 0;
  virtual void KP_VRCALL SetCircularGradient(double CX, double CY, double Radius, int Index) = 0;
  // Horizontal radius Radius * Aspect, vertical radius Radius.
  virtual void KP_VRCALL SetRadialGradient(double CX, double CY, double Radius, double Zero, double Aspect,
                                           int Index) = 0;
  // In surface pixels, untransformed.
  virtual void KP_VRCALL SetClipBox(double X1, double Y1, double X2, double Y2) = 0;
  // Non-zero when (X, Y), in path coordinates, lies inside the current path.
  virtual int KP_VRCALL HitTest(double X, double Y, int Flags) = 0;
  // Above 1 flattens curves more finely, below 1 more coarsely.
  virtual void KP_VRCALL SetQualityScale(double Factor) = 0;
  // Strokes cover the band from B - A inside to A outside the path (the
  // outside of a contour as given by its winding); a negative B fills the
  // path grown by A. Cancelled by SetLineWidth.
  virtual void KP_VRCALL SetStrokeExtent(double A, double B) = 0;

 protected:
  ~IVectorRenderer() = default;
};

}  // namespace kp

extern "C" kp::IVectorRenderer* AggCreateInstance();
