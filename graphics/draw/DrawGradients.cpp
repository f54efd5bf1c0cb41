// Dithered vertical gradients and the four-by-four fill patterns.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/draw/DrawCommon_p.h"

namespace kp {

namespace {

inline uint8_t ByteOf(uint32_t C, int K) { return static_cast<uint8_t>(C >> (8 * K)); }

// Writes one pixel word of a row pattern in mode 0 (store), 1 (add) or 2
// (subtract), all with saturation.
inline void WritePattern(uint8_t* P, int32_t N, uint32_t Word, uint8_t Mode) {
  for (int k = 0; k < N; ++k) {
    const uint8_t c = ByteOf(Word, k);
    if (Mode == pmAdd)
      P[k] = SatByte(int32_t(P[k]) + c);
    else if (Mode == pmSubtract)
      P[k] = SatByte(int32_t(P[k]) - c);
    else
      P[k] = c;
  }
}

}  // namespace

// Each row works out four dithered pixel words and repeats them across the width, so the colour
// arithmetic is done once per row and not per pixel.
void TDIB::FillGradient(const TRect& R, uint32_t TopColour, uint32_t BottomColour, int32_t Alpha,
                        uint32_t Flags) {
  // Flags bit 2 keeps the surface's dither origin, so adjoining fills can share one pattern.
  // Otherwise the pattern is anchored at the corner of R; the low byte is enough, as positions are
  // taken modulo 4.
  const bool ownOrigin = !(Flags & 4);
  if (ownOrigin) {
    FDitherOriginX = static_cast<uint8_t>(R.Left);
    FDitherOriginY = static_cast<uint8_t>(R.Top);
  }
  int32_t y0, n;
  // Bit 0 puts the end colours one row outside R. For rows 0..9, t runs from 1/11 to 10/11 with it
  // and from 0 to 1 without it. Holding n at 1 or more keeps a single row from dividing by zero.
  if (Flags & 1) {
    y0 = R.Top - 1;
    n = std::max(R.Bottom - y0, 1);
  } else {
    y0 = R.Top;
    n = R.Bottom - R.Top - 1 >= 1 ? R.Bottom - R.Top - 1 : 1;
  }
  TRect r;
  const uint8_t mode = FPixelMode;
  if (Alpha > 0 && mode <= pmSubtract && IntersectRect(r, R, DrawableClip(*this))) {
    const int32_t a = std::min<int32_t>(Alpha, 256);
    const int32_t N = FBytesPerPixel;
    float top[4], bottom[4];
    for (int k = 0; k < 4; ++k) {
      top[k] = ByteOf(TopColour, k);
      bottom[k] = ByteOf(BottomColour, k);
    }
    static const float D[4] = {0.25f, 0.0f, 0.75f, 0.5f};
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
      float t = float(y - y0) / float(n);
      if (Flags & 2) t = t * t;
      // The four pixel words of this row's dither pattern, indexed by
      // (x - DitherOriginX) and 3.
      uint32_t pattern[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const float c = (top[k] + (bottom[k] - top[k]) * t) * float(a) / 256;
        // Adding k shifts the pattern per channel, so the channels do not all step up at the same
        // pixel.
        const int32_t f = (y - FDitherOriginY + k) & 3;
        // The offsets f / 16 + D take each sixteenth from 0 to 15/16 once per 4 by 4 tile. A value
        // of 100.25 thus becomes 101 in four of the sixteen pixels and 100 in the rest, while
        // whole values stay flat.
        for (int p = 0; p < 4; ++p) {
          // Summed in double: in single precision 255 - 0.49999997 is a tie.
          const double v = double(c) + f / 16.0 - 0.49999997 + D[(p + 2 * f) & 3];
          pattern[p] |= uint32_t(SatByte(Round(v))) << (8 * k);
        }
      }
      uint8_t* row = PixelPtr(r.Left, y);
      if (mode == pmNormal && a < 256)
        for (int32_t i = 0; i < r.Width() * N; ++i) row[i] = static_cast<uint8_t>(row[i] * (256 - a) / 256);
      const uint8_t how = mode == pmNormal ? uint8_t(a < 256 ? pmAdd : pmNormal) : mode;
      for (int32_t x = r.Left; x < r.Right; ++x)
        WritePattern(row + (x - r.Left) * N, N, pattern[(x - FDitherOriginX) & 3], how);
    }
  }
  // Reached even when nothing was drawn. The origin goes back to 0, not to its earlier value.
  if (ownOrigin) FDitherOriginX = FDitherOriginY = 0;
}

void TDIB::FillPattern(const TRect& R, uint32_t ColourA, uint32_t ColourB, uint32_t ColourC, int32_t Pattern) {
  TRect r;
  const uint8_t mode = FPixelMode;
  if (mode > pmSubtract || !IntersectRect(r, R, DrawableClip(*this))) return;
  const uint32_t A = ColourA, B = ColourB, C = ColourC;
  // Tiles of patterns 2..4, row r, column k.
  static const char Tile2[4][5] = {"BCAC", "CBCB", "ACBC", "CBCB"};
  static const char Tile3[4][5] = {"ACAA", "CBCA", "ACAA", "AAAA"};
  static const char Tile4[4][5] = {"AAAA", "ABCA", "ACCA", "AAAA"};
  auto pick = [&](char ch) { return ch == 'A' ? A : (ch == 'B' ? B : C); };
  const int32_t N = FBytesPerPixel;
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    uint8_t* row = PixelPtr(r.Left, y);
    for (int32_t x = r.Left; x < r.Right; ++x) {
      // Constant along diagonals where x and y grow together. It may be negative; the masks below
      // still give 0..3, as -1 & 3 is 3.
      const int32_t s = x - FDitherOriginX + FDitherOriginY - y;
      const int32_t k = (x - FDitherOriginX) & 3;
      uint32_t c;
      switch (Pattern) {
        case 1: {
          static const int Stripe[4] = {0, 2, 1, 2};  // A, C, B, C
          const int sel = Stripe[s & 3];
          c = sel == 0 ? A : (sel == 1 ? B : C);
          break;
        }
        // Patterns 2 and 3 read their strings upwards: one row below the origin uses string 3,
        // where pattern 4 uses string 1.
        case 2: c = pick(Tile2[(FDitherOriginY - y) & 3][k]); break;
        case 3: c = pick(Tile3[(FDitherOriginY - y) & 3][k]); break;
        case 4: c = pick(Tile4[(y - FDitherOriginY) & 3][k]); break;
        // Pattern 0 and unknown numbers give a one-pixel checkerboard of A and B.
        default: c = (s & 1) == 0 ? A : B; break;
      }
      WritePattern(row + (x - r.Left) * N, N, c, mode);
    }
  }
}

}  // namespace kp
