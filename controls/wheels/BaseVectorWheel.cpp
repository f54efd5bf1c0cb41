/*
 * Keeps a vector-drawn knob's ruler and rail colours in step with its settings. Step counts build
 * the ticks, which can then become the pauses handed to SetPauses. A parent colour change can flow
 * through the automatic rail colour into the outline and highlight colours.
 */
#include "controls/wheels/BaseVectorWheel.h"

#include "base/KPMath.h"
#include "graphics/draw/ColorFuncs.h"
#include "framework/WinControl.h"

namespace kp {

KP_BEGIN_MESSAGES(TBaseVectorWheel, TCustomWheel)
KP_MESSAGE(CM_PARENTCOLORCHANGED, CMParentColorChanged)
KP_END_MESSAGES(TBaseVectorWheel, TCustomWheel)

TBaseVectorWheel::TBaseVectorWheel(TComponent* AOwner) : TCustomWheel(AOwner) { SetRailColor(FRailColor); }

void TBaseVectorWheel::SetVectorOptions(TVectorWheelOptions V) {
  if (V == FVectorOptions) return;
  // True only when the option is newly switched on. FVectorOptions is stored before the message
  // goes out because the handler reads it.
  const bool AutoRail = HasOption(V & ~FVectorOptions, vwAutoRailColor);
  FVectorOptions = V;
  if (AutoRail) Perform(CM_PARENTCOLORCHANGED, 0, 0);
  UpdateOutsideRect();
  Invalidate();
}

void TBaseVectorWheel::SetRulerBigSteps(int32_t V) {
  FRulerBigSteps = V;
  BuildRuler(FRulerBigSteps, FRulerSmallSteps, 0);
}

void TBaseVectorWheel::SetRulerSmallSteps(int32_t V) {
  FRulerSmallSteps = V;
  BuildRuler(FRulerBigSteps, FRulerSmallSteps, 0);
}

void TBaseVectorWheel::BuildRuler(int32_t Big, int32_t Small, int32_t Shape) {
  FRulerTicks = BuildRulerSteps(Big, Small, Shape);
  UpdateRulerPauses();
}

void TBaseVectorWheel::UpdateRulerPauses() {
  const bool Big = HasOpt(wwRulerPauses), All = HasOpt(wwRulerPauses_Small);
  if (Big || All) {
    const bool Endless = HasOpt(wwEndless);
    const double Span = double(FMax) + (Endless ? 1 : 0) - double(FMin);
    std::vector<int32_t> Kept;
    for (TRulerStep& T : FRulerTicks) {
      // Big ticks have a negative Size; without the small-tick option the others keep their place.
      if (!All && T.Size >= 0) continue;
      // Over 0..10 a tick at 0.33 gives 3.3, so value 3 and position 0.3.
      const int32_t V = Round(Span * T.Position) + FMin;
      // The tick moves to where its value is drawn.
      T.Position = static_cast<float>((double(V) - FMin) * FInvDisplayRange);
      // The ends are no pauses, except FMin when endless. There 0..9 spans 10, so a tick at 1.0
      // gives 10, the same place as 0, and is dropped.
      if ((V > FMin || Endless) && V < FMax) Kept.push_back(V);
    }
    SetPauses(Kept);
  }
  Invalidate();
}

void TBaseVectorWheel::SetOptions(TWheelOptions V) {
  // Compared before the base call overwrites FOptions; the pauses follow after it, as they need
  // the FInvDisplayRange it recomputes.
  const bool RulerChanged =
      ((V ^ FOptions) & (OptionBit(wwRulerPauses) | OptionBit(wwRulerPauses_Small) | OptionBit(wwEndless))) != 0;
  TCustomWheel::SetOptions(V);
  if (RulerChanged) UpdateRulerPauses();
}

void TBaseVectorWheel::SetPauses(const std::vector<int32_t>& Values) {
  TCustomWheel::SetPauses(Values);
  UpdateOutsideRect();
}

void TBaseVectorWheel::Resize() {
  TCustomWheel::Resize();
  UpdateOutsideRect();
}

void TBaseVectorWheel::SetRailColor(uint32_t C) {
  FRailColor = C;
  if (!HasOption(FVectorOptions, vwAutoGearOutColor)) {
    TVectorWheelInputs Derive;
    Derive.SetRailColor(C);
    FAutoOutlineColor = Derive.AutoOutlineColor;
    FHighlightColor = Derive.HighlightColor;
  }
  Invalidate();
}

void TBaseVectorWheel::SetRailRingColor(uint32_t C) {
  FRailRingColor = C;
  Invalidate();
}

void TBaseVectorWheel::CMParentColorChanged(TMessage& M) {
  TCustomWheel::CMParentColorChanged(M);
  if (!FParent) return;
  const uint32_t C = static_cast<uint32_t>(FParent->GetBackColor()) & 0xFFFFFF;
  if (HasOption(FVectorOptions, vwAutoRailColor)) {
    // The rail sits a shade darker than what lies behind the knob.
    const int32_t Y = 19595 * int32_t(C & 0xFF) + 38470 * int32_t((C >> 8) & 0xFF) + 7471 * int32_t((C >> 16) & 0xFF);
    // The weights add up to 65536, so grey 0x808080 gives Y = 8388608 and a change of -4; black
    // stays black.
    SetRailColor(AddBrightness(C, MulDivInt(Y, -8, 1 << 24)));
  }
  if (HasOption(FVectorOptions, vwAutoGearOutColor)) DeriveAutoOutline(C);
}

}  // namespace kp
