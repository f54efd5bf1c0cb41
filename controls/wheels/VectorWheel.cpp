/*
 * Gathers the knob's look and value fields into one TVectorWheelInputs record and hands it to the
 * painter for drawing, for measuring and for precise hit tests, so the three agree on the same
 * look. UpdateOutsideRect keeps the measured reach in FOutsideRect; it runs after loading and on
 * StyleChanged, which code must call after it changes a look field. The remaining methods answer
 * the value model: which way a hover steps, and which value a point on the dial stands for.
 */
#include "controls/wheels/VectorWheel.h"

#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickLooksDigest.h"
#include "controls/base/QuickPaintRoot.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The sweep leaves a gap of a seventh of the circle at the bottom.
constexpr float kStartAngle = float((1.5 - 1.0 / 7) * kPi);
// Angles are in radians, counterclockwise from three o'clock, with 1.5 pi at the bottom. The sweep
// starts near 244 degrees, left of the bottom, and runs clockwise over the top to near 296.
constexpr float kEndAngle = float((1.5 + 1.0 / 7) * kPi);

}  // namespace

KP_BEGIN_MESSAGES(TVectorWheel, TBaseVectorWheel)
KP_MESSAGE(CM_HITTEST, CMHitTest)
KP_END_MESSAGES(TVectorWheel, TBaseVectorWheel)

TVectorWheel::TVectorWheel(TComponent* AOwner)
    : TBaseVectorWheel(AOwner), StartAngle(kStartAngle), EndAngle(kEndAngle) {
  SetQuickFlags(QuickFlags() | qcNoFlicker | qcKeepCanvasHandle | qcTransparent);
  SetRailColor(0x4D483F);
  FOutsideRect = Rect(0, 0, FWidth, FHeight);
}

// The repaint is asked for here as well because UpdateOutsideRect invalidates only when the reach
// changes, which a new colour need not do.
void TVectorWheel::StyleChanged() {
  UpdateOutsideRect();
  Invalidate();
}

void TVectorWheel::SetWheelColor(uint32_t C) {
  GearColor = C;
  CapColor = C;
  SetRailColor(C);
}

// A new look field must be copied here to reach the painter, and added to PaintLooksDigest so that
// a change of it alters the digest.
TVectorWheelInputs TVectorWheel::PaintInputs() const {
  TVectorWheelInputs W;
  W.Width = FWidth;
  W.Height = FHeight;
  W.HotSideX = FHotSideX;
  W.HotSideY = FHotSideY;
  W.Min = FMin;
  W.Max = FMax;
  W.Value = FValue;
  W.Options = FOptions;
  W.DisplayPos = FDisplayPos;
  W.FXLevel = FFXLevel;
  W.PauseValues = FPauseValues;
  W.Pressed = FPressed;
  W.IgnorePauses = FIgnorePauses;
  W.RulerTicks = FRulerTicks;
  W.VectorOptions = FVectorOptions;
  W.PauseStepStyle = PauseStepStyle;
  W.RailStyle = RailStyle;
  W.GearStyle = GearStyle;
  W.GearTexture = GearTexture;
  W.CapStyle = CapStyle;
  W.PointerStyle = PointerStyle;
  W.FillColor = FillColor;
  W.FillPressedColor = FillPressedColor;
  W.GearColor = GearColor;
  W.CapColor = CapColor;
  W.CapPressedColor = CapPressedColor;
  W.RailColor = FRailColor;
  W.RailRingColor = FRailRingColor;
  W.AutoOutlineColor = FAutoOutlineColor;
  W.HighlightColor = FHighlightColor;
  W.GearSize = GearSize;
  W.CapSize = CapSize;
  W.DentSize = DentSize;
  W.PointerDentSize = PointerDentSize;
  W.DentGap = DentGap;
  W.GearShadowSize = GearShadowSize;
  W.CapShadowSize = CapShadowSize;
  // The field keeps what was set; only the painter's copy is limited, so 0 paints as 1 and 40 as
  // 28.
  W.DentCount = std::clamp(DentCount, 1, 28);
  W.StartAngle = StartAngle;
  W.EndAngle = EndAngle;
  if (OnAdjustParams) {
    // The lambda holds its own copy of the handler and passes the knob as Sender. Without a
    // handler the record's callback stays unset.
    TOnAdjustParams_VectorWheel Handler = OnAdjustParams;
    void* Self = const_cast<TVectorWheel*>(this);
    W.OnAdjustParams = [Handler, Self](TParams_VectorWheel& P) { Handler(Self, P); };
  }
  if (OnGhostVectorCircle) {
    TOnGhostVectorCircle Handler = OnGhostVectorCircle;
    void* Self = const_cast<TVectorWheel*>(this);
    W.OnGhostVectorCircle = [Handler, Self](uint32_t& C, float& sa, float& ea, float& a) {
      Handler(Self, C, sa, ea, a);
    };
  }
  return W;
}

