// Column tracking of the meter's continuous thick trace: each column's
// vertical extent joins the previous column's, so that DrawVSpanAA can blend
// the ends into the neighbours.
#pragma once
#include <cstdint>

namespace kp {

struct TSpanTracker {
  float PrevTop = 0, Top = 0, PrevBottom = 0, Bottom = 0;
  float LastLow = 0, LastHigh = 0;
};

// Bit 0: start of a trace (or after a gap); bit 1: do not join the previous
// column's extent.
constexpr uint32_t TS_Start = 1;
constexpr uint32_t TS_NoJoin = 2;

// Advances Tracker by one column whose trace runs between A and B, widened by
// HalfWidth on both sides.
void TrackSpan(TSpanTracker& Tracker, uint32_t Flags, float A, float B, float HalfWidth);

}  // namespace kp
