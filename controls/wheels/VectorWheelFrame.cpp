// The inputs' defaults and the frame values every layer of a knob paint
// reads, worked out in one place.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/KPMath.h"
#include "controls/wheels/VectorWheelFrame_p.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

// Works out one TWheelFrame of radii, angles and colours from a knob's inputs and metrics, and
// gives the layers their shared path and drawing helpers. MakeWheelFrame goes from the outside in:
// RailRadii yields the room available, the gear takes its teeth from that, the cap fits inside the
// gear, and the pointer is measured from both. VectorWheelHit calls RailRadii as well, so a change
// of rail geometry also moves the clickable edge. Disc and Line end early in the measuring pass,
// where they only grow Outside. Shade keeps its recent tables in file-level state shared by all
// knobs.
bool IsPause(const TVectorWheelInputs& W, int32_t V) {
  return std::find(W.PauseValues.begin(), W.PauseValues.end(), V) != W.PauseValues.end();
}

bool IsRulerRail(uint8_t S) {
  switch (S) {
    case VWR_RulerIn:
    case VWR_RulerOut:
    case VWR_InterFillIn:
    case VWR_InterFill:
    case VWR_SolidRulerIn:
    case VWR_SolidRulerOut:
    case VWR_RulerInDeep:
      return true;
    default:
      return false;
  }
}

}  // namespace

TVectorWheelInputs::TVectorWheelInputs() {
  // Member initialisers have run by now, so this derives the outline and highlight colours from
  // the default RailColor.
  SetRailColor(RailColor);
}

uint32_t ShadeByLuminance(uint32_t C, int32_t Amount) {
  // The weights add up to 65536, so y is the luminance in 16.16 fixed point, and dividing by 1 <<
  // 24 also takes out the 256 of Amount. A grey of 128 with Amount -80 gives 8388608 * -80 /
  // 16777216 = -40.
  const int32_t y = 19595 * int32_t(C & 0xFF) + 38470 * int32_t((C >> 8) & 0xFF) + 7471 * int32_t((C >> 16) & 0xFF);
  return AddBrightness(C, MulDivInt(y, Amount, 1 << 24));
}

void TVectorWheelInputs::SetRailColor(uint32_t Colour) {
  RailColor = Colour;
  // With this option set only RailColor changes; AutoOutlineColor and HighlightColor keep their
  // earlier values.
  if (HasOption(VectorOptions, vwAutoGearOutColor)) return;
  const uint32_t rail = Opaque(Colour);
  AutoOutlineColor = Opaque(ShadeByLuminance(rail, -80));
  // A lighter, more saturated variant for gear textures and chrome caps.
  double h, l, s;
  ColorToHSL(ShadeByLuminance(rail, 112), h, l, s);
  s = std::min(1.0, 1.5 * l);
  HighlightColor = Opaque(HSLToColor(s, l, h));
}

int32_t PauseMarkerState(bool HasPauses, TVectorWheelPauseStepStyle Style, bool IgnorePauses) {
  if (!HasPauses || Style == VWPS_InRuler || Style == VWPS_None) return 0;
  return IgnorePauses ? 1 : 2;
}

double InvDisplayRange(const TVectorWheelInputs& W) {
  // An endless knob has one more step, from Max back to Min: 0..9 gives 1/10 there and 1/9
  // otherwise. The subtraction is done in double so that extreme limits cannot overflow, and an
  // empty or reversed range yields 0 instead of a division by zero.
  const double d = double(W.Max) + (HasOption(W.Options, wwEndless) ? 1 : 0) - double(W.Min);
  return d > 0 ? 1 / d : 0;
}

