// Hostile inputs: NaN, infinities, huge and negative sizes, odd pixel modes
// and channels. Nothing may crash, and nothing may be written outside the
// clip, on 32- and 24-bit surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "graphics/surface/DIBmp.h"
#include "graphics/draw/DrawSpans_p.h"
#include "prims_surface.h"

namespace kp {
namespace {

using kp::test::Px;
using kp::test::Surface;

// Runs a table of drawing calls with extreme arguments over small grey surfaces, then reads back
// the pixels around the clip rectangle. The table is crossed with two pixel sizes and five pixel
// modes, and each run gets a fresh surface, so a stray write can be traced to one call by its
// index. What lands inside the clip is not judged; a crash or a changed pixel outside is the
// failure. A second test sends ordinary arguments to an empty surface and to an 8-bit one, which
// must both stay as they were.
constexpr float Inf = std::numeric_limits<float>::infinity();
const float Nan = std::nanf("");

TEST(PrimsRobust, HostileInputsStayInsideTheClip) {
  // The position in this list is the "op" number in a failure message and also picks the channel
  // in channel mode, so an entry put in the middle shifts both for those after it.
  const std::vector<std::function<void(TDIB&)>> ops = {
      [](TDIB& d) { d.FillRect(Rect(-1000000, -5, 1000000, 500), 0xFFFFFFFFu, 1 << 30); },
      [](TDIB& d) { d.FrameRect(Rect(0, 0, 40, 40), 0xFFFFFFFFu, 256, -7); },
      [](TDIB& d) { d.FrameRect(Rect(40, 40, 0, 0), 0xFFFFFFFFu, 256, 3); },
      [](TDIB& d) { d.FillGradient(Rect(-50, -50, 90, 90), 0xFFFFFFFFu, 0, 1 << 20, 3); },
      [](TDIB& d) { d.FillPattern(Rect(-50, -50, 90, 90), 1, 2, 3, -9); },
      [](TDIB& d) {
        TRectF r;
        r.Left = -Inf;
        // Comparisons with NaN are false, so a plain min or max clamp can let it through to an
        // integer conversion, which C++ leaves undefined for such values.
        r.Top = Nan;
        r.Right = 1e30f;
        r.Bottom = 17.3f;
        d.FillRectF(r, 0xFFFFFFFFu, 1 << 28, 99);
      },
      [](TDIB& d) { d.FillRoundRect(Rect(-3, -3, 60, 60), 1 << 30, 0xFFFFFFFFu, 256, true, true, true, true); },
      [](TDIB& d) { d.FillRoundRect(Rect(5, 5, 30, 30), -4, 0xFFFFFFFFu, 256, true, false, true, false); },
      [](TDIB& d) { d.FrameRoundRect(Rect(-3, -3, 60, 60), 12, -5, 0xFFFFFFFFu, 256, true, true, true, true); },
      [](TDIB& d) { d.FrameRoundRect(Rect(5, 5, 30, 30), 8, 100, 0xFFFFFFFFu, 256, true, true, false, false); },
      [](TDIB& d) {
        d.FillRoundRectGradient(Rect(-3, -3, 60, 60), 9, 0xFFFFFFFFu, 0, 256, true, false, true, false);
      },
      [](TDIB& d) { d.FillCircleAA(0xFFFFFFFFu, 20, 20, 0, 1e30f, 1e30f); },
      [](TDIB& d) { d.FillCircleAA(0xFFFFFFFFu, Nan, 20, 0, 10, 1); },
      [](TDIB& d) { d.FillCircleAA(0xFFFFFFFFu, 20, 20, Nan, 10, 1); },
      [](TDIB& d) { d.FillCircleAA(0xFFFFFFFFu, 20, 20, 3, Inf, Nan); },
      [](TDIB& d) { d.FillCircleAA(0xFFFFFFFFu, 1e30f, -1e30f, 0, 1e31f, 1); },
      [](TDIB& d) { d.FillCircleAA(0xFFFFFFFFu, 20, 20, -5, 12, -3); },
      [](TDIB& d) { d.FillCircleLCD(0xFFFFFFFFu, 20, 20, 5, 30, 7); },
      [](TDIB& d) { d.FillShadedCircle(0xFFFFFFFFu, -3, 20, 20, 0, 40, 9, 0xFF, 1e9f, Nan, Inf, -1); },
      [](TDIB& d) { d.FillShadedCircle(0xFFFFFFFFu, 7, 20, 20, 6, 40, 1e20f, 0x1E, -40, 3, 0.5f, 2); },
      [](TDIB& d) { d.FillGlowCircle(0xFFFFFFFFu, 20, 20, -10, 40, 1e20f, -0.999f); },
      [](TDIB& d) { d.FillGlowCircle(0xFFFFFFFFu, 20, 20, 2, 40, 1, -5); },
      [](TDIB& d) { d.FillGlowCircle(0xFFFFFFFFu, 20, 20, 2, Inf, 1, 3); },
      [](TDIB& d) { d.FillRimCircle(0xFFFFFFFFu, true, 20, 20, -30, 60, 1e10f); },
      [](TDIB& d) { d.FillGlowEllipse(0xFFFFFFFFu, 2, 20, 20, 50, 1e20f, 1e20f); },
      [](TDIB& d) { d.FillGlowEllipse(0xFFFFFFFFu, -1, 20, 20, 50, 0.5f, 1); },
      [](TDIB& d) { d.DrawLineAA(0xFFFFFFFFu, -1, -1e30f, 20, 1e30f, 25, 3, 1e30f); },
      [](TDIB& d) { d.DrawLineAA(0xFFFFFFFFu, 0, Nan, 20, 30, Nan, 3, 1); },
      [](TDIB& d) { d.DrawLineAA(0xFFFFFFFFu, 0, 0, 0, 40, 40, Inf, 1); },
      [](TDIB& d) { d.DrawLineAA(0xFFFFFFFFu, 0, 10, 10, 30, 30, -4, 1); },
      [](TDIB& d) { d.DrawVSpanAA(20, 0xFFFFFFFFu, -Inf, Nan, 1e30f, Inf, -4, 1 << 30); },
      [](TDIB& d) { d.DrawVSpanAA(21, 0xFFFFFFFFu, 30, 10, 5, 2, 2, -300); },
      [](TDIB& d) { d.FadeRect(Rect(-9, -9, 99, 99), 1e30f); },
      [](TDIB& d) { d.FadeRect(Rect(-9, -9, 99, 99), -3); },
      [](TDIB& d) { d.BoxBlur(Rect(-9, -9, 99, 99), Point(3, 3), Point(1, 1)); },
      [](TDIB& d) { d.BoxBlur(Rect(10, 10, 20, 20), Point(0, -3), Point(7, 1)); },
  };
  for (int bits : {32, 24}) {
    for (uint8_t mode : {uint8_t(pmNormal), uint8_t(pmAdd), uint8_t(pmSubtract), uint8_t(pmChannel), uint8_t(9)}) {
      for (size_t i = 0; i < ops.size(); ++i) {
        // Grey 0x40 leaves room both ways: added white would raise it and subtracted white would
        // lower it, whereas subtracting from black would not show. The top byte is zero so that a
        // 24-bit read, which fills only three bytes, equals the same constant.
        auto d = Surface(50, 50, bits, 0x00404040u);
        d->SetPixelMode(mode);
        // Operations 0 to 8 get channels 7 down to -1, then the cycle starts again.
        d->SetChannelIndex(mode == pmChannel ? 7 - int32_t(i % 9) : 0);  // some channels out of range
        // Right and bottom are exclusive, so only columns 8 to 40 and rows 9 to 36 may change.
        d->SetClipRect(Rect(8, 9, 41, 37));
        ops[i](*d);
        for (int y = 0; y < 50; ++y)
          for (int x = 0; x < 50; ++x)
            if (x < 8 || x >= 41 || y < 9 || y >= 37) {
              ASSERT_EQ(Px(*d, x, y), 0x00404040u) << "op " << i << " bits " << bits << " mode " << int(mode)
                                                   << " at " << x << "," << y;
            }
      }
    }
  }
}

TEST(PrimsRobust, EmptySurfaceIgnoresDrawing) {
  TDIB d;
  d.FillRect(Rect(0, 0, 10, 10), 0xFFFFFFFFu, 256);
  d.FillCircleAA(0xFFFFFFFFu, 5, 5, 0, 5, 1);
  d.DrawLineAA(0xFFFFFFFFu, 0, 0, 0, 9, 9, 2, 1);
  d.FillGradient(Rect(0, 0, 10, 10), 0, 0xFFFFFFFFu, 256, 0);
  d.FillRoundRect(Rect(0, 0, 10, 10), 3, 0xFFFFFFFFu, 256, true, true, true, true);
  d.DrawVSpanAA(1, 0xFFFFFFFFu, 0, 0, 9, 9, 0, 256);
  // The calls above must neither fail nor give the surface any pixels.
  EXPECT_TRUE(d.Empty());
  TDIB eight(10, 10, 8, true);  // the primitives draw on 24 and 32 bits only
  eight.FillRect(Rect(0, 0, 10, 10), 0xFFFFFFFFu, 256);
  eight.FillCircleAA(0xFFFFFFFFu, 5, 5, 0, 5, 1);
  // At one byte per pixel, byte 5 of row 5 is the pixel at (5, 5), which both calls above aim at.
  EXPECT_EQ(eight.ScanLine(5)[5], 0);
}

}  // namespace
}  // namespace kp
