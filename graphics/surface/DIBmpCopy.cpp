// Copies and compositions between surfaces.
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "dsp/IppPrims.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/surface/DIBmpCopyRows_p.h"
#include "graphics/surface/DIBmpPixels_p.h"
#include "graphics/surface/DIBmpPlatform.h"

namespace kp {

namespace {

inline uint8_t Sat(int32_t V) { return static_cast<uint8_t>(V < 0 ? 0 : (V > 255 ? 255 : V)); }
// Rounds to the nearest whole number for V of zero or more: 127 gives 0 and 128 gives 1.
inline int32_t Div255(int32_t V) { return (V + 127) / 255; }

IppiSize Size(const TRect& R) { return IppiSize{R.Width(), R.Height()}; }

// Source-over of premultiplied pixels, two at a time in 16-bit lanes:
// d' = s + ((d + 1) * (255 - sA)) >> 8, with S first scaled by O >> 8 when
// O is below 256. Returns the number of pixels done (a multiple of 2).
int32_t BlendRowSSE2(const uint8_t* S, uint8_t* D, int32_t W, int32_t O) {
  const __m128i Zero = _mm_setzero_si128();
  const __m128i One = _mm_set1_epi16(1);
  const __m128i Max = _mm_set1_epi16(255);
  const __m128i Op = _mm_set1_epi16(static_cast<int16_t>(O));
  int32_t I = 0;
  // Stops before an odd last pixel, because each step loads and stores 8 bytes; the caller
  // finishes the row.
  for (; I + 2 <= W; I += 2) {
    __m128i SP = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(S + 4 * I)), Zero);
    __m128i DP = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(D + 4 * I)), Zero);
    // The low 16 bits hold the whole product, at most 255 * 255 = 65025. At 256 the scaling would
    // change nothing, so it is skipped.
    if (O < 256) SP = _mm_srli_epi16(_mm_mullo_epi16(SP, Op), 8);
    // Alpha of each pixel into its four lanes.
    __m128i A = _mm_shufflehi_epi16(_mm_shufflelo_epi16(SP, 0xFF), 0xFF);
    __m128i K = _mm_sub_epi16(Max, A);
    // Adding 1 lets a fully transparent source leave the destination as it was: for d = 200, 201 *
    // 255 >> 8 is 200 again. The largest product, 256 * 255 = 65280, still fits the unsigned lane.
    __m128i M = _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(DP, One), K), 8);
    // The pack saturates at 255, as Sat does in the scalar loops of BlendTo.
    __m128i R = _mm_packus_epi16(_mm_add_epi16(SP, M), Zero);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(D + 4 * I), R);
  }
  return I;
}

}  // namespace

// Cuts R to what lands inside Dest's clip and moves X and Y with it, so that each remaining source
// pixel keeps its destination. With X = -3, a clip starting at 0 and R.Left = 10, X becomes 0 and
// R.Left 13. X, Y and R are changed even when the result is false.
bool TDIB::ClipBlit(const TDIB& Dest, int32_t& X, int32_t& Y, TRect& R) {
  const TRect& C = Dest.ClipRect();
  if (X < C.Left) {
    R.Left += C.Left - X;
    X = C.Left;
  }
  if (Y < C.Top) {
    R.Top += C.Top - Y;
    Y = C.Top;
  }
  if (X + R.Width() > C.Right) R.Right = R.Left + (C.Right - X);
  if (Y + R.Height() > C.Bottom) R.Bottom = R.Top + (C.Bottom - Y);
  return !R.IsEmpty();
}

