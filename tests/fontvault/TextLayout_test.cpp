// Layout by the flag bits, drawing against calc modes, clipping and opacity.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/fontvault/FontTestUtil.h"

using namespace kp::test;

namespace {

// Holds one font and its metrics per test. Expected heights are written as multiples of
// m.LineHeight, so the tests don't depend on exact pixel sizes of the font.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFV_FontDescriptor d = Neutral(11);
    font = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
    ASSERT_NE(font, nullptr);
    font->Ops->Metrics(font, &m);
    ASSERT_GT(m.LineHeight, 10);  // the font file was found
  }
  void TearDown() override { font->Ops->Release(font); }
  QFV_FontObject* font = nullptr;
  QFV_FontMetrics m{};
};

const std::u16string kText = u"Peak 0.527";

// H picks the entry of the want array to check, and V picks the branch of the switch in the test
// below.
struct AlignCase {
  uint32_t Flags;
  int H;  // 0 left, 1 right, 2 centre
  int V;  // 0 top, 1 bottom, 2 centre, 3 upper centre, 4 glyph centre
};

TEST_F(TextLayoutTest, AlignmentPlacesTheBoxWhereTheFlagsSay) {
  const double L = 10, T = 20, R = 190, B = 80;
  // The low two bits choose the horizontal place and the bits from 0x08 up the vertical one. For
  // example 0x1A is 0x18 with 0x02, centred both ways. 0x08 alone is expected to behave like top.
  const AlignCase cases[] = {{0x00, 0, 0}, {0x01, 1, 0}, {0x02, 2, 0}, {0x10, 0, 1}, {0x11, 1, 1},
                             {0x12, 2, 1}, {0x18, 0, 2}, {0x19, 1, 2}, {0x1A, 2, 2}, {0x20, 0, 3},
                             {0x22, 2, 3}, {0x28, 0, 4}, {0x2A, 2, 4}, {0x08, 0, 0}};
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.Flags);
    QFV_TextBlock k = Block(nullptr, kText, L, T, R, B, c.Flags | QFV_TF_NoTarget);
    Rect box = Calc(font, k, QFV_TF_CalcBox);
    Rect ink = Calc(font, k, QFV_TF_CalcInk);
    double w = box.R - box.L;
    ASSERT_GT(w, 30);
    // These are distances from the wanted place, so the entry chosen by H has to be zero. The
    // centre entry compares the middle of the box with (10 + 190) / 2 = 100.
    const double want[3] = {box.L - L, box.R - R, (box.L + box.R) / 2 - (L + R) / 2};
    EXPECT_NEAR(want[c.H], 0, 1e-9);
    EXPECT_NEAR(box.B - box.T, m.LineHeight, 1e-4);
    const double mid = (T + B) / 2;
    switch (c.V) {
      case 0: EXPECT_DOUBLE_EQ(box.T, T); break;
      case 1: EXPECT_NEAR(box.B, B, 0.5); break;
      case 2: EXPECT_NEAR((box.T + box.B) / 2, mid, 0.5); break;
      // Baseline minus half the capital height is the middle of a capital letter, so this form
      // centres the capitals and not the whole line box.
      case 3: EXPECT_NEAR(box.T + m.Baseline - m.CapHeight / 2, mid, 1.0); break;
      // Only this form is judged by the ink box, because it centres the visible glyphs; the line
      // box may then sit off the middle.
      case 4: EXPECT_NEAR((ink.T + ink.B) / 2, mid, 0.5); break;
    }
  }
}

