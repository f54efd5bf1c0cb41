// The controller curves as CSV: one row per tick.
#pragma once
#include <string>
#include <vector>

#include "host/AudioRun.h"

namespace kp {

// "time_s,tick,song_position,peak_lfo,peak,lfo", then one row per tick.
std::string FormatTickCsv(const std::vector<TTickRow>& Rows, int32_t Rate);

}  // namespace kp