namespace dibcopy {

// The source is clipped first because cutting its left or top edge shifts X and Y, and only the
// shifted position can be tested against Dest's clip.
bool ClipBoth(const TDIB& Src, const TDIB& Dest, int32_t& X, int32_t& Y, TRect& R) {
  if (Src.Empty() || Dest.Empty() || R.IsEmpty()) return false;
  // Never read outside the source's storage.
  const int32_t L = -Src.OriginX(), T = -Src.OriginY();
  // Coordinates count from the origin, so a storage 100 wide with its origin at 10 covers -10 up
  // to, but not including, 90.
  const int32_t Rt = Src.Width() - Src.OriginX(), B = Src.Height() - Src.OriginY();
  if (R.Left < L) {
    X += L - R.Left;
    R.Left = L;
  }
  if (R.Top < T) {
    Y += T - R.Top;
    R.Top = T;
  }
  R.Right = std::min(R.Right, Rt);
  R.Bottom = std::min(R.Bottom, B);
  if (R.IsEmpty()) return false;
  return TDIB::ClipBlit(Dest, X, Y, R);
}

// The source colours are scaled by O but not by their own alpha, so with PerPixel they must
// already be premultiplied. For S = 100 with alpha 128, O = 128 and D = 200, the source gives 50,
// A is 64, K is 191, the destination keeps 150, and the result is 200.
void AlphaBlendRows(const TDIB& Src, TDIB& Dest, int32_t X, int32_t Y, const TRect& R, int32_t O,
                    bool PerPixel) {
  const int32_t W = R.Width();
  for (int32_t J = 0; J < R.Height(); ++J) {
    const uint8_t* S = Src.PixelPtr(R.Left, R.Top + J);
    uint8_t* D = Dest.PixelPtr(X, Y + J);
    for (int32_t I = 0; I < W; ++I, S += 4, D += 3) {
      int32_t B = Div255(S[0] * O), G = Div255(S[1] * O), Rd = Div255(S[2] * O);
      int32_t A = PerPixel ? Div255(S[3] * O) : O;
      int32_t K = 255 - A;
      D[0] = Sat(B + Div255(D[0] * K));
      D[1] = Sat(G + Div255(D[1] * K));
      D[2] = Sat(Rd + Div255(D[2] * K));
    }
  }
}

}  // namespace dibcopy

// Clips once, then picks the copy by the two depths. Equal depths keep their raw values; unlike
// ones convert, with the nearest palette entry for indexed targets.
void TDIB::CopyTo(TDIB& Dest, int32_t X, int32_t Y, const TRect& SrcRect) {
  TRect R = SrcRect;
  if (!dibcopy::ClipBoth(*this, Dest, X, Y, R)) return;
  sys::FlushGdi();
  if (FImage.Get() == Dest.FImage.Get()) {
    // Within one storage (scrolling): through a copy, so the rows may overlap.
    TDIB Tmp(R.Width(), R.Height(), FBitCount, true);
    std::memcpy(Tmp.FImage->ColorTable, FImage->ColorTable, sizeof(FImage->ColorTable));
    // Tmp has storage of its own, so neither of these two calls comes back into this branch.
    CopyTo(Tmp, 0, 0, R);
    Tmp.CopyTo(Dest, X, Y, Tmp.BoundsRect());
    return;
  }
  const int32_t W = R.Width(), H = R.Height();
  const uint8_t* S = PixelPtr(R.Left, R.Top);
  uint8_t* D = Dest.PixelPtr(X, Y);
  const int32_t SB = FBitCount, DB = Dest.BitCount();
  if (SB == 32 && DB == 32) {
    ippiCopy_8u_C4R(S, FWidthBytes, D, Dest.WidthBytes(), Size(R));
  } else if (SB == 24 && DB == 24) {
    ippiCopy_8u_C3R(S, FWidthBytes, D, Dest.WidthBytes(), Size(R));
  } else if (SB == 24 && DB == 32) {
    ippiCopy_8u_C3AC4R(S, FWidthBytes, D, Dest.WidthBytes(), Size(R));
    // The source has no alpha and the AC4 copy leaves the destination's alpha bytes untouched, so
    // the copied area has to be made opaque afterwards.
    Dest.MakeOpaque(Bounds(X, Y, W, H));
  } else if (SB == 32 && DB == 24) {
    ippiCopy_8u_AC4C3R(S, FWidthBytes, D, Dest.WidthBytes(), Size(R));
  } else if (SB == DB && SB >= 8) {
    // Equal 8-bit and 16-bit depths are copied as plain bytes, so the width is given in bytes: 100
    // pixels of 16 bits make 200.
    ippiCopyManaged_8u_C1R(S, FWidthBytes, D, Dest.WidthBytes(), IppiSize{W * FBytesPerPixel, H}, 0);
  } else {
    // Unlike formats, and packed indexes: pixel by pixel through colours
    // (indexes kept between equal indexed depths). The origin of a packed
    // surface is always whole pixels of the storage.
    const TDIBSharedImage& SI = *FImage;
    const TDIBSharedImage& DI = *Dest.Image();
    dibpx::TNearest Near(DI);
    for (int32_t J = 0; J < H; ++J) {
      // A packed pixel may start inside a byte, so the row pointer stays at the start of the
      // storage row and the origin is added to the pixel index instead.
      const uint8_t* SRow = SI.Bits + static_cast<intptr_t>(R.Top + J + FOriginY) * SI.WidthBytes;
      uint8_t* DRow = DI.Bits + static_cast<intptr_t>(Y + J + Dest.OriginY()) * DI.WidthBytes;
      for (int32_t I = 0; I < W; ++I) {
        int32_t SX = R.Left + I + FOriginX, DX = X + I + Dest.OriginX();
        if (SB == DB) {
          dibpx::WriteIndex(DRow, DX, DB, dibpx::ReadIndex(SRow, SX, SB));
        } else {
          dibpx::WriteColour(DI, DRow, DX, dibpx::ReadColour(SI, SRow, SX), Near);
        }
      }
    }
  }
}