// Measures first and draws afterwards with the same block, so the two paths must agree on
// rounding, prefix handling and wrapping. The last case wraps at a right edge of 90; the others
// stay on one line.
TEST_F(TextLayoutTest, DrawingFillsExactlyTheInkBoxOfCalcMode2) {
  const struct {
    uint32_t Flags;
    double Right;
  } cases[] = {{0x00, 250}, {0x01, 250}, {0x12, 250}, {0x18, 250}, {0x22, 250},
               {0x2A, 250}, {0x8018, 250}, {QFV_TF_WordWrap | 0x02, 90}};
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.Flags);
    Canvas c(260, 60);
    QFV_TextBlock k = Block(&c, u"Mix &Level 0.5 wrapped words", 3, 2, cs.Right, 58, cs.Flags);
    Rect ink = Calc(font, k, QFV_TF_CalcInk);
    Rect both = Calc(font, k, QFV_TF_CalcMask);
    Rect box = Calc(font, k, QFV_TF_CalcBox);
    // This block has a real target, so an untouched canvas here shows that the calc bits alone
    // suppress drawing. It has to be checked before Render.
    EXPECT_EQ(c.Ink(), 0) << "calc modes never draw";
    ASSERT_EQ(font->Ops->Render(font, &k), 1);
    int x0, y0, x1, y1;
    ASSERT_TRUE(c.Changed(0xFFFFFFFF, x0, y0, x1, y1));
    EXPECT_EQ(ink.L, x0);
    EXPECT_EQ(ink.T, y0);
    EXPECT_EQ(ink.R, x1);
    EXPECT_EQ(ink.B, y1);
    // The combined mode reports the smallest rectangle that holds both the line box and the ink
    // box, taken edge by edge.
    EXPECT_DOUBLE_EQ(both.L, std::min(box.L, ink.L));
    EXPECT_DOUBLE_EQ(both.T, std::min(box.T, ink.T));
    EXPECT_DOUBLE_EQ(both.R, std::max(box.R, ink.R));
    EXPECT_DOUBLE_EQ(both.B, std::max(box.B, ink.B));
  }
}

TEST_F(TextLayoutTest, NothingIsDrawnOutsideTheClipBox) {
  Canvas c(100, 40);
  const int cx = 20, cy = 10, cw = 30, ch = 9;
  QFV_TextBlock k = Block(&c, u"Clipped text here", -20, -10, 120, 20, 0x18);
  // Drawing now starts at pixel 10 * 100 + 20 = 1020, and the clip size counts from there. Stride
  // stays as it was, because the rows still belong to the full canvas. The rectangle -20..120 by
  // -10..20 overhangs this 30 by 9 clip on all four sides.
  k.Pixels = &c.Px[size_t(cy) * c.W + cx];
  k.ClipWidth = cw;
  k.ClipHeight = ch;
  font->Ops->Render(font, &k);
  int inside = 0;
  for (int y = 0; y < c.H; ++y)
    for (int x = 0; x < c.W; ++x) {
      bool in = x >= cx && x < cx + cw && y >= cy && y < cy + ch;
      if (c.At(x, y) != 0xFFFFFFFF) {
        ASSERT_TRUE(in) << x << "," << y;
        ++inside;
      }
    }
  // Without this the test would also pass if nothing were drawn. The line is centred at y = 5 of
  // the clip, so some of it must show.
  EXPECT_GT(inside, 20);
}

TEST_F(TextLayoutTest, ClipToRectKeepsDrawingInsideTheRectangle) {
  Canvas c(120, 40);
  QFV_TextBlock k = Block(&c, u"A long line of text", 10, 5, 50, 30, QFV_TF_ClipToRect | 0x18);
  font->Ops->Render(font, &k);
  int x0, y0, x1, y1;
  ASSERT_TRUE(c.Changed(0xFFFFFFFF, x0, y0, x1, y1));
  EXPECT_GE(x0, 10);
  EXPECT_LE(x1, 50);
  EXPECT_GE(y0, 5);
  EXPECT_LE(y1, 30);
  // The second canvas repeats the drawing without the clip flag. It proves the text is really
  // wider than the rectangle, so the limits found above come from clipping.
  Canvas d(120, 40);
  QFV_TextBlock k2 = Block(&d, u"A long line of text", 10, 5, 50, 30, 0x18);
  font->Ops->Render(font, &k2);
  ASSERT_TRUE(d.Changed(0xFFFFFFFF, x0, y0, x1, y1));
  EXPECT_GT(x1, 50) << "without the flag the text runs past the rectangle";
}

TEST_F(TextLayoutTest, OpacityZeroDrawsNothingWhileCalcStillMeasures) {
  Canvas c(120, 30);
  QFV_TextBlock k = Block(&c, kText, 0, 0, 120, 30, 0x18);
  k.Opacity = 0;
  // Zero opacity counts as success: Render returns 1 as for visible text, and only the pixels stay
  // untouched.
  EXPECT_EQ(font->Ops->Render(font, &k), 1);
  EXPECT_EQ(c.Ink(), 0);
  Rect zero = Calc(font, k, QFV_TF_CalcBox);
  k.Opacity = 256;
  Rect full = Calc(font, k, QFV_TF_CalcBox);
  EXPECT_GT(zero.R - zero.L, 30);
  EXPECT_DOUBLE_EQ(zero.L, full.L);
  EXPECT_DOUBLE_EQ(zero.R, full.R);
  EXPECT_DOUBLE_EQ(zero.B, full.B);
}

