// The editor's knob: a vector wheel that fills the painter's record from
// its fields and its value model and paints into its paint root's surface.
// Its look fields are plain data; change them and call StyleChanged, which
// measures the knob's reach again and repaints.
#pragma once
#include <cstdint>
#include <random>

#include "controls/wheels/BaseVectorWheel.h"

namespace kp {

using TOnGhostVectorCircle = TMethod<void(void* Sender, uint32_t& Color, float& sa, float& ea, float& a)>;

class TVectorWheel : public TBaseVectorWheel {
  KP_MESSAGES();

 public:
  explicit TVectorWheel(TComponent* AOwner);

  // --- The look ----------------------------------------------------------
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
  int32_t DentCount = 7;
  float StartAngle, EndAngle;
  bool PreciseHitTest = false;
  TOnGhostVectorCircle OnGhostVectorCircle;
  void StyleChanged();
  // Reads the cap colour; writing sets the rail, gear and cap colours.
  uint32_t WheelColor() const { return CapColor; }
  void SetWheelColor(uint32_t C);
  void DeriveAutoOutline(uint32_t ParentColor) override;
  // A random look (styles, proportions, ruler, fill colours); the second
  // form draws from the given source, so a look can be made again.
  void RandomizeStyle() override;
  void RandomizeStyle(std::mt19937& Rng);

  // --- Painting ------------------------------------------------------------
  // Everything one paint reads, as the painter takes it.
  TVectorWheelInputs PaintInputs() const;
  void Paint() override;
  // Replayed unless a handler may change a paint from outside state.
  bool PaintIsReplayable() const override { return !OnAdjustParams && !OnGhostVectorCircle; }
  uint32_t PaintLooksDigest() const override;
  const TRect& OutsideRect() const { return FOutsideRect; }
  void GetRect_Outside(TRect& R) const override { R = FOutsideRect; }
  void UpdateOutsideRect() override;
  bool MeasuringPass() const { return FMeasuringPass; }

  // --- The value model's questions -------------------------------------
  int32_t PauseMarkerState() const override;
  int32_t HoverStep(int32_t C) override;
  int32_t ValueAtPoint(int32_t X, int32_t Y, int32_t& V) override;
  void SetPressed(bool B) override;
  void ChangeScale(int32_t M, int32_t D) override;
  void Loaded() override;

 protected:
  void Resize() override;
  void CMHitTest(TMessage& M);

  TRect FOutsideRect;
  bool FMeasuringPass = false;
};

}  // namespace kp
