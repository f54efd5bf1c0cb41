// Filling runs of a renderer gradient table: Count entries of four 16-bit
// channels (each a byte value times 128) from the bytes of Start to those of
// End, along t_i = i / (Count - 1) shaped by Curve and Flags:
//   Curve c != 0, Flags bit 1: t = (1 - exp(4 c t)) / (1 - exp(4 c));
//   otherwise c > 0: t + c (t^3 - t); c < 0: mirrored, 1 - (u + |c| (u^3 - u))
//   with u = 1 - t; then Flags bit 0: t = (t (t - 2))^2.
// Entries are rounded to nearest and held in the 16-bit range.
#pragma once
#include <cstdint>

namespace kp {

void FillGradientRun(int16_t* Entries, int32_t Count, uint32_t Start, uint32_t End, double Curve,
                     uint32_t Flags);

}  // namespace kp
