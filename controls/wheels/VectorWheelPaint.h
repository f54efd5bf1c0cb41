// What a vector-drawn knob paints from, and the painter itself. The knob
// control fills a TVectorWheelInputs from its published fields and its value
// model and calls PaintVectorWheel from its Paint; the measuring pass runs the
// same code with an Outside rectangle to grow instead of drawing.
//
// The knob is drawn in layers around one centre: pause markers outside the
// rail, the rail with the value sector, an optional gear, the cap with its
// outline ring and shadow, and the pointer. Every size follows from the
// control's size, the wheel's proportions and the line widths of its display
// metrics.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "controls/base/QuickDispMetrics.h"
#include "framework/GraphicsTypes.h"

namespace kp {

class TDIB;

// The toolkit's "no colour" value of a colour property.
constexpr uint32_t kWheelNoColor = 0x1FFFFFFF;

// Options of the wheel value model (bit = position) that the painter reads;
// the rest are listed so that the word can be passed through unchanged.
enum TWheelOption : uint8_t {
  wwAutoSize = 0,
  wwCentered = 1,  // the value sector starts at the middle of the sweep
  wwRight = 2,     // the value sector runs from the value to the end
  wwEndless = 3,   // the value wraps; the sector is a short arc about the pointer
  wwPause = 4,
  wwRulerPauses = 5,
  wwRulerPauses_Small = 6,
  wwShowDisabled = 7,  // drawn faded, without highlight
  wwNoMouseRelocation = 8,
  wwSmoothing = 9,
  wwTweakSmoothing = 10,
  wwBorder = 11,
  wwNoPress = 12,
  wwIncMode = 13,
  wwSliderIncMode = 14,
  wwNeedRelease = 15,
  wwDelayedChange = 16,
  wwNoVisSmoothing = 17,
  wwInvalidateHandle = 18,
  wwKnobBeforeMask = 19,
  wwFixedMoveSpeed = 20,
  wwFlipOrientation = 21,
  wwNoRightClick = 22,
  wwBigLine = 23,
  wwShadow = 24,
};

enum TVectorWheelOption : uint8_t {
  vwPointerOnCap = 0,
  vwFillRuler = 1,
  vwReflection = 2,
  vwSnapRuler = 3,
  vwSnapHandle = 4,
  vwFillRail = 5,
  vwAutoRailColor = 6,
  vwAutoGearOutColor = 7,
  vwRaiseCap = 8,
  vwAltRulerPan = 9,
  vwPointerWithGearColor = 10,
};

// A set of options is a word with one bit per member.
constexpr uint32_t OptionBit(uint8_t Member) { return 1u << Member; }
inline bool HasOption(uint32_t Set, uint8_t Member) { return (Set & OptionBit(Member)) != 0; }

enum TVectorWheelPauseStepStyle : uint8_t {
  VWPS_InRuler, VWPS_None, VWPS_Dot, VWPS_Arc, VWPS_Arrow, VWPS_Ruler,
};
enum TVectorWheelRailStyle : uint8_t {
  VWR_None, VWR_RulerIn, VWR_RulerOut, VWR_InterFillIn, VWR_InterFill, VWR_SolidRulerIn,
  VWR_SolidRulerOut, VWR_Gauge, VWR_FlatGauge, VWR_Line, VWR_RulerInDeep,
};
enum TVectorWheelCapStyle : uint8_t {
  VWC_None, VWC_Nothing, VWC_SoftBump, VWC_SoftBump2, VWC_GearBumpIn, VWC_GearBumpOut, VWC_GearHole,
  VWC_GearChrome, VWC_SofterBump, VWC_Bevelled, VWC_GearGlow, VWC_GearGlass, VWC_GearOutline,
  VWC_Chrome, VWC_Chrome2, VWC_Chrome3, VWC_Chrome4, VWC_Chrome5, VWC_Chrome6, VWC_ColorRing,
  VWC_LEDRing, VWC_BevelledDeep, VWC_Flat,
};
enum TVectorWheelGearStyle : uint8_t { VWG_None, VWG_Smooth, VWG_Cog, VWG_Dented };
enum TVectorWheelGearTexture : uint8_t {
  VWGT_Glossy, VWGT_AltGlossy, VWGT_BrightGlossy, VWGT_HardGlossy, VWGT_SmoothGlossy, VWGT_MidGlossy,
  VWGT_LinearGlossy, VWGT_UnderColor, VWGT_Glass, VWGT_Glow, VWGT_Plain, VWGT_BevelledGlossy,
};
enum TVectorWheelPointerStyle : uint8_t {
  VWP_None, VWP_Dot, VWP_GlowDot, VWP_ShortLine, VWP_LongLine, VWP_LongestLine, VWP_BevelledLine,
  VWP_Hole, VWP_LongLineDeep,
};

constexpr int kVectorWheelRailStyles = VWR_RulerInDeep + 1;
constexpr int kVectorWheelCapStyles = VWC_Flat + 1;
constexpr int kVectorWheelPointerStyles = VWP_LongLineDeep + 1;
constexpr int kVectorWheelPauseStepStyles = VWPS_Ruler + 1;
constexpr int kVectorWheelGearStyles = VWG_Dented + 1;
constexpr int kVectorWheelGearTextures = VWGT_BevelledGlossy + 1;

// One tick of the ruler: position 0..1 and size; a negative size is a big tick.
struct TRulerStep {
  float Position = 0;
  float Size = 0;
};

// The record a knob hands to its fill-colour handler.
struct TParams_VectorWheel {
  uint32_t FillColor = 0;
};

// The sweep of a new knob: a seventh of the circle left open at the bottom.
constexpr float kVectorWheelStartAngle = float((1.5 - 1.0 / 7) * 3.14159265358979323846);
constexpr float kVectorWheelEndAngle = float((1.5 + 1.0 / 7) * 3.14159265358979323846);

// The knob's look: its styles, colours and proportions, with the defaults
// of a new knob. Declared here only: the knob control keeps one (and
// changes it only through its setter, which repaints), and the painter's
// inputs are one. Colours are TColor values (red in the low byte).
struct TVectorWheelLook {
  TVectorWheelPauseStepStyle PauseStepStyle = VWPS_Dot;
  TVectorWheelRailStyle RailStyle = VWR_Gauge;
  TVectorWheelGearStyle GearStyle = VWG_None;
  TVectorWheelGearTexture GearTexture = VWGT_Glossy;
  TVectorWheelCapStyle CapStyle = VWC_SoftBump;
  TVectorWheelPointerStyle PointerStyle = VWP_Dot;
  uint32_t FillColor = 0x30A8FF;
  uint32_t FillPressedColor = 0x30A8FF;
  uint32_t GearColor = 0xFF4D483F;
  uint32_t CapColor = 0x4D483F;
  uint32_t CapPressedColor = kWheelNoColor;
  float GearSize = 0.9f, CapSize = 1.0f, DentSize = 0.1f, PointerDentSize = 0, DentGap = 0;
  float GearShadowSize = 0.1f, CapShadowSize = 0.2f;
  int32_t DentCount = 7;  // 1..28
  float StartAngle = kVectorWheelStartAngle, EndAngle = kVectorWheelEndAngle;  // radians; equal: full circle
};

// Everything one paint of a vector knob reads: the look, the control and
// its value model. The defaults are those of a new knob.
struct TVectorWheelInputs : TVectorWheelLook {
  TVectorWheelInputs();