// The sign of Opacity chooses the formula. Positive values compose a premultiplied source over
// Dest, with 256 and above meaning full strength; negative values mix all four channels with
// weight -Opacity / 256. Zero, or a depth other than 32 on either side, draws nothing.
void TDIB::BlendTo(TDIB& Dest, int32_t X, int32_t Y, const TRect& SrcRect, int32_t Opacity) {
  if (Opacity == 0 || FBitCount != 32 || Dest.BitCount() != 32) return;
  TRect R = SrcRect;
  if (!dibcopy::ClipBoth(*this, Dest, X, Y, R)) return;
  sys::FlushGdi();
  const int32_t W = R.Width(), H = R.Height();
  for (int32_t J = 0; J < H; ++J) {
    const uint8_t* S = PixelPtr(R.Left, R.Top + J);
    uint8_t* D = Dest.PixelPtr(X, Y + J);
    if (Opacity > 0) {
      const int32_t Done = BlendRowSSE2(S, D, W, std::min(Opacity, 256));
      S += 4 * Done;
      D += 4 * Done;
      if (Done == W) continue;
    }
    // Matches the count the SSE2 loop has done: with W = 7 it did 6 and one pixel is left. The
    // scalar formulas below must give the same results as the vector ones, or the last column of
    // odd widths would look different.
    const int32_t Rest = W - (Opacity > 0 ? (W & ~1) : 0);
    if (Opacity >= 256) {
      for (int32_t I = 0; I < Rest; ++I, S += 4, D += 4) {
        int32_t K = 255 - S[3];
        D[0] = Sat(S[0] + (((D[0] + 1) * K) >> 8));
        D[1] = Sat(S[1] + (((D[1] + 1) * K) >> 8));
        D[2] = Sat(S[2] + (((D[2] + 1) * K) >> 8));
        D[3] = Sat(S[3] + (((D[3] + 1) * K) >> 8));
      }
    } else if (Opacity > 0) {
      const int32_t O = Opacity;
      for (int32_t I = 0; I < Rest; ++I, S += 4, D += 4) {
        int32_t S0 = (S[0] * O) >> 8, S1 = (S[1] * O) >> 8, S2 = (S[2] * O) >> 8, S3 = (S[3] * O) >> 8;
        int32_t K = 255 - S3;
        D[0] = Sat(S0 + (((D[0] + 1) * K) >> 8));
        D[1] = Sat(S1 + (((D[1] + 1) * K) >> 8));
        D[2] = Sat(S2 + (((D[2] + 1) * K) >> 8));
        D[3] = Sat(S3 + (((D[3] + 1) * K) >> 8));
      }
    } else {
      // Plain mix, alpha ignored; "div" truncates toward zero.
      const int64_t O = -static_cast<int64_t>(Opacity);
      for (int32_t I = 0; I < W * 4; ++I)
        D[I] = Sat(static_cast<int32_t>(D[I] + ((S[I] - D[I]) * O) / 256));
    }
  }
}

