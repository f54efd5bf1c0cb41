// The classic frames and borders painted with GDI on a device context.
#include "framework/Graphics.h"
#include "base/WinApi.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/frames/FrameClassic_p.h"
#include "graphics/frames/FrameDesc.h"
#include "graphics/frames/FramePaintPlatform.h"

namespace kp {

namespace {

class TGdiClassicPainter : public TClassicPainter {
 public:
  explicit TGdiClassicPainter(HDC D) : Dc(D) { OldBk = GetBkColor(Dc); }
  ~TGdiClassicPainter() override { SetBkColor(Dc, OldBk); }

  // One-pixel lines and rectangles are filled as opaque text backgrounds.
  void Fill(const TRect& R, uint32_t Colour) override {
    if (R.IsEmpty()) return;
    RECT rc = {R.Left, R.Top, R.Right, R.Bottom};
    SetBkColor(Dc, Colour & 0x00FFFFFFu);
    ExtTextOutW(Dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
  }
  void Bevel(const TRect& R, uint32_t Light, uint32_t Dark) override {
    Fill(Rect(R.Left, R.Top, R.Right - 1, R.Top + 1), Light);
    Fill(Rect(R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1), Light);
    Fill(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), Dark);
    Fill(Rect(R.Right - 1, R.Top, R.Right, R.Bottom - 1), Dark);
  }
  void Pixel(int32_t X, int32_t Y, uint32_t Colour) override { SetPixelV(Dc, X, Y, Colour & 0x00FFFFFFu); }
  void Frame(const TRect& R, uint32_t Colour) override {
    if (R.IsEmpty()) return;
    RECT rc = {R.Left, R.Top, R.Right, R.Bottom};
    if ((Colour & 0x00FFFFFFu) == 0) {
      FrameRect(Dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      return;
    }
    HBRUSH b = CreateSolidBrush(Colour & 0x00FFFFFFu);
    FrameRect(Dc, &rc, b);
    DeleteObject(b);
  }
  void Flush() override { GdiFlush(); }

 private:
  HDC Dc;
  COLORREF OldBk;
};

}  // namespace

namespace sys {

bool PaintClassicFrameOnDC(uint8_t Style, TDIB& Surface, const TRect& Rect, bool Down,
                           const TShadeRec& Shade, int32_t MainLineWidth) {
  if (Style < FS_Classic3D || Style > FS_ClassicFlatOld || Rect.IsEmpty()) return true;
  HDC dc = AsWin<HDC>(Surface.DC());
  if (!dc) return false;
  // GDI knows nothing of the surface's clip rectangle: give it to the DC.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, Surface.ClipRect().Left, Surface.ClipRect().Top, Surface.ClipRect().Right,
                    Surface.ClipRect().Bottom);
  {
    TGdiClassicPainter p(dc);
    PaintClassicStyle(p, Surface, Style, Rect, Down, Shade, MainLineWidth);
  }
  RestoreDC(dc, saved);
  GdiFlush();
  // GDI leaves the alpha byte of 32-bit pixels at 0; the classic frames are opaque.
  if (Surface.BitCount() == 32) Surface.MakeOpaque(Rect);
  return true;
}

void PaintBorderOnDC(uint8_t Style, TCanvas& Canvas, const TRect& Rect, const TShadeRec& Shade) {
  HDC dc = AsWin<HDC>(Canvas.Handle);
  if (!dc) return;
  TGdiClassicPainter p(dc);
  PaintClassicBorder(p, Style, Rect, Shade);
}

}  // namespace sys
}  // namespace kp
