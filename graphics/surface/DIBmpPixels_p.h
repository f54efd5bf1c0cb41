// Reading and writing single pixels of any storage depth, for conversions
// and the copies between unlike formats.
#pragma once
#include <cstdint>

#include "graphics/surface/DIBmp.h"

namespace kp {
namespace dibpx {

// The leftmost pixel sits in the highest bits. At 1 bit, X = 10 reads byte 1 shifted right by 5;
// at 4 bits, an even X is the high half of its byte.
inline uint32_t ReadIndex(const uint8_t* Row, int32_t X, int32_t BitCount) {
  switch (BitCount) {
    case 1:
      return (Row[X >> 3] >> (7 - (X & 7))) & 1;
    case 4:
      return (X & 1) ? (Row[X >> 1] & 0x0F) : (Row[X >> 1] >> 4);
    default:
      return Row[X];
  }
}

inline void WriteIndex(uint8_t* Row, int32_t X, int32_t BitCount, uint32_t I) {
  switch (BitCount) {
    case 1: {
      uint8_t M = static_cast<uint8_t>(0x80 >> (X & 7));
      Row[X >> 3] = static_cast<uint8_t>((I & 1) ? (Row[X >> 3] | M) : (Row[X >> 3] & ~M));
      break;
    }
    case 4: {
      uint8_t& B = Row[X >> 1];
      B = (X & 1) ? static_cast<uint8_t>((B & 0xF0) | (I & 0x0F))
                  : static_cast<uint8_t>((B & 0x0F) | ((I & 0x0F) << 4));
      break;
    }
    default:
      Row[X] = static_cast<uint8_t>(I);
  }
}

// The quad's fourth byte is ignored and alpha is set opaque: red 0x12, green 0x34, blue 0x56 gives
// 0xFF123456.
inline uint32_t QuadToPixel(const TRGBQuad& Q) {
  return 0xFF000000u | (static_cast<uint32_t>(Q.Red) << 16) | (static_cast<uint32_t>(Q.Green) << 8) | Q.Blue;
}

// Pixel word of pixel X of Row; depths below 32 give alpha 0xFF.
inline uint32_t ReadColour(const TDIBSharedImage& S, const uint8_t* Row, int32_t X) {
  switch (S.BitCount) {
    case 32: {
      const uint8_t* P = Row + 4 * X;
      return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<uint32_t>(P[3]) << 24);
    }
    case 24: {
      const uint8_t* P = Row + 3 * X;
      return 0xFF000000u | P[0] | (P[1] << 8) | (P[2] << 16);
    }
    case 16: {
      const uint8_t* P = Row + 2 * X;
      return S.Masks.Unpack(P[0] | (P[1] << 8));
    }
    default: {
      uint32_t I = ReadIndex(Row, X, S.BitCount);
      return QuadToPixel(S.ColorTable[I & 255]);
    }
  }
}

// The palette entry nearest to a colour (squared distance), with a one-entry
// cache for runs of equal colours.
class TNearest {
 public:
  // Keeps a pointer to the table of S, so S must outlive this object. The table must also stay
  // unchanged between calls, or the cached index goes stale.
  explicit TNearest(const TDIBSharedImage& S) : Table(S.ColorTable), Count(S.ColorCount) {}
  uint32_t Find(uint32_t Colour) {
    // Alpha plays no part in the match. Clearing it also means that no colour equals the initial
    // LastColour of 0xFFFFFFFF, so the first call always searches.
    Colour &= 0xFFFFFF;
    if (Colour == LastColour) return LastIndex;
    int32_t R = (Colour >> 16) & 0xFF, G = (Colour >> 8) & 0xFF, B = Colour & 0xFF;
    int32_t Best = 0, BestD = 1 << 30;
    for (int32_t I = 0; I < Count; ++I) {
      int32_t DR = Table[I].Red - R, DG = Table[I].Green - G, DB = Table[I].Blue - B;
      int32_t D = DR * DR + DG * DG + DB * DB;
      // The strict comparison gives ties to the lowest index. The largest possible distance, 3 *
      // 255 * 255 = 195075, is well below the starting value, so any entry beats it; an empty
      // table yields index 0.
      if (D < BestD) {
        BestD = D;
        Best = I;
        if (D == 0) break;
      }
    }
    LastColour = Colour;
    LastIndex = static_cast<uint32_t>(Best);
    return LastIndex;
  }

 private:
  const TRGBQuad* Table;
  int32_t Count;
  uint32_t LastColour = 0xFFFFFFFFu;
  uint32_t LastIndex = 0;
};

// Near must have been built from the same S, since the index it finds is stored as it is. It is
// used only for indexed depths, where runs of one colour profit from its cache; 24-bit storage
// drops the alpha.
inline void WriteColour(const TDIBSharedImage& S, uint8_t* Row, int32_t X, uint32_t C, TNearest& Near) {
  switch (S.BitCount) {
    case 32: {
      uint8_t* P = Row + 4 * X;
      P[0] = static_cast<uint8_t>(C);
      P[1] = static_cast<uint8_t>(C >> 8);
      P[2] = static_cast<uint8_t>(C >> 16);
      P[3] = static_cast<uint8_t>(C >> 24);
      break;
    }
    case 24: {
      uint8_t* P = Row + 3 * X;
      P[0] = static_cast<uint8_t>(C);
      P[1] = static_cast<uint8_t>(C >> 8);
      P[2] = static_cast<uint8_t>(C >> 16);
      break;
    }
    case 16: {
      uint32_t W = S.Masks.Pack(C);
      Row[2 * X] = static_cast<uint8_t>(W);
      Row[2 * X + 1] = static_cast<uint8_t>(W >> 8);
      break;
    }
    default:
      WriteIndex(Row, X, S.BitCount, Near.Find(C));
  }
}

}  // namespace dibpx
}  // namespace kp