uint32_t TVectorWheel::PaintLooksDigest() const {
  return TLooksDigest()
      .Add({uint32_t(PauseStepStyle), uint32_t(RailStyle), uint32_t(GearStyle), uint32_t(GearTexture),
            uint32_t(CapStyle), uint32_t(PointerStyle), FillColor, FillPressedColor, GearColor, CapColor,
            CapPressedColor, uint32_t(DentCount), uint32_t(PreciseHitTest)})
      .AddFloats({GearSize, CapSize, DentSize, PointerDentSize, DentGap, GearShadowSize, CapShadowSize, StartAngle,
                  EndAngle})
      .Value();
}

void TVectorWheel::Paint() {
  TQuickControlCanvasEx* Cv = QuickCanvas();
  if (!Cv || !Cv->DIB) return;
  PaintVectorWheel(*Cv->DIB, PaintInputs(), MetricsOf(this), nullptr);
}

void TVectorWheel::UpdateOutsideRect() {
  // Lets code that runs during the measurement tell it from a real paint through MeasuringPass().
  // The flag is cleared on an exception too, or it would stay set for later paints.
  FMeasuringPass = true;
  TRect R;
  try {
    R = VectorWheelOutsideRect(PaintInputs(), MetricsOf(this));
  } catch (...) {
    FMeasuringPass = false;
    throw;
  }
  FMeasuringPass = false;
  if (R == FOutsideRect) return;
  // Invalidated once with the old reach and once with the new, so that a shrinking look leaves no
  // remains and a growing one is drawn whole.
  if (FParent && FVisible) Invalidate();
  FOutsideRect = R;
  MarkPaintListStale(this);
  if (FParent && FVisible) Invalidate();
}

// 0 means no markers to show, 1 pauses that are being ignored, 2 pauses in force.
int32_t TVectorWheel::PauseMarkerState() const {
  if (FPauseValues.empty() || PauseStepStyle == VWPS_InRuler || PauseStepStyle == VWPS_None) return 0;
  return FIgnorePauses ? 1 : 2;
}

// Positive steps up, negative down, and the size grows towards the edge. For a side of 64 with no
// hot sides, Band is 8 and Third is 21: C = 0 gives 8, C = 7 gives 1, C = 63 gives -8. From 8 to
// 20 the result is 0, but 1 during a drag, which widens each zone to a third.
int32_t TVectorWheel::HoverStep(int32_t C) {
  if (!HasOpt(wwIncMode)) return 0;
  const int32_t Side = std::min(FWidth, FHeight);
  const int32_t Top = -FHotSideY, Bottom = Side + FHotSideY;
  const int32_t E = Bottom - Top;
  const int32_t Third = std::max(4, E / 3);
  const int32_t Band = E >= 32 ? E / 8 : 4;
  const int32_t G = FDragState != 0 ? 1 : 0;
  if (C < Top + Third) return std::max(G, Top + Band - C);
  if (C >= Bottom - Third) return std::min(-G, Bottom - Band - 1 - C);
  return 0;
}

