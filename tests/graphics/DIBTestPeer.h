// The tests' view of a surface's internals: the storage it holds, the raw
// header, whether a renderer was made, and field writes that bypass the
// operations (to set up states the operations would not produce).
#pragma once
#include <cstdint>

#include "graphics/surface/DIBmp.h"

namespace kp {

struct TDIBTestPeer {
  // The storage itself, writable (palette entries, header sync).
  static TDIBSharedImage* Image(TDIB& D) { return D.FImage.Get(); }
  // The BITMAPINFO header the surface copied from its storage.
  static const uint8_t* Header(const TDIB& D) { return D.FHeader; }
  static bool HasRenderer(const TDIB& D) { return D.FRenderer != nullptr; }
  // The resolution alone, without the resampling SetDPI does.
  static void SetDPIField(TDIB& D, int32_t DPI) { D.FDPI = DPI; }
  // Any clip, even one beyond the storage.
  static void SetClipRectRaw(TDIB& D, const TRect& R) { D.FClipRect = R; }
};

}  // namespace kp
