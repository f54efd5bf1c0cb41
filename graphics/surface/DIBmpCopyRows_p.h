// Row loops shared by the copies and compositions between surfaces.
#pragma once
#include <cstdint>

#include "graphics/surface/DIBmp.h"

namespace kp {
namespace dibcopy {

// Clips SrcRect against the source's storage and then, as ClipBlit, the
// destination position against Dest's clip. False when nothing is left.
bool ClipBoth(const TDIB& Src, const TDIB& Dest, int32_t& X, int32_t& Y, TRect& R);

// Composition of a 32-bit source over a 24-bit destination with constant
// alpha O (1..255) and, when PerPixel, the source's own alpha, as the
// system's alpha blend does it.
void AlphaBlendRows(const TDIB& Src, TDIB& Dest, int32_t X, int32_t Y, const TRect& R, int32_t O,
                    bool PerPixel);

}  // namespace dibcopy
}  // namespace kp