// Returns 0 and leaves V alone when wwNoRightClick is set. Otherwise the angle around the centre
// of the square at the control's top is measured clockwise from StartAngle. With the default
// angles and a range of 0 to 100, a point straight above the centre has F = 0.857 pi of a sweep of
// 1.714 pi, so V is 50.
int32_t TVectorWheel::ValueAtPoint(int32_t X, int32_t Y, int32_t& V) {
  if (HasOpt(wwNoRightClick)) return 0;
  const double R = std::min(FWidth, FHeight) / 2.0;
  const double Cx = FWidth / 2.0, Cy = R;
  double A = std::atan2(Cy - Y, X - Cx);
  if (A < 0) A += 2 * kPi;
  double F = StartAngle - A;
  if (F < 0) F += 2 * kPi;
  const double Sweep = StartAngle + 2 * kPi - EndAngle;
  // A point in the gap lies beyond the sweep and is clamped to FMax; an empty sweep gives FMin
  // instead of dividing by zero.
  const double T = Sweep > 0 ? std::clamp(F / Sweep, 0.0, 1.0) : 0.0;
  // The range is taken in double because FMax - FMin can overflow 32 bits.
  V = FMin + Round((double(FMax) - FMin) * T);
  return 1;
}

void TVectorWheel::SetPressed(bool B) {
  // Compared before the base call, which may already change FPressed.
  const bool Changed = B != FPressed;
  TBaseVectorWheel::SetPressed(B);
  if (Changed) Invalidate();
}

void TVectorWheel::ChangeScale(int32_t M, int32_t D) {
  const int32_t OldWidth = FWidth;
  TBaseVectorWheel::ChangeScale(M, D);
  const TPoint S = EvenSizeAfterScale(OldWidth, FWidth, FHeight);
  if (S.X != FWidth || S.Y != FHeight) {
    const TAlign Saved = FAlign;
    FAlign = alNone;  // the new size is not to be realigned away
    SetBounds(FLeft, FTop, S.X, S.Y);
    FAlign = Saved;
  }
}

// The look fields trigger nothing when they are set, so the reach is measured once loading is
// done.
void TVectorWheel::Loaded() {
  TBaseVectorWheel::Loaded();
  UpdateOutsideRect();
}

void TVectorWheel::Resize() {
  // With vwRaiseCap the dent size follows from the width and the cap size, so each resize
  // overwrites a DentSize set by hand.
  if (HasOption(FVectorOptions, vwRaiseCap)) DentSize = RaisedCapDentSize(FWidth, CapSize);
  TBaseVectorWheel::Resize();
}

void TVectorWheel::CMHitTest(TMessage& M) {
  if (!PreciseHitTest) {
    TQuickGraphicControl::CMHitTest(M);
    return;
  }
  const int32_t X = PointX(M.LParam), Y = PointY(M.LParam);
  // Hits are tested against the painted shape, and only while the control has the qcSolid flag.
  M.Result = (FQuickFlags & qcSolid) && VectorWheelHit(PaintInputs(), MetricsOf(this), X, Y) ? 1 : 0;
}

}  // namespace kp

namespace kp {

// The outline stands out from what it borders: the gear against the
// parent, else the cap against the rail it sits on (gauges) or the parent.
void TVectorWheel::DeriveAutoOutline(uint32_t ParentColor) {
  uint32_t C;
  if (GearStyle != VWG_None) {
    // GearColor may carry an alpha byte, as its default does, so only its colour part is compared.
    C = ContrastColor(GearColor & 0xFFFFFFu, ParentColor, 100, 60);
  } else if (RailStyle == VWR_Gauge || RailStyle == VWR_FlatGauge) {
    C = ContrastColor(CapColor, RailColor(), 60, 90);
  } else {
    C = ContrastColor(CapColor, ParentColor, 60, 60);
  }
  // Whatever the top byte was, the outline is stored fully opaque.
  FAutoOutlineColor = (C & 0xFFFFFFu) | 0xFF000000u;
  Invalidate();
}

}  // namespace kp
