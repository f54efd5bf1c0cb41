// What the surface needs from GDI. Implemented in DIBmp_win.cpp for Windows;
// natively (DIBmp_native.cpp) there are no DIB sections and no device contexts,
// so every surface lives in heap memory and GDI output does nothing.
#pragma once
#include "graphics/surface/DIBmp.h"

namespace kp {
namespace sys {

// True when DIB sections can be made.
bool HasDibSections();
// Makes the memory DC and the DIB section for the header in S.Header and
// selects it; fills S.DC, S.Section, S.OldBitmap and S.Bits. False on failure
// (nothing is left allocated).
bool CreateDibSection(TDIBSharedImage& S);
void FreeDibSection(TDIBSharedImage& S);
void FlushGdi();
// A GDI palette of Count entries (blue-first quads), or null.
THandle CreateGdiPalette(const TRGBQuad* Entries, int32_t Count);
void DeleteGdiPalette(THandle Palette);

}  // namespace sys
}  // namespace kp
