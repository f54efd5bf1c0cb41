// Uncompressed true-colour TGA pictures.
#include <cstring>
#include <memory>
#include <vector>

#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

void TDIB::LoadFromTGA(TStream& Stream) {
  auto Invalid = []() { throw EInvalidGraphic(SInvalidDIB); };
  uint8_t H[18];
  // The fixed TGA header is 18 bytes, with its 16-bit fields stored low byte first.
  if (Stream.Read(H, 18) != 18) Invalid();
  if (H[2] != 2) Invalid();  // uncompressed true colour only
  const int32_t W = H[12] | (H[13] << 8), Ht = H[14] | (H[15] << 8), Bpp = H[16];
  if (W <= 0 || Ht <= 0) Invalid();
  int32_t Bytes, Depth;
  switch (Bpp) {
    case 15:
    case 16:
      Bytes = 2, Depth = 16;
      break;
    case 24:
      Bytes = 3, Depth = 24;
      break;
    case 32:
      Bytes = 4, Depth = 32;
      break;
    default:
      Invalid();
  }
  // Skip the identification field and any colour map.
  int64_t Skip = H[0];
  // Entry sizes round up to whole bytes: 256 entries of 15 bits take 256 * 2 = 512 bytes.
  if (H[1] != 0) {
    const int32_t Len = H[5] | (H[6] << 8), EntryBits = H[7];
    Skip += int64_t(Len) * ((EntryBits + 7) / 8);
  }
  const int64_t RowBytes = int64_t(W) * Bytes;
  // Checks that all pixel data is present before the picture is allocated.
  if (Stream.Remaining() < Skip + RowBytes * Ht) Invalid();
  Stream.SetPosition(Stream.GetPosition() + Skip);
  // Decoding goes into a temporary, so a read error leaves this surface unchanged.
  std::unique_ptr<TDIB> Tmp(new TDIB(W, Ht, Depth, true));
  const bool TopDown = (H[17] & 0x20) != 0;
  std::vector<uint8_t> Row(static_cast<size_t>(RowBytes));
  for (int32_t I = 0; I < Ht; ++I) {
    Stream.ReadBuffer(Row.data(), RowBytes);
    // Without the top-down flag the file starts with the bottom row: of 10 rows, the first lands
    // on Y = 9.
    const int32_t Y = TopDown ? I : Ht - 1 - I;
    // File rows carry no padding while surface rows are padded to 4 bytes, hence the copy row by
    // row.
    std::memcpy(Tmp->ScanLine(Y), Row.data(), static_cast<size_t>(RowBytes));
  }
  if (Depth == 32 && FPremultipliedAlpha) Tmp->Premultiply(Tmp->BoundsRect());
  SetImage(Tmp->FImage.Get());
  Changed();
}

}  // namespace kp
