/*
 * Keeps two copies of a control's box, the pixels below it and the pixels it painted. The order is
 * Begin, the control's paint, then End; only End makes the memo valid for Replay.
 */
#include "controls/base/QuickPaintMemo.h"

#include <cstring>

#include "graphics/surface/DIBmp.h"

namespace kp {

TPaintMemoKey TPaintMemo::KeyOf(const TDIB& D, const TRect& Box, uint32_t Stamp, int32_t Alpha) {
  TPaintMemoKey K;
  K.Stamp = Stamp;
  K.X = D.OriginX() + Box.Left;
  K.Y = D.OriginY() + Box.Top;
  K.Width = Box.Width();
  K.Height = Box.Height();
  K.Alpha = Alpha;
  // The dither origin counts modulo 4: (5, 6) puts 1 in bits 8-9 and 2 in bits 10-11.
  K.Mode = D.PixelMode() | (uint32_t(D.DitherOriginX() & 3) << 8) | (uint32_t(D.DitherOriginY() & 3) << 10) |
           (uint32_t(D.ChannelIndex() & 0xFF) << 16);
  return K;
}

bool TPaintMemo::Replay(TDIB& D, const TRect& Box, const TPaintMemoKey& Key) const {
  if (!FValid || !(Key == FKey) || D.BitCount() != 32) return false;
  const int32_t W = Box.Width();
  const size_t RowBytes = size_t(W) * 4;
  // All rows are compared before the first is written, so a mismatch leaves D untouched for the
  // normal paint.
  for (int32_t y = 0; y < Box.Height(); ++y)
    if (std::memcmp(D.PixelWord(Box.Left, Box.Top + y), &FBelow[size_t(y) * size_t(W)], RowBytes) != 0)
      return false;
  for (int32_t y = 0; y < Box.Height(); ++y)
    std::memcpy(D.PixelWord(Box.Left, Box.Top + y), &FPainted[size_t(y) * size_t(W)], RowBytes);
  return true;
}

void TPaintMemo::Begin(const TDIB& D, const TRect& Box, const TPaintMemoKey& Key) {
  // Stays invalid until End, so a paint that breaks off is not replayed.
  FValid = false;
  const int32_t W = Box.Width();
  const size_t N = size_t(W) * size_t(Box.Height());
  FBelow.resize(N);
  FPainted.resize(N);
  for (int32_t y = 0; y < Box.Height(); ++y)
    std::memcpy(&FBelow[size_t(y) * size_t(W)], D.PixelWord(Box.Left, Box.Top + y), size_t(W) * 4);
  FKey = Key;
}

void TPaintMemo::End(const TDIB& D, const TRect& Box) {
  const int32_t W = Box.Width();
  if (W != FKey.Width || Box.Height() != FKey.Height) return;
  for (int32_t y = 0; y < Box.Height(); ++y)
    std::memcpy(&FPainted[size_t(y) * size_t(W)], D.PixelWord(Box.Left, Box.Top + y), size_t(W) * 4);
  FValid = true;
}

}  // namespace kp