TRailRadii RailRadii(const TVectorWheelInputs& W, const TDispMetrics& M, float R) {
  const float lw = M.LineWidthF, tl = M.ThinLineWidthF;
  TRailRadii r{};
  if (W.RailStyle == VWR_Gauge || W.RailStyle == VWR_FlatGauge) {
    r.RailRadius = R - tl;
    r.GearRadius = float(Round(r.RailRadius * W.GearSize));
    r.Available = std::min(r.GearRadius, r.RailRadius - 2 * lw);
    r.Outer = r.RailRadius + tl;
  } else if (IsRulerRail(W.RailStyle)) {
    // Small knobs follow the proportion, large ones keep a margin of two line widths. With a line
    // width of 2, R = 50 gives 47, while R = 100 would give 93 and is held at 96. The clamp needs
    // a line width of at least 0.5, or its limits would cross.
    r.RailRadius = std::clamp(float(Round(0.93333f * R)), R - 2 * lw, R - 1);
    r.GearRadius = float(Round(r.RailRadius * W.GearSize));
    r.Available = r.GearRadius;
    r.Outer = R;
  } else if (W.RailStyle == VWR_Line) {
    // A stroked arc whose outer edge meets the control's square.
    const float w = 0.05f * R < 1 ? 1 : std::min(2 * lw, 0.05f * R);
    // For R = 50 and a line width of 2 the stroke is 2.5 wide, which puts its middle at 48.25 and
    // Outer at 49.5.
    r.RailRadius = R - w / 2 - 0.5f;
    r.GearRadius = float(Round((r.RailRadius - w / 2) * W.GearSize));
    r.Available = std::min(r.GearRadius, r.RailRadius - w / 2 - lw);
    r.Outer = r.RailRadius + w / 2;
  } else {
    r.Available = float(Round(R * W.GearSize));
    r.RailRadius = r.GearRadius = r.Available;
    r.Outer = r.Available;
  }
  return r;
}

