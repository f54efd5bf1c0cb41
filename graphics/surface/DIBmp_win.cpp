// The GDI side of the surface: DIB sections in memory DCs, output to device
// contexts, palettes and the CF_DIB clipboard format.
#include "base/WinApi.h"

#include <algorithm>
#include <cstring>

#include "base/ScopeGuard.h"
#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/surface/DIBmpPlatform.h"

namespace kp {

namespace sys {

// Connects surfaces to GDI. Because sections are reported as available, NewImage calls
// CreateDibSection unless heap memory was asked for, and the image then holds a memory DC with the
// section selected until FreeDibSection. The output methods draw from that DC or straight from the
// pixels, calling GdiFlush first so that batched GDI drawing has reached the memory. The clipboard
// methods pass the stream form of ReadData and WriteData through a global memory block.
bool HasDibSections() { return true; }

// Needs S.Header complete, colours and masks included. S is written only after everything has
// succeeded, so on failure there is nothing in it to undo.
bool CreateDibSection(TDIBSharedImage& S) {
  HDC Screen = GetDC(nullptr);
  HDC DC = CreateCompatibleDC(Screen);
  ReleaseDC(nullptr, Screen);
  if (!DC) return false;
  void* Bits = nullptr;
  HBITMAP Section = CreateDIBSection(DC, reinterpret_cast<const BITMAPINFO*>(S.Header), DIB_RGB_COLORS,
                                     &Bits, nullptr, 0);
  if (!Section || !Bits) {
    if (Section) DeleteObject(Section);
    DeleteDC(DC);
    return false;
  }
  S.DC = AsHandle(DC);
  S.Section = AsHandle(Section);
  // The DC's first bitmap is kept because it must be selected back before the section can be
  // deleted.
  S.OldBitmap = AsHandle(SelectObject(DC, Section));
  S.Bits = static_cast<uint8_t*>(Bits);
  return true;
}

// The order matters: GDI finishes its pending drawing, the section is deselected and the DC
// deleted, and only then is the bitmap deleted, since one still selected into a DC cannot be.
void FreeDibSection(TDIBSharedImage& S) {
  GdiFlush();
  if (S.DC) {
    if (S.OldBitmap) SelectObject(AsWin<HDC>(S.DC), AsWin<HGDIOBJ>(S.OldBitmap));
    DeleteDC(AsWin<HDC>(S.DC));
  }
  if (S.Section) DeleteObject(AsWin<HGDIOBJ>(S.Section));
  S.DC = S.Section = S.OldBitmap = 0;
  S.Bits = nullptr;
}

void FlushGdi() { GdiFlush(); }

THandle CreateGdiPalette(const TRGBQuad* E, int32_t Count) {
  if (Count <= 0 || Count > 256) return 0;
  // LOGPALETTE declares room for one entry only, so this struct repeats its layout with space for
  // the 256 that the check above allows.
  struct {
    WORD Version;
    WORD Entries;
    PALETTEENTRY Pal[256];
  } LP;
  // The version number GDI requires in a logical palette.
  LP.Version = 0x300;
  LP.Entries = static_cast<WORD>(Count);
  for (int32_t I = 0; I < Count; ++I) {
    // Blue-first quads back to the RGB order of palette entries.
    LP.Pal[I].peRed = E[I].Red;
    LP.Pal[I].peGreen = E[I].Green;
    LP.Pal[I].peBlue = E[I].Blue;
    LP.Pal[I].peFlags = 0;
  }
  return AsHandle(::CreatePalette(reinterpret_cast<LOGPALETTE*>(&LP)));
}

void DeleteGdiPalette(THandle P) {
  if (P) DeleteObject(AsWin<HGDIOBJ>(P));
}

}  // namespace sys

THandle TDIB::DC() {
  // The caller's memory cannot become a section: no DC for it.
  if (Empty() || FExternal) return 0;
  // Heap storage has no DC, as only CreateDibSection sets one, so this must run before FImage->DC
  // is read.
  if (FImage->InMemory) EnsurePrivate(false);
  if (FCanvas) FCanvas->Handle = FImage->DC;
  return FImage->DC;
}

// The sign of Opacity picks the kind of blend. A positive value also applies the alpha of 32-bit
// pixels, which AlphaBlend expects premultiplied; a negative one ignores it, so -128 blends the
// whole rectangle at 128. Magnitudes above 255 count as 255.
void TDIB::AlphaBlendToDC(THandle DestDC, int32_t X, int32_t Y, const TRect& SrcRect, int32_t Opacity) {
  if (Opacity == 0 || SrcRect.IsEmpty() || Empty() || !DestDC) return;
  // DC() can replace heap storage, so drawing this way may change the surface's memory kind; when
  // it returns 0, nothing is drawn.
  HDC Src = AsWin<HDC>(DC());
  if (!Src) return;
  BLENDFUNCTION BF;
  BF.BlendOp = AC_SRC_OVER;
  BF.BlendFlags = 0;
  BF.SourceConstantAlpha = static_cast<BYTE>(std::min(Opacity < 0 ? -Opacity : Opacity, 255));
  BF.AlphaFormat = (FBitCount == 32 && Opacity > 0) ? AC_SRC_ALPHA : 0;
  GdiFlush();
  ::AlphaBlend(AsWin<HDC>(DestDC), X, Y, SrcRect.Width(), SrcRect.Height(), Src,
               SrcRect.Left + FOriginX, SrcRect.Top + FOriginY, SrcRect.Width(), SrcRect.Height(), BF);
}

void TDIB::DrawToDC(THandle DestDC, int32_t X, int32_t Y, const TRect& SrcRect) {
  if (Empty() || !DestDC || SrcRect.IsEmpty()) return;
  GdiFlush();
  // SrcRect is relative to the surface's origin; adding the origin gives storage coordinates. For
  // a height of 100, SY = 10 and 20 rows, the source line passed below is 100 - 30 = 70.
  const int32_t SX = SrcRect.Left + FOriginX, SY = SrcRect.Top + FOriginY;
  if (FImage->InMemory) {
    // Scan lines counted from the bottom of the (top-down) picture.
    SetDIBitsToDevice(AsWin<HDC>(DestDC), X, Y, SrcRect.Width(), SrcRect.Height(), SX,
                      FHeight - (SY + SrcRect.Height()), 0, FHeight, FImage->Bits,
                      reinterpret_cast<const BITMAPINFO*>(FImage->Header), DIB_RGB_COLORS);
  } else {
    BitBlt(AsWin<HDC>(DestDC), X, Y, SrcRect.Width(), SrcRect.Height(), AsWin<HDC>(FImage->DC), SX,
           SY, SRCCOPY);
  }
}

// Stretches the whole storage into R, regardless of origin and clip.
void TDIB::Draw(TCanvas& Canvas, const TRect& R) {
  if (Empty() || !Canvas.Handle) return;
  HDC DCh = AsWin<HDC>(Canvas.Handle);
  HPALETTE OldPal = nullptr;
  HPALETTE Pal = AsWin<HPALETTE>(FImage->GetPalette());
  if (Pal) {
    // The palette has to be selected and realized before the pixels are drawn; the caller's
    // palette and stretch mode are put back at the end.
    OldPal = SelectPalette(DCh, Pal, FALSE);
    RealizePalette(DCh);
  }
  const int OldMode = SetStretchBltMode(DCh, COLORONCOLOR);
  GdiFlush();
  if (FImage->InMemory) {
    StretchDIBits(DCh, R.Left, R.Top, R.Width(), R.Height(), 0, 0, FWidth, FHeight, FImage->Bits,
                  reinterpret_cast<const BITMAPINFO*>(FImage->Header), DIB_RGB_COLORS, Canvas.CopyMode);
  } else {
    StretchBlt(DCh, R.Left, R.Top, R.Width(), R.Height(), AsWin<HDC>(FImage->DC), 0, 0, FWidth, FHeight,
               Canvas.CopyMode);
  }
  SetStretchBltMode(DCh, OldMode);
  if (OldPal) SelectPalette(DCh, OldPal, TRUE);
}

namespace {

// A read-only stream over a global memory block: locked while it lives,
// never freed by it.
class TGlobalMemoryStream : public TReadOnlyMemoryStream {
 public:
  explicit TGlobalMemoryStream(HGLOBAL H)
      : TReadOnlyMemoryStream(GlobalLock(H), static_cast<int64_t>(GlobalSize(H))), Block(H) {}
  ~TGlobalMemoryStream() override {
    // A failed lock leaves Data null, and then there is nothing to unlock.
    if (Data) GlobalUnlock(Block);
  }

