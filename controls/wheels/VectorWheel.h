// The editor's knob: a vector wheel that fills the painter's record from
// its look and its value model and paints into its paint root's surface.
// Its look (TVectorWheelLook) changes only through SetLook or EditLook,
// which measure the knob's reach again and repaint.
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
  const TVectorWheelLook& Look() const { return FLook; }
  // Takes a whole look (DentCount held to 1..28), measures the knob's reach
  // again and repaints.
  void SetLook(const TVectorWheelLook& L);
  // Changes the look in place through Edit, then as SetLook.
  template <class F>
  void EditLook(F&& Edit) {
    TVectorWheelLook L = FLook;
    Edit(L);
    SetLook(L);
  }
  bool PreciseHitTest = false;
  TOnGhostVectorCircle OnGhostVectorCircle;
  // Reads the cap colour; writing sets the rail, gear and cap colours.
  uint32_t WheelColor() const { return FLook.CapColor; }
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

  TVectorWheelLook FLook;
  TRect FOutsideRect;
  bool FMeasuringPass = false;
};

}  // namespace kp