// Draws with one opacity for the whole rectangle, capped at 255; zero and negative values draw
// nothing. Depth pairs other than the 24-bit and 32-bit combinations below leave Dest unchanged.
void TDIB::FadeTo(TDIB& Dest, int32_t X, int32_t Y, const TRect& SrcRect, int32_t Opacity) {
  if (Opacity == 0) return;
  const int32_t O = std::min(Opacity, 255);
  if (O < 0) return;
  TRect R = SrcRect;
  if (!dibcopy::ClipBoth(*this, Dest, X, Y, R)) return;
  sys::FlushGdi();
  const uint8_t* S = PixelPtr(R.Left, R.Top);
  uint8_t* D = Dest.PixelPtr(X, Y);
  if (FBitCount == Dest.BitCount() && (FBitCount == 24 || FBitCount == 32)) {
    auto Comp = FBitCount == 24 ? ippiAlphaCompC_8u_C3R : ippiAlphaCompC_8u_C4R;
    // Both alphas are constants here, O for the source and 255 for the destination, so alpha bytes
    // stored in 32-bit pixels do not steer the mix.
    Comp(S, FWidthBytes, static_cast<Ipp8u>(O), D, Dest.WidthBytes(), 255, D, Dest.WidthBytes(), Size(R),
         ippAlphaOver);
  } else if (FBitCount == 32 && Dest.BitCount() == 24) {
    dibcopy::AlphaBlendRows(*this, Dest, X, Y, R, O, true);
  } else if (FBitCount == 24 && Dest.BitCount() == 32) {
    // Constant alpha only; the source counts as alpha 0.
    for (int32_t J = 0; J < R.Height(); ++J) {
      const uint8_t* SP = PixelPtr(R.Left, R.Top + J);
      uint8_t* DP = Dest.PixelPtr(X, Y + J);
      for (int32_t I = 0; I < R.Width(); ++I, SP += 3, DP += 4) {
        for (int K = 0; K < 3; ++K) DP[K] = Sat(Div255(SP[K] * O) + Div255(DP[K] * (255 - O)));
        // With no source share the destination's alpha only shrinks: 255 at O = 100 becomes 155.
        DP[3] = Sat(Div255(DP[3] * (255 - O)));
      }
    }
  }
}

void TDIBmp::DrawTo(TDIB& Dest, int32_t X, int32_t Y, const TRect& SrcRect) {
  if (DrawMode == dmAlphaBlend && BitCount() == 32) {
    TRect R = SrcRect;
    if (!dibcopy::ClipBoth(*this, Dest, X, Y, R)) return;
    if (Dest.BitCount() == 32) {
      // R is already clipped, so the second clipping inside BlendTo changes nothing.
      BlendTo(Dest, X, Y, R, 256);
    } else if (Dest.BitCount() == 24) {
      sys::FlushGdi();
      dibcopy::AlphaBlendRows(*this, Dest, X, Y, R, 255, true);
    }
    return;
  }
  CopyTo(Dest, X, Y, SrcRect);
}

}  // namespace kp
