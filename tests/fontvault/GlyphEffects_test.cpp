// What the descriptor's rasterising fields do to the glyphs.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/fontvault/FontTestUtil.h"

using namespace kp::test;

namespace {

// Draws short texts with altered descriptor fields and compares the pixels with a neutral
// rendering. Draw acquires a font, measures and renders the text, and returns the canvas, the
// measured box and the bounds of the ink, so the font can be released before the results are
// examined. MidTones and InkColumn reduce a canvas to one number each, for edge softness and
// horizontal position. Tests that need metrics, glyph fonts or measuring alone acquire their fonts
// directly.
struct Drawn {
  Canvas C{160, 48};
  Rect Box{};
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

Drawn Draw(const QFV_FontDescriptor& d, const std::u16string& text, uint32_t color = 0xFF000000, double left = 8) {
  Drawn r;
  QFV_FontObject* f = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
  QFV_TextBlock k = Block(&r.C, text, left, 4, 150, 44, 0);
  k.Color = color;
  // Calc works on its own copy of the block, so the rectangle it writes back does not disturb the
  // drawing that follows.
  r.Box = Calc(f, k, QFV_TF_CalcBox);
  f->Ops->Render(f, &k);
  r.C.Changed(0xFFFFFFFF, r.X0, r.Y0, r.X1, r.Y1);
  f->Ops->Release(f);
  return r;
}

// Counts pixels of coverage 41 to 214, neither nearly blank nor nearly solid, which are found
// mainly along glyph edges. It reads blue, so it works for black and for red text.
int MidTones(const Canvas& c) {
  int n = 0;
  for (uint32_t p : c.Px) {
    int v = 255 - int(p & 0xFF);
    if (v > 40 && v < 215) ++n;
  }
  return n;
}

// Mean column of the ink in rows [y0, y1).
double InkColumn(const Canvas& c, int y0, int y1) {
  double s = 0, w = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < c.W; ++x) {
      double v = 255 - double(c.At(x, y) & 0xFF);
      s += v * x;
      w += v;
    }
  // The ink-weighted mean: equal ink in columns 4 and 5 gives 4.5. Rows without ink give 0 rather
  // than a division by zero.
  return w > 0 ? s / w : 0;
}

const std::u16string kSample = u"Hamburgefonts";

TEST(GlyphEffectsTest, WeightEmboldensWithoutChangingTheAdvances) {
  QFV_FontDescriptor d = Neutral(13);
  Drawn plain = Draw(d, kSample);
  d.Weight = 1.0f;
  Drawn bold = Draw(d, kSample);
  d.Weight = -0.3f;
  Drawn thin = Draw(d, kSample);
  // Bold must add over a quarter more ink and thin must lose over a twentieth.
  EXPECT_GT(bold.C.Ink(), plain.C.Ink() * 5 / 4);
  EXPECT_LT(thin.C.Ink(), plain.C.Ink() * 19 / 20);
  EXPECT_DOUBLE_EQ(bold.Box.R, plain.Box.R);
  // The weight is set again because the thin case left it at -0.3. Only WeightAspect then differs
  // from the bold drawing.
  d.Weight = 1.0f;
  d.WeightAspect = 1.0f;
  Drawn tall = Draw(d, kSample);
  EXPECT_GT(tall.C.Ink(), bold.C.Ink());
  EXPECT_GE(tall.Y1 - tall.Y0, bold.Y1 - bold.Y0);
}

TEST(GlyphEffectsTest, AspectScalesHorizontally) {
  QFV_FontDescriptor d = Neutral(13);
  Drawn plain = Draw(d, u"Peak");
  d.Aspect = 1.5f;
  Drawn wide = Draw(d, u"Peak");
  EXPECT_NEAR((wide.Box.R - wide.Box.L) / (plain.Box.R - plain.Box.L), 1.5, 0.01);
  // Ink bounds are whole pixels, so this ratio needs a wider tolerance than the measured box.
  EXPECT_NEAR(double(wide.X1 - wide.X0) / (plain.X1 - plain.X0), 1.5, 0.15);
  EXPECT_EQ(wide.Y1 - wide.Y0, plain.Y1 - plain.Y0);
}

TEST(GlyphEffectsTest, ItalicShearsTheTopToTheRight) {
  QFV_FontDescriptor d = Neutral(18);
  Drawn up = Draw(d, u"l");
  d.Italic = 1.0f;
  Drawn slant = Draw(d, u"l");
  // Compares the mean column of the top three rows with that of the bottom three.
  double upShift = InkColumn(up.C, up.Y0, up.Y0 + 3) - InkColumn(up.C, up.Y1 - 3, up.Y1);
  double shift = InkColumn(slant.C, slant.Y0, slant.Y0 + 3) - InkColumn(slant.C, slant.Y1 - 3, slant.Y1);
  // The two bands have their centres height - 3 rows apart: with 14 rows they lie at rows 1 and
  // 12, a distance of 11.
  const double expected = QFV_ITALIC_SHEAR * (slant.Y1 - slant.Y0 - 3);
  EXPECT_NEAR(upShift, 0, 0.3);
  EXPECT_NEAR(shift, expected, 1.0);
}

TEST(GlyphEffectsTest, SharpnessHardensTheEdges) {
  QFV_FontDescriptor d = Neutral(11);
  Drawn plain = Draw(d, kSample);
  d.Sharpness = 2.5f;
  Drawn hard = Draw(d, kSample);
  d.Sharpness = 0.5f;
  Drawn soft = Draw(d, kSample);
  EXPECT_LT(MidTones(hard.C), MidTones(plain.C) * 3 / 4);
  EXPECT_GT(MidTones(soft.C), MidTones(plain.C));
}

TEST(GlyphEffectsTest, FiltersSmoothSharpenShadeAndGlow) {
  QFV_FontDescriptor d = Neutral(11);
  // Red text leaves the red channel at full value, so coverage shows in blue while black shadows
  // show in red.
  Drawn none = Draw(d, kSample, 0xFFFF0000);
  auto with = [&](uint16_t filter) {
    QFV_FontDescriptor f = d;
    f.Filter = filter;
    return Draw(f, kSample, 0xFFFF0000);  // red text
  };
  Drawn def = with(QFV_FILTER_Default);
  // The default filter must match no filter pixel for pixel.
  EXPECT_EQ(def.C.Px, none.C.Px);
  EXPECT_GT(MidTones(with(QFV_FILTER_Smoother).C), MidTones(none.C));
  EXPECT_LT(MidTones(with(QFV_FILTER_Sharper).C), MidTones(none.C));
  Drawn blur = with(QFV_FILTER_Blur);
  // Blurring spreads the ink by one column on either side.
  EXPECT_EQ(blur.X1 - blur.X0, none.X1 - none.X0 + 2);
  // Shadows are black: they darken the red channel, which red text never does.
  auto darkRed = [](const Canvas& c) {
    int n = 0;
    for (uint32_t p : c.Px) n += ((p >> 16) & 0xFF) < 200;
    return n;
  };
  EXPECT_EQ(darkRed(none.C), 0);
  Drawn light = with(QFV_FILTER_LightShadow), strong = with(QFV_FILTER_StrongShadow);
  EXPECT_GT(darkRed(light.C), 0);
  EXPECT_GT(darkRed(strong.C), darkRed(light.C));
  // The light shadow reaches one pixel further right and one further down.
  EXPECT_EQ(light.X1, none.X1 + 1);
  EXPECT_EQ(light.Y1, none.Y1 + 1);
  Drawn glow = with(QFV_FILTER_Glow), out = with(QFV_FILTER_OutGlow);
  EXPECT_GE(glow.X1 - glow.X0, none.X1 - none.X0 + 2);
  EXPECT_GT(glow.C.Ink(), none.C.Ink());
  // A glow widens the ink without adding any black.
  EXPECT_EQ(darkRed(glow.C), 0);
  EXPECT_GE(out.X1 - out.X0, none.X1 - none.X0 + 2);
}

TEST(GlyphEffectsTest, HintingSnapsTheXHeight) {
  // Whole tells whether the x-height must land on a whole pixel. The light mode does so at height
  // 11 but not at 12, while the default mode does at both.
  struct Case {
    float Height;
    uint16_t Hinting;
    bool Whole;
  } cases[] = {{11, QFV_HINT_None, false}, {11, QFV_HINT_Default, true}, {11, QFV_HINT_Light, true},
               {12, QFV_HINT_Light, false}, {12, QFV_HINT_Default, true}, {12, QFV_HINT_LCD, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Height * 10 + c.Hinting);
    QFV_FontDescriptor d = Neutral(c.Height);
    d.Hinting = c.Hinting;
    QFV_FontObject* f = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
    QFV_FontMetrics m;
    f->Ops->Metrics(f, &m);
    bool whole = std::fabs(m.XHeight - std::round(m.XHeight)) < 1e-4;
    EXPECT_EQ(whole, c.Whole) << m.XHeight;
    // The snapped x-height shows in the pixels: an "x" is that many rows of solid ink.
    if (c.Whole) {
      Canvas cv(30, 30);
      QFV_TextBlock k = Block(&cv, u"x", 5, 0, 30, 30, 0);
      f->Ops->Render(f, &k);
      int x0, y0, x1, y1;
      ASSERT_TRUE(cv.Changed(0xFFFFFFFF, x0, y0, x1, y1));
      // Changed returns exclusive far edges, so the difference is the number of rows touched. A
      // blurred extra row would make it too large.
      EXPECT_EQ(y1 - y0, int(std::lround(m.XHeight)));
    }
    f->Ops->Release(f);
  }
}

TEST(GlyphEffectsTest, InternalHintingPutsIconEdgesOnPixelEdges) {
  // Counts weak edges in the unhinted drawings only: three sizes, two glyphs and two edges each
  // give at most 12.
  int softEdges = 0;
  for (uint16_t hinting : {QFV_HINT_None, QFV_HINT_Internal})
    for (float size : {13.f, 16.f, 19.f})
      for (char16_t glyph : {char16_t(0xF065), char16_t(0xF0C9)}) {
        // The last five digits are the glyph code: size 13 with 0xF065 shows as 1361541.
        SCOPED_TRACE(size * 100000 + glyph);
        QFV_FontDescriptor d = Neutral(size);
        d.Hinting = hinting;
        d.Options = QFV_OPT_GlyphFont;
        QFV_FontObject* f = FontCache_AcquireFont(KP_GLYPH_FONT, &d);
        Canvas c(40, 40);
        std::u16string t(1, glyph);
        QFV_TextBlock k = Block(&c, t, 0, 0, 40, 40, QFV_TF_VCentreGlyph | QFV_TF_HCentre);
        f->Ops->Render(f, &k);
        f->Ops->Release(f);
        int x0, y0, x1, y1;
        ASSERT_TRUE(c.Changed(0xFFFFFFFF, x0, y0, x1, y1));
        int top = 0, bottom = 0;
        for (int x = 0; x < c.W; ++x) {
          // Takes the strongest coverage in the first and last inked rows. An edge on a pixel
          // boundary fills its row almost completely, while one inside a pixel leaves it grey.
          top = std::max(top, 255 - int(c.At(x, y0) & 0xFF));
          bottom = std::max(bottom, 255 - int(c.At(x, y1 - 1) & 0xFF));
        }
        if (hinting == QFV_HINT_Internal) {
          EXPECT_GE(top, 250);
          EXPECT_GE(bottom, 250);
        } else {
          softEdges += (top < 200) + (bottom < 200);
        }
      }
  EXPECT_GE(softEdges, 4) << "unhinted edges mostly fall inside pixels";
}

TEST(GlyphEffectsTest, KerningPairsComeCloserExceptInGlyphFonts) {
  auto width = [](const char16_t* t, uint32_t options) {
    QFV_FontDescriptor d = Neutral(18);
    d.Options = options;
    QFV_FontObject* f = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
    // Without a canvas the text is only measured.
    QFV_TextBlock k = Block(nullptr, t, 0, 0, 500, 40, 0);
    Rect r = Calc(f, k, QFV_TF_CalcBox);
    f->Ops->Release(f);
    return r.R - r.L;
  };
  // Letters measured one at a time have no neighbour to kern with, so their sum is the unkerned
  // width.
  const double apart = width(u"A", 0) + width(u"V", 0);
  EXPECT_LT(width(u"AV", 0), apart - 0.5);
  EXPECT_NEAR(width(u"AV", QFV_OPT_GlyphFont), apart, 0.6) << "whole-pixel pens, no kerning";
}

TEST(GlyphEffectsTest, SubPixelPhasesMoveTheInkByQuarterPixels) {
  // A box-filtered image keeps the ink's mean column only to within a tenth
  // of a pixel, so the steps are checked for order and overall size.
  QFV_FontDescriptor d = Neutral(11);
  double col[5];
  long ink[5];
  for (int p = 0; p < 5; ++p) {
    // The starts run from 8 to 9 in quarter steps, so the last has the same fraction as the first.
    Drawn r = Draw(d, u"l", 0xFF000000, 8 + p * 0.25);
    col[p] = InkColumn(r.C, 0, r.C.H);
    ink[p] = r.C.Ink();
  }
  for (int p = 1; p < 5; ++p) {
    EXPECT_GT(col[p], col[p - 1] + 0.1) << p;
    // Moving the ink between columns must keep its total within two percent.
    EXPECT_NEAR(double(ink[p]), double(ink[0]), ink[0] * 0.02) << p;
  }
  EXPECT_NEAR(col[3] - col[0], 0.75, 0.15);
  EXPECT_NEAR(col[4] - col[0], 1.0, 1e-9) << "a whole pixel later the same image";
}

}  // namespace
