// The saved state as the host stores it: no header, little-endian. Ten int32
// parameters, then the Mute and Ramp switch bytes.
#pragma once
#include <cstdint>

namespace kp {

constexpr uint32_t kStateParamsSize = 40;  // the parameters; a restore reading fewer changes nothing
constexpr uint32_t kStateMuteOffset = 40;
constexpr uint32_t kStateRampOffset = 41;
constexpr uint32_t kStateSize = 42;

}  // namespace kp
