// The values one paint of a knob is built from, computed once per paint, and
// the small drawing context every layer receives. Each layer (pause markers,
// rail, gear, cap, pointer) picks the function of its style from a table.
#pragma once
#include <cmath>
#include <cstdint>

#include "controls/wheels/VectorWheelPaint.h"

namespace kp {

class IVectorRenderer;

constexpr double kWheelPi = 3.14159265358979323846;
constexpr double kWheelTwoPi = 2 * kWheelPi;
// Half-width of the sector an endless knob fills about its pointer.
constexpr double kEndlessHalfSector = 0.23561946;  // 3 pi / 40

struct TXY {
  double X = 0, Y = 0;
};

struct TWheelFrame {
  // Line widths of the metrics: the line, the thin line, and the unit of
  // dots and ticks.
  float LineWidth = 1, ThinLine = 1, DotUnit = 0.75f;
  // Half the knob's side; the centre for paths (pixel (x, y) covers x..x+1)
  // and for the primitives (integer coordinates name pixel centres).
  float HalfSide = 0;
  double PathX = 0, PathY = 0, PixelX = 0, PixelY = 0;
  // The sweep: a position P in 0..1 sits at Start - Sweep * P.
  double Start = 0, Sweep = kWheelTwoPi;
  bool FullCircle = true;
  double DisplayPos = 0;
  double PointerAngle = 0;
  double From = 0, To = 0;  // the value sector, drawn from From towards To
  uint32_t FillColour = 0;  // TColor, opaque
  uint32_t RailColour = 0;  // opaque
  uint32_t RailDarkColour = 0;
  uint32_t RimColour = 0;  // the gauge rail's rim: RailRingColor when set, else RailDarkColour
  uint32_t CapColour = 0;
  int32_t MarkerState = 0;
  bool Disabled = false;   // wwShowDisabled
  bool GearDrawn = false;  // a gear style other than none
  // Rail: its reference radius and the gear's radius; Available is what
  // gear and cap may use.
  float RailRadius = 0, GearRadius = 0, Available = 0;
  // Gear ring (when drawn): inner (body) and outer (tooth tip) radii.
  float GearInner = 0, GearOuter = 0;
  // Cap: its radius, the outline's width, the outline ring's inner radius,
  // and the radius of the disc inside it.
  float CapRadius = 0, OutlineWidth = 1.4f, OutlineInner = 0, DiscRadius = 0;
  // Pointer track, from PointerFrom to PointerFrom + PointerLength from the centre.
  float PointerFrom = 0, PointerLength = 0;
  bool PointerOnCap = true;

  double Angle(double P) const { return Start - Sweep * P; }
  TXY Polar(double Radius, double A) const { return {PathX + Radius * std::cos(A), PathY - Radius * std::sin(A)}; }
  TXY PixelPolar(double Radius, double A) const {
    return {PixelX + Radius * std::cos(A), PixelY - Radius * std::sin(A)};
  }
};

// What every layer draws with. In the measuring pass (Outside non-null) the
// draw calls only grow Outside by what they would cover.
struct TWheelPaint {
  TDIB& Dib;
  const TVectorWheelInputs& W;
  const TDispMetrics& M;
  const TWheelFrame& F;
  TRect* Outside;
  IVectorRenderer* R;  // null in the measuring pass and without a renderer

  bool Measuring() const { return Outside != nullptr; }
  bool Has(uint8_t Option) const { return HasOption(W.Options, Option); }
  bool HasVector(uint8_t Option) const { return HasOption(W.VectorOptions, Option); }

  // Grows Outside (measuring) by the square about the pixel centre (X, Y)
  // that a shape of outer radius Radius may touch.
  void Reach(double X, double Y, double Radius) const;
  void ReachBox(double Left, double Top, double Right, double Bottom) const;

  // Primitives in pixel coordinates; colours are TColor values.
  void Disc(uint32_t Colour, double X, double Y, double Inner, double Outer, float Alpha) const;
  void Line(uint32_t Colour, TXY A, TXY B, double Radius, float Alpha) const;
  // The renderer's gradient table Index shaded from Colour (TDIB's
  // SetGradientShade with flags 0), from a small cache of recent tables:
  // a knob repaints with the same few shades every frame.
  void Shade(uint32_t Colour, int32_t StartOffset, int32_t EndOffset, double Curve, int32_t Index) const;
};

// The frame values of one paint. Measuring takes the largest cap over every
// highlight level.
TWheelFrame MakeWheelFrame(const TVectorWheelInputs& W, const TDispMetrics& M, bool Measuring);

// Whether angle A lies on the value sector (From, To), either way round.
bool AngleInSector(double A, double From, double To);

// Renderer helpers: a sector of radius Radius from angle From to To (a full
// disc when they are a whole turn apart); nothing for an empty one.
void AddSector(IVectorRenderer& R, const TWheelFrame& F, double Radius, double From, double To);
// A band between two radii over the same angles.
void AddBandSector(IVectorRenderer& R, const TWheelFrame& F, double Inner, double Outer, double From,
                   double To);
// The renderer's colour with the given opacity byte.
inline uint32_t Opaque(uint32_t C) { return (C & 0x00FFFFFF) | 0xFF000000u; }
inline uint32_t WithOpacity(uint32_t C, uint32_t A) { return (C & 0x00FFFFFF) | (A << 24); }
// AddBrightness by Amount/256 of the colour's luminance (negative darkens).
uint32_t ShadeByLuminance(uint32_t C, int32_t Amount);

// The layers, in drawing order. A rail that carries a value sector lays the
// cap's shadow on its surface before the sector, so that the value keeps its
// colour all round; PaintRail then answers true and the shadow is not drawn
// again.
void PaintPauseMarkers(const TWheelPaint& P);
bool PaintRail(const TWheelPaint& P);
void PaintGear(const TWheelPaint& P);
void PaintCapOutline(const TWheelPaint& P);
void PaintCapShadow(const TWheelPaint& P);
void PaintCap(const TWheelPaint& P);
void PaintPointer(const TWheelPaint& P);

// Radii of the rail that the frame and the hit test need, by rail style.
struct TRailRadii {
  float RailRadius, GearRadius, Available;
  float Outer;  // the rail's outer edge from the path centre
};
TRailRadii RailRadii(const TVectorWheelInputs& W, const TDispMetrics& M, float R);

}  // namespace kp
