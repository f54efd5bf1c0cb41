// When a control's highlight runs, whether it blinks, and when it draws its
// high-visibility look: shared by the knobs and the buttons.
#pragma once
#include <cstdint>

namespace kp {

enum TFXWhen : uint8_t { FX_OnPress, FX_OnOver, FX_OnDemand };
enum TFXBlink : uint8_t { FX_NoBlink, FX_BlinkOnPress, FX_BlinkOnOver };
enum THighVisibilityMode : uint8_t { HV_Off, HV_Always, HV_OnDown };

}  // namespace kp
