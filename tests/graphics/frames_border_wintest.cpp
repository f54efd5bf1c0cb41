// The GDI borders on a canvas give the same colours as the surface borders.
#include <gtest/gtest.h>

#include "framework/Graphics.h"
#include "base/WinApi.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/frames/FrameDesc.h"
#include "graphics/frames/FramePaint.h"

using namespace kp;

TEST(FrameBorderGdi, MatchesTheSurfaceBorders) {
  TShadeRec shade;
  InitShade(shade, 0x00708090, 86);
  for (int st = 0; st < BorderStyleCount; ++st) {
    SCOPED_TRACE(st);
    TDIB a(12, 9, 32, false), b(12, 9, 32, false);
    a.FillRect(a.BoundsRect(), 0xFF102030, 256);
    b.FillRect(b.BoundsRect(), 0xFF102030, 256);
    const TRect r = Rect(2, 1, 11, 8);
    PaintBorderDIB(uint8_t(st), a, r, shade);
    TCanvas& canvas = b.Canvas();
    ASSERT_NE(canvas.Handle, 0u);
    PaintBorder(uint8_t(st), canvas, r, shade);
    GdiFlush();
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 12; ++x)
        EXPECT_EQ(*a.PixelWord(x, y) & 0x00FFFFFFu, *b.PixelWord(x, y) & 0x00FFFFFFu) << x << "," << y;
  }
}

TEST(FrameBorderGdi, ClassicFrameOnACanvasWithoutDcFallsBack) {
  // A memory surface is moved into a section by DC(); the frame is painted
  // either way and stays opaque.
  TShadeRec shade;
  InitShade(shade, 0x00C8D0D4, 86);
  TDIB d(20, 12, 32, true);
  d.FillRect(d.BoundsRect(), 0, 256);
  PaintClassicFrame(FS_Raised, d, Rect(0, 0, 20, 12), false, shade);
  EXPECT_EQ(*d.PixelWord(0, 0), ColorToOpaquePixel(shade.Lighter));
  EXPECT_EQ(*d.PixelWord(19, 11), ColorToOpaquePixel(shade.Darker));
  EXPECT_EQ(*d.PixelWord(10, 6), ColorToOpaquePixel(shade.Colour));
}