TEST_F(TextLayoutTest, OpacityAbove256IsALittleStronger) {
  long ink[3];
  const int op[3] = {188, 256, 272};
  for (int i = 0; i < 3; ++i) {
    Canvas c(120, 30);
    QFV_TextBlock k = Block(&c, kText, 0, 0, 120, 30, 0x18);
    k.Opacity = op[i];
    font->Ops->Render(font, &k);
    ink[i] = c.Ink();
  }
  EXPECT_LT(ink[0], ink[1]);
  EXPECT_GT(ink[2], ink[1]);
  // The ink may grow at most in proportion to the opacity, by 272 / 256 = 1.0625. The division
  // drops the fraction and the added 1 makes up for the strict comparison: 1000 at opacity 256
  // allows up to 1062 at 272.
  EXPECT_LT(ink[2], ink[1] * 272 / 256 + 1);
}

TEST_F(TextLayoutTest, WordWrapBreaksIntoLinesThatFit) {
  std::u16string text = u"one two three four five six seven";
  QFV_TextBlock k = Block(nullptr, text, 0, 0, 60, 200, QFV_TF_WordWrap);
  Rect box = Calc(font, k, QFV_TF_CalcBox);
  EXPECT_LE(box.R - box.L, 60);
  // Every line but the last adds one line step and the last adds its own height, so this recovers
  // the line count: a box of three line heights gives (3 - 1) / 1 + 1 = 3. A value that isn't
  // whole would mean a wrong step.
  double lines = (box.B - box.T - m.LineHeight) / m.LineHeight + 1;
  EXPECT_NEAR(lines, std::round(lines), 1e-4);
  EXPECT_GE(std::lround(lines), 3);
  // The same text without wrapping has to be one line wider than 60, which shows that the breaks
  // above were needed.
  k.Flags = 0;
  Rect one = Calc(font, k, QFV_TF_CalcBox);
  EXPECT_GT(one.R - one.L, 60);
  EXPECT_NEAR(one.B - one.T, m.LineHeight, 1e-4);
}

TEST_F(TextLayoutTest, WrappedTextThatDoesNotFitEndsInAnEllipsis) {
  const char16_t* text = u"one two three four five six seven eight nine ten";
  // One unit more than two lines, so the second line fits and a third does not.
  const double twoLines = m.LineHeight * 2 + 1;
  QFV_TextBlock k = Block(nullptr, text, 0, 0, 70, twoLines, QFV_TF_WordWrap);
  Rect all = Calc(font, k, QFV_TF_CalcBox);
  // Without an ellipsis flag the rectangle's height doesn't limit the layout: the box reports the
  // lines that run past the bottom too.
  EXPECT_GT(all.B - all.T, twoLines);
  k.Flags |= QFV_TF_EndEllipsis;
  Rect cut = Calc(font, k, QFV_TF_CalcBox);
  EXPECT_NEAR(cut.B - cut.T, 2 * m.LineHeight, 1e-4);
  EXPECT_LE(cut.R - cut.L, 70);
  // The ellipsis stands for the rest: the text's last units are not laid out.
  k.Flags |= QFV_TF_UseExtra;
  // The first ten units are "one two th", and the box now covers only those. It is still two lines
  // high, so the wrap comes before the tenth unit.
  k.Extra = 10;
  Rect head = Calc(font, k, QFV_TF_CalcBox);
  EXPECT_NEAR(head.B - head.T, m.LineHeight * 2, 1e-4) << "units 0..9 reach the second line";
}

TEST_F(TextLayoutTest, HardLineBreaksAndLineSpacing) {
  QFV_TextBlock k = Block(nullptr, u"one\r\ntwo\nthree", 0, 0, 300, 300, 0);
  k.YSpacing = 1.5;
  Rect box = Calc(font, k, QFV_TF_CalcBox);
  // A carriage return with a line feed is a single break, so there are three lines: two steps of
  // 1.5 line heights plus one plain height for the last, 4 in all. Counted as two breaks it would
  // come to 5.5.
  EXPECT_NEAR(box.B - box.T, 2 * 1.5 * m.LineHeight + m.LineHeight, 1.0);
}