  // The control.
  int32_t Width = 29, Height = 29;
  int32_t HotSideX = 0, HotSideY = 0;

  // The value model.
  int32_t Min = 0, Max = 65536, Value = 0;
  uint32_t Options = OptionBit(wwAutoSize);  // TWheelOption bits
  double DisplayPos = 0;                     // 0..1, where the knob is drawn
  float FXLevel = 0;                         // highlight 0..1
  std::vector<int32_t> PauseValues;          // ascending
  bool Pressed = false;
  bool IgnorePauses = false;  // pauses are off for the current press
  std::vector<TRulerStep> RulerTicks;

  // The rail and the options every vector knob shares.
  uint32_t VectorOptions = 0;  // TVectorWheelOption bits
  uint32_t RailColor = 0x4D483F;
  // The rail's rim in this colour instead of the rail's dark shade, unless
  // kWheelNoColor.
  uint32_t RailRingColor = kWheelNoColor;
  uint32_t AutoOutlineColor = 0;  // derived from RailColor by SetRailColor
  uint32_t HighlightColor = 0;    // likewise

  // May change the fill colour of this paint.
  std::function<void(TParams_VectorWheel&)> OnAdjustParams;
  // A second translucent sector over the rail: colour and angles by reference.
  std::function<void(uint32_t& Color, float& sa, float& ea, float& a)> OnGhostVectorCircle;

  // Stores the rail colour and derives the outline and highlight colours
  // from it (unless vwAutoGearOutColor takes them from elsewhere).
  void SetRailColor(uint32_t Colour);
};

// Paints the knob into Dib at the control's own coordinates (the caller sets
// the surface's origin and clip). With Outside non-null nothing is drawn and
// Outside only grows to take in everything the knob would paint outside it.
void PaintVectorWheel(TDIB& Dib, const TVectorWheelInputs& W, const TDispMetrics& M, TRect* Outside);

// The rectangle a knob paints, from a measuring pass over its own bounds.
TRect VectorWheelOutsideRect(const TVectorWheelInputs& W, const TDispMetrics& M);

// 0 without pauses or when the pause style draws no markers; 1 while pauses
// are off for the current press (markers hidden); 2 otherwise.
int32_t PauseMarkerState(bool HasPauses, TVectorWheelPauseStepStyle Style, bool IgnorePauses);
inline int32_t PauseMarkerState(const TVectorWheelInputs& W) {
  return PauseMarkerState(!W.PauseValues.empty(), W.PauseStepStyle, W.IgnorePauses);
}

// 1 / (Max + E - Min), E = 1 under wwEndless; 0 for an empty range.
double InvDisplayRange(const TVectorWheelInputs& W);

// The precise hit test: a hit within one pixel outside the rail's outer
// edge, the zone widened by HotSideX and HotSideY. X, Y are pixel coordinates
// of the control.
bool VectorWheelHit(const TVectorWheelInputs& W, const TDispMetrics& M, int32_t X, int32_t Y);

// The size after a scale change: when the width's parity changed, width and
// height take the old width's lowest bit again, so the knob's centre keeps
// its pixel alignment.
TPoint EvenSizeAfterScale(int32_t OldWidth, int32_t NewWidth, int32_t NewHeight);

// The cap shrink of a highlighted knob that keeps the cap as wide as the
// control (vwRaiseCap): DentSize for a control of this width.
float RaisedCapDentSize(int32_t Width, float CapSize);

// The ruler of Big big steps of Small small steps each: Small * Big + 1
// ticks from position 0 to 1. Shape bit 0 grows the ticks along the sweep,
// bit 1 from the middle outwards. Empty when both counts are 0 or less.
// Never more than kMaxRulerTicks + 1 ticks: past that, small steps are
// merged first (the big ticks keep their places while they fit), then big.
constexpr int32_t kMaxRulerTicks = 4096;
std::vector<TRulerStep> BuildRulerSteps(int32_t Big, int32_t Small, int32_t Shape);

}  // namespace kp
