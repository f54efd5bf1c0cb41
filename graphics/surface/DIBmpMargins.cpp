// Growing, shrinking and trimming pictures at their edges.
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/ScopeGuard.h"
#include "dsp/IppPrims.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/surface/DIBmpPlatform.h"

namespace kp {

namespace {

// Colours are words with blue in the lowest byte, so the bytes go out as blue, green, red and, at
// 4 bytes per pixel, alpha.
void StoreColour(uint8_t* P, int32_t BPP, uint32_t C) {
  P[0] = static_cast<uint8_t>(C);
  P[1] = static_cast<uint8_t>(C >> 8);
  P[2] = static_cast<uint8_t>(C >> 16);
  if (BPP == 4) P[3] = static_cast<uint8_t>(C >> 24);
}

// Row Y of the storage, whatever the origin.
uint8_t* StorageRow(TDIB& D, int32_t Y) { return D.Image()->Bits + static_cast<intptr_t>(Y) * D.WidthBytes(); }

// A count of zero or less writes nothing, so callers can pass margins that do not exist.
void FillRun(uint8_t* P, int32_t BPP, int32_t N, uint32_t C) {
  if (N <= 0) return;
  if (BPP == 4) {
    ippsSet_32s(static_cast<Ipp32s>(C), reinterpret_cast<Ipp32s*>(P), N);
  } else {
    for (int32_t I = 0; I < N; ++I) StoreColour(P + 3 * I, 3, C);
  }
}

}  // namespace

// Margins holds the thickness of each edge, not coordinates. Left and top are limited first, and
// right and bottom get at most what is left: at width 10, left 8 and right 5 become 8 and 2.
void TDIB::FillMargins(const TRect& Margins, int32_t FillMode, uint32_t Colour) {
  if (Empty() || (FBitCount != 24 && FBitCount != 32)) return;
  sys::FlushGdi();
  const int32_t BPP = FBytesPerPixel;
  const int32_t L = std::clamp(Margins.Left, 0, FWidth), R = std::clamp(Margins.Right, 0, FWidth - L);
  const int32_t T = std::clamp(Margins.Top, 0, FHeight), B = std::clamp(Margins.Bottom, 0, FHeight - T);
  const int32_t InnerW = FWidth - L - R, InnerH = FHeight - T - B;
  if (FillMode == FM_Replicate) {
    if (InnerW <= 0 || InnerH <= 0) return;  // nothing to repeat
    for (int32_t Y = T; Y < T + InnerH; ++Y) {
      uint8_t* Row = StorageRow(*this, Y);
      uint32_t First = 0, Last = 0;
      // Copies exactly BPP bytes, because reading a whole word from a 3-byte pixel would take in a
      // byte of its neighbour.
      std::memcpy(&First, Row + L * BPP, BPP);
      std::memcpy(&Last, Row + (L + InnerW - 1) * BPP, BPP);
      FillRun(Row, BPP, L, First);
      FillRun(Row + (L + InnerW) * BPP, BPP, R, Last);
    }
    const size_t RowBytes = static_cast<size_t>(FWidth) * BPP;
    // The side margins of the inner rows must be done by now: copying the whole first and last
    // inner rows then fills the corners with the corner pixels.
    for (int32_t Y = 0; Y < T; ++Y) std::memcpy(StorageRow(*this, Y), StorageRow(*this, T), RowBytes);
    for (int32_t Y = T + InnerH; Y < FHeight; ++Y)
      std::memcpy(StorageRow(*this, Y), StorageRow(*this, T + InnerH - 1), RowBytes);
    return;
  }
  for (int32_t Y = 0; Y < FHeight; ++Y) {
    uint8_t* Row = StorageRow(*this, Y);
    if (Y < T || Y >= FHeight - B) {
      FillRun(Row, BPP, FWidth, Colour);
    } else {
      FillRun(Row, BPP, L, Colour);
      FillRun(Row + (FWidth - R) * BPP, BPP, R, Colour);
    }
  }
}

// Positive margins add pixels and negative ones cut them off: at width 100, left -10 and right 5
// give 95. A size of zero or less clears the surface, while one above 1 << 20 leaves it as it is.
void TDIB::Expand(const TRect& Margins, int32_t FillMode, uint32_t Colour) {
  if (Empty()) return;
  // The sums are made in 64 bits so that large margins cannot overflow before the range test.
  const int64_t NW = int64_t(FWidth) + Margins.Left + Margins.Right;
  const int64_t NH = int64_t(FHeight) + Margins.Top + Margins.Bottom;
  if (NW <= 0 || NH <= 0 || NW > 1 << 20 || NH > 1 << 20) {
    if (NW <= 0 || NH <= 0) Clear();
    return;
  }
  // The old storage, shared, is the source.
  std::unique_ptr<TDIB> Old(new TDIB);
  Old->Assign(this);
  MoveOrigin(-FOriginX, -FOriginY);
  auto* S = new TDIBSharedImage;
  // Until SetImage takes S over, nothing else owns it, so the guard deletes it if NewImage throws.
  TScopeGuard Free([S] { delete S; });
  S->NewImage(static_cast<int32_t>(NW), static_cast<int32_t>(NH), FBitCount, FImage->ColorTable, FImage->Masks,
              FImage->InMemory);
  Free.Dismiss();
  SetImage(S);
  ResetClip();
  // A negative left or top margin gives a negative position, and the clipping in CopyTo then drops
  // the cut pixels.
  Old->CopyTo(*this, Margins.Left, Margins.Top, Old->BoundsRect());
  // Sides that were cut have nothing to fill, so their margins count as 0.
  FillMargins(Rect(std::max(Margins.Left, 0), std::max(Margins.Top, 0), std::max(Margins.Right, 0),
                   std::max(Margins.Bottom, 0)),
              FillMode, Colour);
  Changed();
}

// Trims border rows and columns whose 32-bit words are all zero. Opaque black, 0xFF000000,
// therefore counts as drawn.
void TDIB::CropEmptyBorder() {
  if (FBitCount != 32 || Empty()) return;
  sys::FlushGdi();
  auto RowEmpty = [&](int32_t Y) {
    const uint32_t* P = reinterpret_cast<const uint32_t*>(StorageRow(*this, Y));
    for (int32_t X = 0; X < FWidth; ++X)
      if (P[X]) return false;
    return true;
  };
  int32_t Top = 0, Bottom = FHeight;
  while (Top < Bottom && RowEmpty(Top)) ++Top;
  if (Top == Bottom) return;  // nothing drawn at all: keep the picture as it is
  while (Bottom > Top && RowEmpty(Bottom - 1)) --Bottom;
  // Only the rows kept so far are tested; those outside are known to be empty.
  auto ColEmpty = [&](int32_t X) {
    for (int32_t Y = Top; Y < Bottom; ++Y)
      if (reinterpret_cast<const uint32_t*>(StorageRow(*this, Y))[X]) return false;
    return true;
  };
  int32_t Left = 0, Right = FWidth;
  while (Left < Right && ColEmpty(Left)) ++Left;
  while (Right > Left && ColEmpty(Right - 1)) --Right;
  if (Left == 0 && Top == 0 && Right == FWidth && Bottom == FHeight) return;
  const int32_t L = Left, T = Top;
  // Cuts are negative margins: at width 100 with Left = 10 and Right = 90 both sides are -10,
  // leaving 80.
  Expand(Rect(-Left, -Top, Right - FWidth, Bottom - FHeight), FM_Colour, 0);
  // Offsets add up over repeated trims: 10 and then 5 make 15.
  FCropLeft += L;
  FCropTop += T;
}

}  // namespace kp