TEST_F(TextLayoutTest, EllipsesKeepASingleLineInsideTheWidth) {
  const std::u16string text = u"C:\\Program Files\\Corvanti\\Shared\\file.txt";
  QFV_TextBlock k = Block(nullptr, text, 0, 0, 90, 20, 0);
  double full = Calc(font, k, QFV_TF_CalcBox).R;
  ASSERT_GT(full, 90);
  for (uint32_t e : {QFV_TF_EndEllipsis, QFV_TF_StartEllipsis, QFV_TF_PathEllipsis}) {
    SCOPED_TRACE(e);
    k.Flags = e;
    Rect r = Calc(font, k, QFV_TF_CalcBox);
    EXPECT_LE(r.R - r.L, 90);
    // The lower bound makes sure that the shortened text uses most of the 90 available; a bare
    // ellipsis would fail here.
    EXPECT_GT(r.R - r.L, 60);
  }
  // The path form keeps the file name: measuring its first units only shows
  // the text starts like the original.
  k.Flags = QFV_TF_PathEllipsis | QFV_TF_UseExtra;
  // Three units are "C:\". Their width must equal that in a rectangle wide enough to need no
  // ellipsis.
  k.Extra = 3;
  QFV_TextBlock plain = Block(nullptr, text, 0, 0, 1000, 20, QFV_TF_UseExtra);
  plain.Extra = 3;
  EXPECT_DOUBLE_EQ(Calc(font, k, QFV_TF_CalcBox).R, Calc(font, plain, QFV_TF_CalcBox).R);
}

TEST_F(TextLayoutTest, VeryLongLinesAreShortenedQuickly) {
  std::u16string longText, head, tail;
  // 4000 times five units gives a text of 20000 units, far wider than the 150 allowed.
  for (int i = 0; i < 4000; ++i) longText += u"word ";
  head = longText.substr(0, 200);
  tail = longText.substr(longText.size() - 200);
  // An end ellipsis should depend only on the start of the text and a start ellipsis only on its
  // end. The 200 units from that side must therefore shorten to exactly the same width as the
  // whole. The path form has no such short twin, so only its bounds are checked.
  struct {
    uint32_t Flags;
    const std::u16string* Same;
  } cases[] = {{QFV_TF_EndEllipsis, &head}, {QFV_TF_StartEllipsis, &tail}, {QFV_TF_PathEllipsis, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Flags);
    QFV_TextBlock k = Block(nullptr, longText, 0, 0, 150, 20, c.Flags);
    Rect r = Calc(font, k, QFV_TF_CalcBox);
    EXPECT_LE(r.R - r.L, 150);
    EXPECT_GT(r.R - r.L, 120);
    if (c.Same) {
      QFV_TextBlock s = Block(nullptr, *c.Same, 0, 0, 150, 20, c.Flags);
      EXPECT_DOUBLE_EQ(Calc(font, s, QFV_TF_CalcBox).R, r.R);
    }
  }
}

TEST_F(TextLayoutTest, AmpersandsMarkAcceleratorsUnless0x8000) {
  auto width = [&](const std::u16string& t, uint32_t f) {
    QFV_TextBlock k = Block(nullptr, t, 0, 0, 500, 30, f);
    Rect r = Calc(font, k, QFV_TF_CalcBox);
    return r.R - r.L;
  };
  EXPECT_DOUBLE_EQ(width(u"&Reset", 0), width(u"Reset", 0));
  // With QFV_TF_NoPrefix the ampersand is an ordinary glyph and takes up width. Without the flag a
  // single one disappears and a doubled one shows as one.
  EXPECT_GT(width(u"&Reset", QFV_TF_NoPrefix), width(u"Reset", 0));
  EXPECT_DOUBLE_EQ(width(u"a&&b", 0), width(u"a&b", QFV_TF_NoPrefix));
  // The accelerator is underlined: the ink reaches below the baseline.
  QFV_TextBlock k = Block(nullptr, u"&Reset", 0, 0, 500, 30, 0);
  // "Reset" has no letter with a descender, so the underline is what pushes the bottom of the ink
  // down.
  QFV_TextBlock p = Block(nullptr, u"Reset", 0, 0, 500, 30, 0);
  EXPECT_GT(Calc(font, k, QFV_TF_CalcInk).B, Calc(font, p, QFV_TF_CalcInk).B);
}

