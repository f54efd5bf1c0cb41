// The luma of a colour word: its bytes 0, 1 and 2 weighted as red, green and
// blue of a TColor with the Rec. 601 weights 0.299, 0.587 and 0.114. Each
// precision is spelt once here; the integer forms are exact, so callers pick
// the scale their arithmetic was sized for.
#pragma once
#include <cstdint>

namespace kp {

// On the 2^24 scale: 16-bit weights summing to 65536.
constexpr int64_t Luma24(uint32_t Colour) {
  return int64_t(Colour & 0xFF) * 19595 + int64_t((Colour >> 8) & 0xFF) * 38470 +
         int64_t((Colour >> 16) & 0xFF) * 7471;
}

// On the 2^22 scale: 14-bit weights summing to 16384.
constexpr int64_t Luma22(uint32_t Colour) {
  return int64_t(Colour & 0xFF) * 4899 + int64_t((Colour >> 8) & 0xFF) * 9617 +
         int64_t((Colour >> 16) & 0xFF) * 1868;
}

// In float, as a fraction of 256: 0 for black, 255/256 for white.
inline float LumaF(uint32_t Colour) {
  return (Colour & 0xFF) * 0.00116796875f + ((Colour >> 8) & 0xFF) * 0.00229296875f +
         ((Colour >> 16) & 0xFF) * 0.0004453125f;
}

// How strongly shades stand out on Colour: 3.85 times its luma, so about 1
// for the toolkit's usual dark grey, which the frames' shade offsets are
// sized for. Shade offsets are multiplied by it.
inline float ShadeContrast(uint32_t Colour) { return 3.85f * LumaF(Colour); }

}  // namespace kp
