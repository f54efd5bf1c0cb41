// The ruler and the rail colours every vector-drawn knob shares. The ruler's
// ticks can become the knob's pauses (wwRulerPauses: the big ones,
// wwRulerPauses_Small: all of them).
#pragma once
#include <cstdint>
#include <vector>

#include "controls/wheels/QuickWheel.h"

namespace kp {

using TVectorWheelOptions = uint32_t;  // TVectorWheelOption bits
using TOnAdjustParams_VectorWheel = TMethod<void(void* Sender, TParams_VectorWheel& Params)>;

class TBaseVectorWheel : public TCustomWheel {
  KP_MESSAGES();

 public:
  explicit TBaseVectorWheel(TComponent* AOwner);

  TVectorWheelOptions VectorOptions() const { return FVectorOptions; }
  void SetVectorOptions(TVectorWheelOptions V);
  int32_t RulerBigSteps() const { return FRulerBigSteps; }
  int32_t RulerSmallSteps() const { return FRulerSmallSteps; }
  void SetRulerBigSteps(int32_t V);
  void SetRulerSmallSteps(int32_t V);
  uint32_t RailColor() const { return FRailColor; }
  uint32_t RailRingColor() const { return FRailRingColor; }
  // Derived from the rail colour unless vwAutoGearOutColor: the outline
  // ring's colour and the light variant for gear textures and chrome caps.
  uint32_t AutoOutlineColor() const { return FAutoOutlineColor; }
  uint32_t HighlightColor() const { return FHighlightColor; }
  const std::vector<TRulerStep>& RulerTicks() const { return FRulerTicks; }
  TOnAdjustParams_VectorWheel OnAdjustParams;

  // The ticks of Big big steps of Small small steps; Shape bit 0 grows them
  // along the sweep, bit 1 from the middle.
  void BuildRuler(int32_t Big, int32_t Small, int32_t Shape);

  virtual void SetRailColor(uint32_t C);
  virtual void SetRailRingColor(uint32_t C);
  // With vwAutoGearOutColor the outline colour follows the colours around
  // the knob instead of the rail's; the knob that knows its gear and cap
  // says how.
  virtual void DeriveAutoOutline(uint32_t ParentColor) {}
  virtual void UpdateRulerPauses();
  virtual void RandomizeStyle() {}
  // The area the knob paints beyond its bounds; nothing to measure here.
  virtual void UpdateOutsideRect() {}
  void SetPauses(const std::vector<int32_t>& Values) override;
  void SetOptions(TWheelOptions V) override;

 protected:
  void Resize() override;
  void CMParentColorChanged(TMessage& M);

  TVectorWheelOptions FVectorOptions = 0;
  int32_t FRulerBigSteps = 8;
  int32_t FRulerSmallSteps = 4;
  uint32_t FRailColor = 0x4D483F;
  uint32_t FRailRingColor = kWheelNoColor;
  uint32_t FAutoOutlineColor = 0;
  uint32_t FHighlightColor = 0;
  std::vector<TRulerStep> FRulerTicks;
};

}  // namespace kp