TEST_F(TextLayoutTest, SpacingFillWidthAndKeepInside) {
  const std::u16string t = u"Level";
  QFV_TextBlock k = Block(nullptr, t, 0, 0, 200, 30, 0);
  double w0 = Calc(font, k, QFV_TF_CalcBox).R;
  k.XSpacing = 0.65;
  // Spacing goes between letters and not after the last: "Level" has five letters and four gaps,
  // which adds 4 * 0.65 = 2.6.
  EXPECT_NEAR(Calc(font, k, QFV_TF_CalcBox).R, w0 + 4 * 0.65, 1e-6);
  k.XSpacing = 0;
  k.Flags = QFV_TF_FillWidth;
  // The rectangle is 8 wider than the text, so filling it takes 2 for each of the four gaps.
  k.Right = w0 + 8;
  EXPECT_NEAR(Calc(font, k, QFV_TF_CalcBox).R, w0 + 8, 1e-6);
  // MaxXSpacing caps what filling may add to a gap: at 1 instead of 2 the text grows by 4 only and
  // stops short of the right edge.
  k.MaxXSpacing = 1;
  EXPECT_NEAR(Calc(font, k, QFV_TF_CalcBox).R, w0 + 4, 1e-6);
  // Right-aligned and too wide: keep inside moves it to the left edge.
  QFV_TextBlock r = Block(nullptr, u"Much too wide for this", 10, 0, 40, 30, QFV_TF_Right);
  EXPECT_LT(Calc(font, r, QFV_TF_CalcBox).L, 10);
  r.Flags |= QFV_TF_KeepInside;
  EXPECT_DOUBLE_EQ(Calc(font, r, QFV_TF_CalcBox).L, 10);
}

TEST_F(TextLayoutTest, ExtraLimitsTheRectangleToTheFirstUnits) {
  QFV_TextBlock k = Block(nullptr, u"Hello", 5, 0, 300, 30, QFV_TF_UseExtra);
  k.Extra = -1;
  Rect all = Calc(font, k, QFV_TF_CalcBox);
  k.Extra = 2;
  Rect two = Calc(font, k, QFV_TF_CalcBox);
  // With no units selected the box collapses to the left edge but keeps the full line height,
  // which makes it usable as a caret position.
  k.Extra = 0;
  Rect caret = Calc(font, k, QFV_TF_CalcBox);
  QFV_TextBlock he = Block(nullptr, u"He", 5, 0, 300, 30, 0);
  EXPECT_DOUBLE_EQ(two.R, Calc(font, he, QFV_TF_CalcBox).R);
  EXPECT_LT(two.R, all.R);
  EXPECT_DOUBLE_EQ(caret.L, 5);
  EXPECT_DOUBLE_EQ(caret.R, 5);
  EXPECT_NEAR(caret.B - caret.T, m.LineHeight, 1e-4);
}

TEST_F(TextLayoutTest, EmptyAndNullText) {
  QFV_TextBlock k = Block(nullptr, u"", 7, 3, 100, 30, 0);
  Rect r = Calc(font, k, QFV_TF_CalcBox);
  EXPECT_DOUBLE_EQ(r.L, 7);
  EXPECT_DOUBLE_EQ(r.R, 7);
  EXPECT_NEAR(r.B - r.T, m.LineHeight, 1e-4);
  // Null text is not the same as empty text: empty text still measures as one line of zero width,
  // while null text, like a null block, makes Render return 0.
  k.Text = nullptr;
  EXPECT_EQ(font->Ops->Render(font, &k), 0);
  EXPECT_EQ(font->Ops->Render(font, nullptr), 0);
}

TEST_F(TextLayoutTest, TwentyFourBitRowsGetTheSameCoverage) {
  Canvas c32(80, 20);
  std::vector<uint8_t> c24(80 * 3 * 20, 0xFF);
  QFV_TextBlock k = Block(&c32, u"Ramp", 0, 0, 80, 20, 0x18);
  font->Ops->Render(font, &k);
  k.Pixels = c24.data();
  // The rows are packed without padding, 240 bytes each. The comparison below relies on this when
  // it finds pixel i at byte i * 3.
  k.Stride = 80 * 3;
  k.Flags |= QFV_TF_Pixels24;
  font->Ops->Render(font, &k);
  long ink32 = c32.Ink(), diff = 0;
  // Compares the low byte of each 32-bit pixel with the first byte of the matching three-byte
  // pixel. Both buffers have to start out white for the difference to be zero where no text falls.
  for (int i = 0; i < 80 * 20; ++i) diff += std::abs(int(c32.Px[size_t(i)] & 0xFF) - int(c24[size_t(i) * 3]));
  EXPECT_GT(ink32, 1000);
  EXPECT_EQ(diff, 0);
}

