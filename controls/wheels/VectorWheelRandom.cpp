// A random look for a knob: every style, proportion, ruler and fill colour
// drawn from the ranges that give a well-formed knob.
#include <random>

#include "controls/wheels/VectorWheel.h"
#include "graphics/draw/ColorFuncs.h"

namespace kp {

namespace {

std::mt19937& LookRandom() {
  static std::mt19937 Rng{std::random_device{}()};
  return Rng;
}

}  // namespace

// Draws from one generator kept for the whole process and seeded on first use; pass your own
// seeded generator to the other overload for a repeatable look.
void TVectorWheel::RandomizeStyle() { RandomizeStyle(LookRandom()); }

void TVectorWheel::RandomizeStyle(std::mt19937& Rng) {
  auto Pick = [&Rng](int32_t Lo, int32_t Hi) { return std::uniform_int_distribution<int32_t>(Lo, Hi)(Rng); };
  auto R = [&Rng] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Rng); };
  TVectorWheelLook L = FLook;
  L.PauseStepStyle = TVectorWheelPauseStepStyle(Pick(VWPS_InRuler, VWPS_Ruler));
  L.RailStyle = TVectorWheelRailStyle(Pick(VWR_RulerIn, VWR_RulerInDeep));
  L.GearStyle = TVectorWheelGearStyle(Pick(VWG_None, VWG_Dented));
  L.GearTexture = TVectorWheelGearTexture(Pick(VWGT_Glossy, VWGT_BevelledGlossy));
  L.CapStyle = TVectorWheelCapStyle(Pick(VWC_SoftBump, VWC_Flat));
  // A bare line rail only suits the deep bevelled cap.
  if (L.RailStyle == VWR_Line && L.CapStyle != VWC_BevelledDeep) L.RailStyle = VWR_Gauge;
  L.PointerStyle = TVectorWheelPointerStyle(Pick(VWP_None, VWP_LongLineDeep));
  TVectorWheelOptions Options = VectorOptions() & ~(OptionBit(vwPointerOnCap) | OptionBit(vwFillRuler));
  if (Pick(0, 1)) Options |= OptionBit(vwPointerOnCap);
  if (Pick(0, 1)) Options |= OptionBit(vwFillRuler);
  SetVectorOptions(Options);
  L.GearSize = L.RailStyle == VWR_Line ? 1.0f : 0.9f - 0.2f * R();
  L.CapSize = 1.0f - 0.2f * R();
  L.DentSize = 0.3f * R();
  L.PointerDentSize = R();
  L.DentGap = 2.0f * R() - 1.0f;
  FRulerBigSteps = Pick(1, 8);
  FRulerSmallSteps = 16 / FRulerBigSteps;
  BuildRuler(FRulerBigSteps, FRulerSmallSteps, Pick(0, 2));
  L.FillColor = HSLToColor(0.9, 0.5 + 0.3 * R(), R()) & 0xFFFFFFu;
  L.FillPressedColor = AddBrightness(L.FillColor, 64) & 0xFFFFFFu;
  L.DentCount = Pick(3, 12);
  SetLook(L);
}

}  // namespace kp
