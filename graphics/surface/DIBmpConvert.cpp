// Depth conversion of a surface.
#include <cstring>
#include <memory>

#include "graphics/surface/DIBmp.h"
#include "graphics/surface/DIBmpPixels_p.h"
#include "graphics/surface/DIBmpPlatform.h"

namespace kp {

// Moves the picture into new storage at depth D and converts it row by row. Zero or less clears
// the surface; an unsupported or unchanged depth does nothing.
void TDIB::SetBitCount(int32_t D) {
  if (D <= 0) {
    Clear();
    return;
  }
  if (D != 1 && D != 4 && D != 8 && D != 16 && D != 24 && D != 32) return;
  if (D == FBitCount || Empty()) return;
  sys::FlushGdi();
  // Keep the old storage alive while the new one is filled.
  TImageRef Hold;
  Hold.Reset(FImage.Get());
  TDIBSharedImage* Old = Hold.Get();
  NewStorage(FWidth, FHeight, D, TDIBMasks::Default555(), Old->InMemory);
  TDIBSharedImage* New = FImage.Get();
  if (New != Old) {
    bool OldIndexed = Old->BitCount <= 8, NewIndexed = D <= 8;
    if (OldIndexed && NewIndexed) {
      // Indexes stay (narrowed by masking); the palette comes along.
      std::memcpy(New->ColorTable, Old->ColorTable, 4 * static_cast<size_t>(New->ColorCount));
      New->SyncHeaderColorTable();
    }
    dibpx::TNearest Near(*New);
    // Indexes too large for the new depth lose their high bits: with 16 colours the mask is 15, so
    // index 35 becomes 3.
    uint32_t IndexMask = NewIndexed ? static_cast<uint32_t>(New->ColorCount - 1) : 0;
    for (int32_t Y = 0; Y < FHeight; ++Y) {
      const uint8_t* S = Old->Bits + static_cast<intptr_t>(Y) * Old->WidthBytes;
      uint8_t* T = New->Bits + static_cast<intptr_t>(Y) * New->WidthBytes;
      if (OldIndexed && NewIndexed) {
        for (int32_t X = 0; X < FWidth; ++X)
          dibpx::WriteIndex(T, X, D, dibpx::ReadIndex(S, X, Old->BitCount) & IndexMask);
      } else {
        for (int32_t X = 0; X < FWidth; ++X) {
          uint32_t C = dibpx::ReadColour(*Old, S, X);
          // Sources below 32 bits carry no alpha of their own, so their pixels become opaque:
          // 0x00102030 is written as 0xFF102030.
          if (D == 32 && Old->BitCount != 32) C |= 0xFF000000u;
          dibpx::WriteColour(*New, T, X, C, Near);
        }
      }
    }
  }
  // Old must not be used after this, since Hold may have been its last reference.
  Hold.Reset(nullptr);
  Changed();
}

}  // namespace kp
