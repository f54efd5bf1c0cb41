// Conversions between the LFO speed value and its period in 48ths of a step.
#pragma once
#include <cstdint>
#include <string>

namespace kp {

int32_t LFOSpeedToSteps(int32_t V);
int32_t StepsToLFOSpeed(int32_t T);
// "beats:48ths" text of a period in 48ths: 48 -> "1:00", 100 -> "2:04".
std::u16string StepsText(int32_t N);

}  // namespace kp
