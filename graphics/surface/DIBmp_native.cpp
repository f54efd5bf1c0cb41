// Native stand-ins for the GDI side of the surface: no sections, no device
// contexts, no clipboard. Palettes are tokens so that the cache still works.
#include <cstdint>

#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/surface/DIBmpPlatform.h"

namespace kp {
namespace sys {

bool HasDibSections() { return false; }
bool CreateDibSection(TDIBSharedImage&) { return false; }
void FreeDibSection(TDIBSharedImage&) {}
void FlushGdi() {}

THandle CreateGdiPalette(const TRGBQuad*, int32_t Count) {
  static uintptr_t Next = 0x1000;
  if (Count <= 0) return 0;
  Next += 16;
  return THandle(Next);
}

void DeleteGdiPalette(THandle) {}

}  // namespace sys

void TDIB::AlphaBlendToDC(THandle, int32_t, int32_t, const TRect&, int32_t) {}
void TDIB::DrawToDC(THandle, int32_t, int32_t, const TRect&) {}
void TDIB::Draw(TCanvas&, const TRect&) {}
THandle TDIB::DC() { return 0; }

void TDIB::LoadFromClipboardFormat(uint16_t, THandle, THandle) {
  throw EInvalidGraphic("Unsupported clipboard format");
}

void TDIB::SaveToClipboardFormat(uint16_t&, THandle&, THandle&) {
  throw EInvalidGraphic("Unsupported clipboard format");
}

void TDIB::LoadFromClipboard() {}
void TDIB::SaveToClipboard() {}

}  // namespace kp