 private:
  HGLOBAL Block;
};

}  // namespace

void TDIB::LoadFromClipboardFormat(uint16_t Format, THandle Data, THandle) {
  if (Format != CF_DIB || !Data) throw EInvalidGraphic(SInvalidDIB);
  // The stream unlocks the block even if ReadData throws; the block itself stays with its owner.
  TGlobalMemoryStream S(AsWin<HGLOBAL>(Data));
  ReadData(S);
}

// On return the caller owns the block in Data and must free it or hand it to the clipboard.
void TDIB::SaveToClipboardFormat(uint16_t& Format, THandle& Data, THandle& Palette) {
  if (Empty()) throw EInvalidGraphic(SInvalidDIB);
  TMemoryStream M;
  WriteData(M);
  // The clipboard takes movable blocks only, and at least one byte is requested because a movable
  // block of size 0 has no memory to lock.
  HGLOBAL H = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(std::max<int64_t>(M.GetSize(), 1)));
  if (!H) throw EOutOfResources("Clipboard data cannot be made");
  void* P = GlobalLock(H);
  if (M.GetSize() > 0) std::memcpy(P, M.Memory(), static_cast<size_t>(M.GetSize()));
  GlobalUnlock(H);
  Format = CF_DIB;
  Data = AsHandle(H);
  Palette = 0;
}

void TDIB::LoadFromClipboard() {
  if (!OpenClipboard(nullptr)) return;
  // Closes the clipboard even when loading throws, and only after the data has been read, as the
  // handle belongs to the clipboard.
  TScopeGuard Close([] { CloseClipboard(); });
  HANDLE H = GetClipboardData(CF_DIB);
  if (H) LoadFromClipboardFormat(CF_DIB, AsHandle(H), 0);
}

void TDIB::SaveToClipboard() {
  if (Empty()) return;
  uint16_t Format = 0;
  THandle Data = 0, Pal = 0;
  // Done before the clipboard is opened, so an exception here cannot leave it open.
  SaveToClipboardFormat(Format, Data, Pal);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(AsWin<HGLOBAL>(Data));
    return;
  }
  EmptyClipboard();
  // On success the system owns the block and it must not be freed here; on failure it is still
  // ours.
  if (!SetClipboardData(Format, AsWin<HANDLE>(Data))) GlobalFree(AsWin<HGLOBAL>(Data));
  CloseClipboard();
}

}  // namespace kp