TWheelFrame MakeWheelFrame(const TVectorWheelInputs& W, const TDispMetrics& M, bool Measuring) {
  TWheelFrame f;
  f.LineWidth = M.LineWidthF;
  f.ThinLine = M.ThinLineWidthF;
  f.DotUnit = 0.75f * M.HalfLineScale;
  f.HalfSide = float(std::min(W.Width, W.Height)) / 2;
  f.PathX = double(W.Width) / 2;
  // The knob is centred across the width but sits at the top of a tall control: 100 by 120 has its
  // centre at (50, 50). VectorWheelHit assumes the same centre.
  f.PathY = f.HalfSide;
  f.PixelX = f.PathX - 0.5;
  f.PixelY = f.PathY - 0.5;

  f.Start = W.StartAngle;
  // Equal angles give a whole turn. From 225 to 315 degrees the sweep is 270, so position 0.5 lies
  // at 90 degrees, straight up, and position 1 at -45, the same direction as 315.
  f.Sweep = double(W.StartAngle) + kWheelTwoPi - double(W.EndAngle);
  f.FullCircle = W.StartAngle == W.EndAngle;
  f.DisplayPos = std::clamp(W.DisplayPos, 0.0, 1.0);
  f.PointerAngle = f.Angle(f.DisplayPos);
  f.Disabled = HasOption(W.Options, wwShowDisabled);

  // An endless knob with a partial arc does not qualify and falls through to the choices below.
  if (HasOption(W.Options, wwEndless) && f.FullCircle) {
    f.From = f.PointerAngle - kEndlessHalfSector;
    f.To = f.PointerAngle + kEndlessHalfSector;
  } else if (HasOption(W.Options, wwCentered)) {
    // The pointer may lie on either side of the middle, so From can be smaller than To; the sector
    // helpers accept both orders.
    f.From = f.Angle(0.5);
    f.To = f.PointerAngle;
  } else if (HasOption(W.Options, wwRight)) {
    f.From = f.PointerAngle;
    f.To = double(W.EndAngle) - kWheelTwoPi;
  } else {
    f.From = f.Start;
    f.To = f.PointerAngle;
  }

  // The fill colour takes on the pressed colour with the highlight, except
  // while the value rests on a detent that this press respects.
  uint32_t cf = W.FillColor;
  if (W.FXLevel > 0 && (!IsPause(W, W.Value) || W.IgnorePauses))
    cf = LerpColor(W.FillPressedColor, W.FillColor, Round(256 * W.FXLevel));
  TParams_VectorWheel params;
  params.FillColor = Opaque(cf);
  // The callback sees the colour after the pressed blend, so what it sets wins over both fill
  // colours.
  if (W.OnAdjustParams) W.OnAdjustParams(params);
  f.FillColour = params.FillColor;

  f.RailColour = Opaque(W.RailColor);
  f.RailDarkColour = Opaque(ShadeByLuminance(f.RailColour, -80));
  f.RimColour = W.RailRingColor == kWheelNoColor ? f.RailDarkColour : Opaque(W.RailRingColor);
  // Unlike the fill, the cap blends with the highlight even when the value rests on a detent.
  f.CapColour = W.CapPressedColor != kWheelNoColor ? LerpColor(W.CapPressedColor, W.CapColor, Round(256 * W.FXLevel))
                                             : W.CapColor;
  f.CapColour = Opaque(f.CapColour);
  f.MarkerState = PauseMarkerState(W);

  const TRailRadii rr = RailRadii(W, M, f.HalfSide);
  f.RailRadius = rr.RailRadius;
  f.GearRadius = rr.GearRadius;
  f.Available = rr.Available;

  // A gear's teeth reach out to Avail; the cap sits inside its body.
  f.GearDrawn = W.GearStyle != VWG_None;
  float c0 = f.Available * W.CapSize;
  if (f.GearDrawn) {
    // Teeth are at least two line widths high. With Available 40, a line width of 2, DentSize -0.2
    // and CapSize 0.5, h is 8, GearInner 32 and c0 (32 - 2) * 0.5 = 15.
    const float h = std::max(2 * f.LineWidth, f.Available * std::fabs(W.DentSize));
    f.GearOuter = f.Available;
    f.GearInner = std::max(f.LineWidth, f.GearOuter - h);
    c0 = std::max(f.LineWidth, f.GearInner - f.LineWidth) * W.CapSize;
  }
  const int32_t dent = Round(c0 * W.DentSize);
  // A negative DentSize makes the cap grow with the highlight: c0 = 15 and -0.2 give a dent of -3,
  // so the radius runs from 15 to 18, and measuring takes 18. A positive one shrinks it, so
  // measuring keeps the resting size.
  const float raise = Measuring ? float(std::max(0, -dent)) : -float(dent) * W.FXLevel;
  f.CapRadius = float(Round(c0)) + raise;
  f.OutlineWidth = std::max(1.4f, 0.9f * f.LineWidth);
  f.OutlineInner = f.CapRadius + 0.125f - 1.0f / 6 - f.LineWidth - f.OutlineWidth / 2;
  f.DiscRadius = f.OutlineInner - f.OutlineWidth / 2;

  f.PointerOnCap = !f.GearDrawn || HasOption(W.VectorOptions, vwPointerOnCap);
  if (f.PointerOnCap) {
    f.PointerFrom = 0;
    const bool bare = W.CapStyle == VWC_Nothing || W.CapStyle == VWC_GearOutline;
    f.PointerLength = bare && !f.GearDrawn ? f.CapRadius + 0.8333f * f.LineWidth : f.OutlineInner;
  } else {
    // On the gear's body, between the cap's edge and the teeth.
    f.PointerFrom = f.CapRadius + 0.5f * f.LineWidth;
    // The minimum keeps a pointer visible when the cap nearly fills the gear's body; it may then
    // reach past GearInner.
    f.PointerLength = std::max(2 * f.LineWidth, f.GearInner - f.PointerFrom);
  }
  return f;
}

bool AngleInSector(double A, double From, double To) {
  const double lo = std::min(From, To), hi = std::max(From, To);
  if (hi - lo >= kWheelTwoPi - 1e-6) return true;
  // fmod keeps the sign of its first argument, so a turn is added and the remainder taken again to
  // bring A into lo..lo + 2 pi. An angle a hair below lo ends up just under the upper end, which
  // the second test below accepts.
  const double a = lo + std::fmod(std::fmod(A - lo, kWheelTwoPi) + kWheelTwoPi, kWheelTwoPi);
  return a <= hi + 1e-9 || a >= lo + kWheelTwoPi - 1e-9;
}

void AddSector(IVectorRenderer& R, const TWheelFrame& F, double Radius, double From, double To) {
  const double span = std::fabs(From - To);
  if (span < 1e-9 || Radius <= 0) return;
  // A whole turn would start and end its arc at the same point, which does not define a circle, so
  // an ellipse is added instead.
  if (span >= kWheelTwoPi - 1e-6) {
    R.AddEllipse(F.PathX, F.PathY, Radius, Radius, 1);
    return;
  }
  const TXY a = F.Polar(Radius, From), b = F.Polar(Radius, To);
  R.MoveTo(a.X, a.Y);
  // The fourth argument picks the longer arc once the span exceeds half a turn; the fifth gives
  // the direction, as falling angles run clockwise on screen.
  R.ArcTo(Radius, Radius, 0, span > kWheelPi, To < From, b.X, b.Y);
  R.LineTo(F.PathX, F.PathY);
  R.LineTo(a.X, a.Y);
  R.ClosePolygon();
}

