// Drawing text into a surface through the font cache's render call.
#include <algorithm>

#include "base/KPMath.h"
#include "graphics/surface/DIBmp.h"
#include "text/QuickFont.h"

namespace kp {

void DrawTextF(TDIB* Surface, TQuickFont* Font, const std::u16string& Text, TRectD& RectF,
               uint32_t Flags, uint32_t Colour, int32_t Opacity) {
  const uint32_t Calc = (Flags >> 20) & 3;
  if (!Surface || !Font) {
    if (Calc) RectF = TRectD();
    return;
  }
  if (!Calc && Opacity < 1) return;

  const bool Clip = (Flags & QF_ClipToRect) != 0;
  const TRect Saved = Surface->ClipRect();
  if (Clip) {
    const TRect R = Rect(Round(RectF.Left), Round(RectF.Top), Round(RectF.Right), Round(RectF.Bottom));
    if (!Surface->IntersectClip(R)) {
      Surface->SetClipRect(Saved);
      if (Calc) RectF = TRectD();
      return;
    }
  }

  // The glyphs go into the clip box, held inside the storage so that a clip
  // larger than the surface can never let the font cache write outside it.
  TRect Box;
  const TRect Storage = Rect(-Surface->OriginX(), -Surface->OriginY(), Surface->Width() - Surface->OriginX(),
                             Surface->Height() - Surface->OriginY());
  // The font cache writes 32-bit premultiplied words or, when told so, 24-bit
  // pixels; a surface of any other depth gets no glyphs.
  const bool Depth24 = Surface->BitCount() == 24;
  const bool CanDraw =
      (Surface->BitCount() == 32 || Depth24) && IntersectRect(Box, Surface->ClipRect(), Storage);
  if (!CanDraw) Box = Surface->ClipRect();

  TQFRenderBlock B = {};
  if (CanDraw) {
    Surface->Bits();  // flushes pending GDI drawing before the pixels are written
    B.Pixels = Surface->PixelPtr(Box.Left, Box.Top);
    B.Stride = Surface->WidthBytes();
    B.ClipWidth = Box.Width();
    B.ClipHeight = Box.Height();
  }
  const double BaseX = Box.Left;
  const double BaseY = Box.Top - Font->YOffset();
  B.Left = RectF.Left - BaseX;
  B.Top = RectF.Top - BaseY;
  B.Right = RectF.Right - BaseX;
  B.Bottom = RectF.Bottom - BaseY;
  B.Text = reinterpret_cast<const uint16_t*>(Text.c_str());
  B.Color = Colour;
  B.Opacity = Opacity;
  B.Flags = CanDraw && Depth24 ? Flags | QFV_TF_Pixels24 : Flags;
  if (CanDraw || Calc) Font->Render(B);

  if (Calc) {
    const double Y = Calc == 2 ? static_cast<double>(Box.Top) : BaseY;
    RectF = {B.Left + BaseX, B.Top + Y, B.Right + BaseX, B.Bottom + Y};
  }
  if (Clip) Surface->SetClipRect(Saved);
}

void DrawText(TDIB* Surface, TQuickFont* Font, const std::u16string& Text, TRect& Rect,
              uint32_t Flags, uint32_t Colour, int32_t Opacity) {
  TRectD R{static_cast<double>(Rect.Left), static_cast<double>(Rect.Top),
           static_cast<double>(Rect.Right), static_cast<double>(Rect.Bottom)};
  DrawTextF(Surface, Font, Text, R, Flags, Colour, Opacity);
  if ((Flags >> 20) & 3) {
    Rect.Left = Round(R.Left);
    Rect.Top = Round(R.Top);
    Rect.Right = Round(R.Right);
    Rect.Bottom = Round(R.Bottom);
  }
}

}  // namespace kp
