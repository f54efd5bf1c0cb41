/*
 * Connects the wheel's value model to the vector painter. PaintInputs() gathers look, value and
 * state into one record, and painting, measuring and precise hit testing all work from it, so they
 * agree on the knob's shape. A new look goes through SetLook(), which measures the reach and
 * repaints. The other methods turn pointer positions into steps or values and keep the size, reach
 * and outline colour up to date.
 */
#include "controls/wheels/VectorWheel.h"

#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "base/ScopeGuard.h"
#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickPaintRoot.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

KP_BEGIN_MESSAGES(TVectorWheel, TBaseVectorWheel)
KP_MESSAGE(CM_HITTEST, CMHitTest)
KP_END_MESSAGES(TVectorWheel, TBaseVectorWheel)

TVectorWheel::TVectorWheel(TComponent* AOwner) : TBaseVectorWheel(AOwner) {
  SetQuickFlags(QuickFlags() | qcNoFlicker | qcKeepCanvasHandle | qcTransparent);
  SetRailColor(0x4D483F);
  FOutsideRect = Rect(0, 0, FWidth, FHeight);
}

void TVectorWheel::SetLook(const TVectorWheelLook& L) {
  FLook = L;
  FLook.DentCount = std::clamp(FLook.DentCount, 1, 28);
  UpdateOutsideRect();
  Invalidate();
}

void TVectorWheel::SetWheelColor(uint32_t C) {
  EditLook([C](TVectorWheelLook& L) { L.GearColor = L.CapColor = C; });
  SetRailColor(C);
}

// A copy of the current state. The handler wrappers hold a plain pointer to this knob, so the
// record must not be used after the knob is gone.
TVectorWheelInputs TVectorWheel::PaintInputs() const {
  TVectorWheelInputs W;
  static_cast<TVectorWheelLook&>(W) = FLook;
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
  W.RailColor = FRailColor;
  W.RailRingColor = FRailRingColor;
  W.AutoOutlineColor = FAutoOutlineColor;
  W.HighlightColor = FHighlightColor;
  if (OnAdjustParams) {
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

void TVectorWheel::Paint() {
  TQuickControlCanvasEx* Cv = QuickCanvas();
  if (!Cv || !Cv->DIB) return;
  PaintVectorWheel(*Cv->DIB, PaintInputs(), MetricsOf(this), nullptr);
}

void TVectorWheel::UpdateOutsideRect() {
  TRect R;
  {
    // Set just while measuring, so a handler called from the record can tell this from a real
    // paint through MeasuringPass(). The block ends before the comparison, clearing the flag.
    FMeasuringPass = true;
    TScopeGuard Done([this] { FMeasuringPass = false; });
    R = VectorWheelOutsideRect(PaintInputs(), MetricsOf(this));
  }
  if (R == FOutsideRect) return;
  // Invalidated with the old reach here and with the new one below, so a shrinking knob leaves no
  // remains outside its new rectangle.
  if (FParent && FVisible) Invalidate();
  FOutsideRect = R;
  MarkPaintListStale(this);
  if (FParent && FVisible) Invalidate();
}

int32_t TVectorWheel::PauseMarkerState() const {
  return kp::PauseMarkerState(!FPauseValues.empty(), FLook.PauseStepStyle, FIgnorePauses);
}

// Positive near the top, negative near the bottom, larger towards the edge. With a side of 64 and
// no hot side, an idle knob steps in the outer 8 pixels: 0 gives 8, 7 gives 1, 8 gives 0, and 63
// gives -8.
int32_t TVectorWheel::HoverStep(int32_t C) {
  if (!HasOpt(wwIncMode)) return 0;
  const int32_t Side = std::min(FWidth, FHeight);
  const int32_t Top = -FHotSideY, Bottom = Side + FHotSideY;
  const int32_t E = Bottom - Top;
  const int32_t Third = std::max(4, E / 3);
  const int32_t Band = E >= 32 ? E / 8 : 4;
  // While pressed, the zone widens to a third of the height with at least one step, so a small
  // slip does not stop the repeat.
  const int32_t G = FDragState != 0 ? 1 : 0;
  if (C < Top + Third) return std::max(G, Top + Band - C);
  if (C >= Bottom - Third) return std::min(-G, Bottom - Band - 1 - C);
  return 0;
}

int32_t TVectorWheel::ValueAtPoint(int32_t X, int32_t Y, int32_t& V) {
  if (HasOpt(wwNoRightClick)) return 0;
  const double R = std::min(FWidth, FHeight) / 2.0;
  const double Cx = FWidth / 2.0, Cy = R;
  // Y is flipped so angles run counter-clockwise; F is then the clockwise way from the start
  // angle.
  double A = std::atan2(Cy - Y, X - Cx);
  if (A < 0) A += 2 * kPi;
  double F = FLook.StartAngle - A;
  if (F < 0) F += 2 * kPi;
  const double Sweep = FLook.StartAngle + 2 * kPi - FLook.EndAngle;
  // With start 225 and end 315 degrees the sweep is 270; a point straight up lies 135 along it, so
  // 0..100 gives 50. Points in the gap below give FMax.
  const double T = Sweep > 0 ? std::clamp(F / Sweep, 0.0, 1.0) : 0.0;
  V = FMin + Round((double(FMax) - FMin) * T);
  return 1;
}

void TVectorWheel::SetPressed(bool B) {
  // Compared before the base call, which changes FPressed.
  const bool Changed = B != FPressed;
  TBaseVectorWheel::SetPressed(B);
  if (Changed) Invalidate();
}

void TVectorWheel::ChangeScale(int32_t M, int32_t D) {
  // Kept before the base class scales, since EvenSizeAfterScale() needs the old width as well as
  // the new size.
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

void TVectorWheel::Loaded() {
  TBaseVectorWheel::Loaded();
  UpdateOutsideRect();
}

void TVectorWheel::Resize() {
  // A raised cap's dent size depends on the width, so it is worked out again before the base class
  // handles the resize.
  if (HasOption(FVectorOptions, vwRaiseCap)) FLook.DentSize = RaisedCapDentSize(FWidth, FLook.CapSize);
  TBaseVectorWheel::Resize();
}

void TVectorWheel::CMHitTest(TMessage& M) {
  if (!PreciseHitTest) {
    TQuickGraphicControl::CMHitTest(M);
    return;
  }
  const int32_t X = PointX(M.LParam), Y = PointY(M.LParam);
  // A hit needs qcSolid as well as a point on the drawn shape.
  M.Result = (FQuickFlags & qcSolid) && VectorWheelHit(PaintInputs(), MetricsOf(this), X, Y) ? 1 : 0;
}

}  // namespace kp

namespace kp {

// The outline stands out from what it borders: the gear against the
// parent, else the cap against the rail it sits on (gauges) or the parent.
void TVectorWheel::DeriveAutoOutline(uint32_t ParentColor) {
  uint32_t C;
  if (FLook.GearStyle != VWG_None) {
    // The gear colour's high byte is masked off before the comparison, and the result below gets a
    // high byte of FF whichever case applied.
    C = ContrastColor(FLook.GearColor & 0xFFFFFFu, ParentColor, 100, 60);
  } else if (FLook.RailStyle == VWR_Gauge || FLook.RailStyle == VWR_FlatGauge) {
    C = ContrastColor(FLook.CapColor, RailColor(), 60, 90);
  } else {
    C = ContrastColor(FLook.CapColor, ParentColor, 60, 60);
  }
  FAutoOutlineColor = (C & 0xFFFFFFu) | 0xFF000000u;
  Invalidate();
}

}  // namespace kp