TEST_F(TextLayoutTest, PixelsStayPremultiplied) {
  QFV_FontDescriptor d = Neutral(24);
  QFV_FontObject* big = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
  // The canvas starts fully transparent, so the alpha found afterwards comes from the text alone.
  Canvas c(80, 40, 0x00000000);
  QFV_TextBlock k = Block(&c, u"Mute", 0, 0, 80, 40, 0x18);
  k.Color = 0xFF30A8FF;
  big->Ops->Render(big, &k);
  big->Ops->Release(big);
  int opaque = 0;
  for (uint32_t p : c.Px) {
    uint32_t a = p >> 24;
    // In premultiplied form a colour channel can't exceed its alpha. Where the text covers a pixel
    // fully, the result must be the text colour itself, without rounding loss.
    ASSERT_LE((p >> 16) & 0xFF, a);
    ASSERT_LE((p >> 8) & 0xFF, a);
    ASSERT_LE(p & 0xFF, a);
    if (a == 255) {
      ++opaque;
      EXPECT_EQ(p, 0xFF30A8FFu);
    }
  }
  EXPECT_GT(opaque, 5);
}

TEST_F(TextLayoutTest, RandomTextsFlagsAndRectanglesStayInsideTheClip) {
  // The fixed seed repeats the same run of generator values, so a failing round can be found again
  // by its number.
  std::mt19937 rng(20261223);
  const char16_t pool[] = u"aW &&\r\n\t/\\.\u2026\uF063\xE9";
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  for (int round = 0; round < 300; ++round) {
    std::u16string text;
    int len = pick(40);
    for (int i = 0; i < len; ++i) {
      int k = pick(20);
      if (k == 0) {
        text += char16_t(0xD800 + pick(0x800));  // lone or paired surrogates
      } else {
        // The array ends with the literal's terminating zero, and the minus one keeps it out of
        // the draw. The ampersand is listed twice, which makes prefixes and doubled ampersands
        // more frequent.
        text += pool[pick(int(sizeof pool / sizeof pool[0]) - 1)];
      }
    }
    // Eight untouched pixels surround the clip area on each side and reveal a write that strays
    // past it.
    const int border = 8, cw = 1 + pick(60), ch = 1 + pick(30);
    Canvas c(cw + 2 * border, ch + 2 * border);
    // The edges are drawn independently, so the right one may lie left of the left one. Calc bits
    // are masked out because Render must really draw, and the 24-bit flag because the canvas holds
    // 32-bit pixels.
    QFV_TextBlock k = Block(&c, text, pick(80) - 20.0 + pick(4) * 0.25, pick(40) - 10.0, pick(120) - 20.0,
                            pick(60) - 10.0, uint32_t(rng()) & ~(QFV_TF_CalcMask | QFV_TF_Pixels24 | QFV_TF_NoTarget));
    k.Pixels = &c.Px[size_t(border) * c.W + border];
    k.ClipWidth = cw;
    k.ClipHeight = ch;
    k.Opacity = pick(400);
    k.XSpacing = pick(5) - 1;
    k.YSpacing = pick(3) * 0.75;
    // Runs from -5 to 44, so it covers negative values and ones past the end of a text of at most
    // 39 units.
    k.Extra = pick(50) - 5;
    // Shifts 1, 2 or 3 to bit 20, which picks one of the calc modes at random.
    Rect r = Calc(font, k, uint32_t(1 + pick(3)) << 20);
    ASSERT_TRUE(std::isfinite(r.L) && std::isfinite(r.T) && std::isfinite(r.R) && std::isfinite(r.B));
    ASSERT_LE(r.L, r.R + 1e-9);
    font->Ops->Render(font, &k);
    for (int y = 0; y < c.H; ++y)
      for (int x = 0; x < c.W; ++x)
        if (x < border || y < border || x >= border + cw || y >= border + ch) {
          ASSERT_EQ(c.At(x, y), 0xFFFFFFFFu) << "round " << round << " at " << x << "," << y;
        }
  }
}

}  // namespace