void AddBandSector(IVectorRenderer& R, const TWheelFrame& F, double Inner, double Outer, double From,
                   double To) {
  const double span = std::fabs(From - To);
  if (span < 1e-9 || Outer <= Inner) return;
  if (span >= kWheelTwoPi - 1e-6) {
    R.AddEllipse(F.PathX, F.PathY, Outer, Outer, 1);
    if (Inner > 0) R.AddEllipse(F.PathX, F.PathY, Inner, Inner, 0);
    return;
  }
  const TXY a = F.Polar(Outer, From), b = F.Polar(Outer, To);
  const TXY c = F.Polar(Inner, To), d = F.Polar(Inner, From);
  R.MoveTo(a.X, a.Y);
  R.ArcTo(Outer, Outer, 0, span > kWheelPi, To < From, b.X, b.Y);
  R.LineTo(c.X, c.Y);
  // The inner arc runs back from To to From, hence the inverted direction flag; otherwise it would
  // bulge the wrong way.
  R.ArcTo(Inner, Inner, 0, span > kWheelPi, !(To < From), d.X, d.Y);
  R.ClosePolygon();
}

void TWheelPaint::ReachBox(double Left, double Top, double Right, double Bottom) const {
  if (!Outside) return;
  // A pixel is touched when its centre lies strictly inside the box.
  const int32_t l = int32_t(std::floor(Left)) + 1, t = int32_t(std::floor(Top)) + 1;
  // Right and bottom are exclusive. A box from 2.5 to 7.2 covers pixels 3 to 7 and gives 3 and 8;
  // one from 3 to 7 covers 4 to 6 and gives 4 and 7.
  const int32_t r = int32_t(std::ceil(Right)), b = int32_t(std::ceil(Bottom));
  Outside->Left = std::min(Outside->Left, l);
  Outside->Top = std::min(Outside->Top, t);
  Outside->Right = std::max(Outside->Right, r);
  Outside->Bottom = std::max(Outside->Bottom, b);
}

void TWheelPaint::Reach(double X, double Y, double Radius) const {
  ReachBox(X - Radius, Y - Radius, X + Radius, Y + Radius);
}

void TWheelPaint::Disc(uint32_t Colour, double X, double Y, double Inner, double Outer, float Alpha) const {
  if (Outside) {
    Reach(X, Y, Outer);
    return;
  }
  Dib.FillCircleAA(ColorToPixel(Opaque(Colour)), float(X), float(Y), float(Inner), float(Outer), Alpha);
}

namespace {

// Recently shaded gradient tables (256 entries of four 16-bit channels),
// replaced round-robin. User-interface thread only, as all painting.
struct TShadeEntry {
  // Needed because an all-zero key is a valid request that an unfilled slot would otherwise match.
  bool Used = false;
  uint32_t Colour = 0;
  int32_t Start = 0, End = 0;
  double Curve = 0;
  int16_t Table[256 * 4];
};
constexpr int kShadeCacheSize = 8;
TShadeEntry gShades[kShadeCacheSize];
int gNextShade = 0;

}  // namespace

void TWheelPaint::Shade(uint32_t Colour, int32_t StartOffset, int32_t EndOffset, double Curve, int32_t Index) const {
  if (!R) return;
  int16_t* Table = R->GradientTable(Index);
  if (!Table) return;
  // Index is not part of the key, as the contents do not depend on it: a table shaded for the line
  // can be copied for the fill.
  for (const TShadeEntry& E : gShades)
    if (E.Used && E.Colour == Colour && E.Start == StartOffset && E.End == EndOffset && E.Curve == Curve) {
      std::memcpy(Table, E.Table, sizeof(E.Table));
      return;
    }
  Dib.SetGradientShade(Colour, 0, StartOffset, EndOffset, Curve, Index);
  TShadeEntry& E = gShades[gNextShade];
  gNextShade = (gNextShade + 1) % kShadeCacheSize;
  E = {true, Colour, StartOffset, EndOffset, Curve, {}};
  // SetGradientShade has written to the renderer's table, so the result is copied from there; this
  // must follow the assignment above, which clears E.Table.
  std::memcpy(E.Table, Table, sizeof(E.Table));
}

