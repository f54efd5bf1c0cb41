// Glyph quality: our rendering against FreeType's, both without hinting, at
// the sizes the editor uses. Prints the figures.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/fontvault/FontTestUtil.h"

using namespace kp::test;

namespace {

// Draws each sample letter with the font cache and with FreeType, lines both up on one baseline in
// a 64 by 64 grid and compares coverage pixel by pixel. Differences and ink are summed over the
// letters of one size, then printed and checked against the limits.
TEST(FreeTypeCompareTest, MeanCoverageDifferenceIsSmall) {
  FT_Library lib;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(lib, KP_OPEN_SANS_REGULAR, 0, &face), 0);
  const std::u16string sample = u"Peak+LFO Tension 0.527 Decay Speed Ramp Mute";
  for (int size : {9, 11, 13, 18}) {
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)), 0);
    QFV_FontDescriptor d = Neutral(float(size));
    QFV_FontObject* f = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
    QFV_FontMetrics m;
    f->Ops->Metrics(f, &m);
    double absDiff = 0, ftInk = 0, ourInk = 0;
    long pixels = 0;
    for (char16_t ch : sample) {
      if (ch == u' ') continue;
      const int W = 64, H = 64, pen = 20, top = 10;
      Canvas ours(W, H);
      // The block keeps only a pointer, so the string needs a name that outlives the drawing.
      std::u16string one(1, ch);
      QFV_TextBlock k = Block(&ours, one, pen, top, W, H, QFV_TF_NoPrefix);
      f->Ops->Render(f, &k);
      std::vector<int> ft(size_t(W) * H, 0);
      ASSERT_EQ(FT_Load_Char(face, FT_ULong(ch), FT_LOAD_NO_HINTING | FT_LOAD_RENDER), 0);
      const FT_Bitmap& bm = face->glyph->bitmap;
      const int baseline = top + m.Baseline;
      for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x) {
          // FreeType measures bitmap_top upwards from the baseline, while rows count downwards.
          // With the baseline at 22 and bitmap_top 9, the first row lands at y 13.
          int px = pen + face->glyph->bitmap_left + int(x), py = baseline - face->glyph->bitmap_top + int(y);
          if (px >= 0 && py >= 0 && px < W && py < H) ft[size_t(py) * W + px] = bm.buffer[y * unsigned(bm.pitch) + x];
        }
      for (int i = 0; i < W * H; ++i) {
        // Black on white turns into coverage by inversion: blue 0 is 255, blue 255 is 0.
        int a = 255 - int(ours.Px[size_t(i)] & 0xFF), b = ft[size_t(i)];
        // Blank pixels are left out, as most of the 4096 would otherwise dilute the mean.
        if (a == 0 && b == 0) continue;
        absDiff += std::abs(a - b);
        ftInk += b;
        ourInk += a;
        ++pixels;
      }
    }
    const double meanDiff = absDiff / pixels;       // per touched pixel, 0..255
    const double relInk = (ourInk - ftInk) / ftInk;  // total coverage
    std::printf("size %2d px: mean |coverage difference| %.2f / 255 over %ld pixels, total coverage %+.2f %%\n",
                size, meanDiff, pixels, 100 * relInk);
    EXPECT_LT(meanDiff, 6.0) << size;
    EXPECT_LT(std::fabs(relInk), 0.02) << size;
    f->Ops->Release(f);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}

}  // namespace