void TWheelPaint::Line(uint32_t Colour, TXY A, TXY B, double Radius, float Alpha) const {
  if (Outside) {
    ReachBox(std::min(A.X, B.X) - Radius, std::min(A.Y, B.Y) - Radius, std::max(A.X, B.X) + Radius,
             std::max(A.Y, B.Y) + Radius);
    return;
  }
  Dib.DrawLineAA(ColorToPixel(Opaque(Colour)), 0, float(A.X), float(A.Y), float(B.X), float(B.Y), float(Radius),
                 Alpha);
}

bool VectorWheelHit(const TVectorWheelInputs& W, const TDispMetrics& M, int32_t X, int32_t Y) {
  const float r = float(std::min(W.Width, W.Height)) / 2;
  const double px = double(W.Width) / 2 - 0.5, py = double(r) - 0.5;
  // Distance is counted from a box of half-width HotSideX about the centre, which stretches the
  // circle sideways. On a 100-pixel square with HotSideX 10, HotSideY 0 and Outer 50, X = 110 at
  // mid-height hits and 111 misses.
  const double dx = std::max(0.0, std::fabs(X - px) - W.HotSideX);
  const double dy = std::max(0.0, std::fabs(Y - py) - W.HotSideY);
  return std::sqrt(dx * dx + dy * dy) <= RailRadii(W, M, r).Outer + 1;
}

TPoint EvenSizeAfterScale(int32_t OldWidth, int32_t NewWidth, int32_t NewHeight) {
  if (((OldWidth ^ NewWidth) & 1) == 0) return Point(NewWidth, NewHeight);
  // Both sides take the old width's parity, so the centre keeps its place relative to the pixel
  // grid: 101 scaled to 150 by 150 becomes 151 by 151. When the width's parity already matches,
  // the height is left alone.
  const int32_t bit = OldWidth & 1;
  return Point((NewWidth & ~1) | bit, (NewHeight & ~1) | bit);
}

float RaisedCapDentSize(int32_t Width, float CapSize) {
  // At least 1, as it is the divisor below. Width 40 and CapSize 0.8 give 32 and a result of
  // -0.25, with which MakeWheelFrame raises a cap of 32 by 8, back to 40.
  const int32_t a = std::max(1, Round(Width * CapSize));
  return float(a - Width) / float(a);
}

}  // namespace kp

namespace kp {

std::vector<TRulerStep> BuildRulerSteps(int32_t Big, int32_t Small, int32_t Shape) {
  std::vector<TRulerStep> ticks;
  if (Big <= 0 && Small <= 0) return ticks;
  // More ticks than a knob has pixels round its rim cannot be told apart;
  // the count is held there (in 64 bits, so no product of two legal counts
  // overflows), dropping small ticks before big ones.
  int64_t b = std::max(1, Big), s = std::max(1, Small);
  if (b > kMaxRulerTicks) {
    b = kMaxRulerTicks;
    s = 1;
  } else if (b * s > kMaxRulerTicks) {
    s = std::max<int64_t>(1, kMaxRulerTicks / b);
  }
  const int64_t c = b * s;
  // There are c gaps and so c + 1 ticks, both ends included: Big 4 and Small 5 make 21.
  ticks.reserve(size_t(c + 1));
  for (int64_t d = 0; d <= c; ++d) {
    TRulerStep t;
    t.Position = float(d) / float(c);
    // The sign marks a big tick and the magnitude is its length; the shape factors below are
    // positive, so they keep the sign.
    t.Size = Big > 0 && d % s == 0 ? -1.0f : 1.0f;
    if (Shape & 1) t.Size *= 0.9f * t.Position + 0.1f;
    // Full length at both ends and a tenth in the middle; with both shape bits set the factors
    // multiply.
    if (Shape & 2) t.Size *= 0.9f * std::fabs(2 * t.Position - 1) + 0.1f;
    ticks.push_back(t);
  }
  return ticks;
}

}  // namespace kp
