// Colour functions and coverage curves, checked against worked values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "graphics/draw/AACoverage_p.h"
#include "graphics/draw/ColorFuncs.h"

namespace kp {
namespace {

// Pins the integer colour arithmetic, the HSL conversions and the coverage tables to worked
// results, mostly exact ones, so that a change in rounding or clamping shows up. Colours carry red
// in byte 0, green in byte 1 and blue in byte 2. The tests share no state and can run in any
// order; this record serves the brightness table, and the others declare their own.
struct U32Case {
  uint32_t In;
  int32_t Arg;
  uint32_t Want;
};

TEST(PrimsColor, ByteSwapsAndLuminance) {
  EXPECT_EQ(ColorToPixel(0x11223344u), 0x11443322u);
  EXPECT_EQ(ColorToPixel(ColorToPixel(0x89ABCDEFu)), 0x89ABCDEFu);
  EXPECT_EQ(ColorToOpaquePixel(0x00223344u), 0xFF443322u);
  EXPECT_EQ(Luminance(0x00FFFFFFu), 255);
  EXPECT_EQ(Luminance(0x000000FFu), 76);   // red weighs 19595 / 65536
  EXPECT_EQ(Luminance(0xFFFF0000u), 29);   // blue, alpha ignored
}

TEST(PrimsColor, AddBrightness) {
  // The signed amount is added to each of the three low bytes and the top byte stays. For -0x18,
  // 0x10 would fall to -8 and becomes 0, while 0x20 gives 0x08 and 0x30 gives 0x18.
  const U32Case cases[] = {
      {0x80102030u, 0x20, 0x80304050u},
      {0x00F00010u, 0x20, 0x00FF2030u},      // byte 2 saturates
      {0x00102030u, -0x18, 0x00000818u},     // byte 0 clamps at 0
      {0x12345678u, 0x10010, 0x12446688u},   // only the low 16 bits count
      {0x00000010u, 0xFFFF, 0x0000000Fu},    // 0xFFFF is -1
  };
  for (const auto& c : cases) EXPECT_EQ(AddBrightness(c.In, c.Arg), c.Want) << std::hex << c.In;
}

// The factor counts in 256ths and fractions are dropped: 0xFF * 128 / 256 = 127.5 gives 0x7F.
// Doubling saturates at 0xFF, and a negative factor acts as 0.
TEST(PrimsColor, ScaleColor) {
  EXPECT_EQ(ScaleColor(0x80FF4020u, 128), 0x407F2010u);
  EXPECT_EQ(ScaleColor(0x80FF4020u, 512), 0xFFFF8040u);
  EXPECT_EQ(ScaleColorRGB(0x80FF4020u, 512), 0x80FF8040u);
  EXPECT_EQ(ScaleColor(0x80FF4020u, 256), 0x80FF4020u);
  EXPECT_EQ(ScaleColor(0x80FF4020u, -5), 0u);
}

// The last argument is the weight of the first colour out of 256, held to 0..256. Rounding goes
// down in both directions, hence 0x7F twice.
TEST(PrimsColor, LerpColor) {
  EXPECT_EQ(LerpColor(0x000000FFu, 0, 128), 0x7Fu);
  EXPECT_EQ(LerpColor(0, 0x000000FFu, 128), 0x7Fu);  // 255 + floor(-127.5)
  EXPECT_EQ(LerpColor(0x11223344u, 0xAABBCCDDu, 256), 0x11223344u);
  EXPECT_EQ(LerpColor(0x11223344u, 0xAABBCCDDu, 0), 0xAABBCCDDu);
  EXPECT_EQ(LerpColor(0xFF000000u, 0x00000000u, 512), 0xFF000000u);  // clamped
}

// Quotients are cut towards zero: 21 / 2 gives 10, and 16711425 * -8 / 2^24 = -7.97 gives -7.
// Results beyond 32 bits saturate, and a zero divisor yields 0.
TEST(PrimsColor, MulDivInt) {
  struct {
    int32_t A, B, C, Want;
  } cases[] = {{7, 3, 2, 10},          {-7, 3, 2, -10},         {16711425, -8, 1 << 24, -7},
               {INT32_MAX, 4, 2, INT32_MAX}, {INT32_MIN, 4, 1, INT32_MIN}, {5, 5, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(MulDivInt(c.A, c.B, c.C), c.Want);
}

// Hue is a fraction of a full turn. For 0x00336699 red is 0.6, green 0.4 and blue 0.2: lightness
// (0.6 + 0.2) / 2 = 0.4, saturation 0.4 / 0.8 = 0.5, hue 0.5 / 6 = 1/12.
TEST(PrimsColor, ColorToHSL) {
  struct {
    uint32_t C;
    double H, L, S;
  } cases[] = {{0x000000FFu, 0, 0.5, 1},           {0x0000FF00u, 1.0 / 3, 0.5, 1},
               {0x00FF0000u, 2.0 / 3, 0.5, 1},     {0x00808080u, 0, 128 / 255.0, 0},
               {0x00336699u, 1.0 / 12, 0.4, 0.5},  {0x00FF00FFu, 5.0 / 6, 0.5, 1}};
  for (const auto& c : cases) {
    double h, l, s;
    ColorToHSL(c.C, h, l, s);
    EXPECT_NEAR(h, c.H, 1e-9) << std::hex << c.C;
    EXPECT_NEAR(l, c.L, 1e-9) << std::hex << c.C;
    EXPECT_NEAR(s, c.S, 1e-9) << std::hex << c.C;
  }
}

TEST(PrimsColor, HSLToColorAndRoundTrip) {
  EXPECT_EQ(HSLToColor(1, 0.5, 0), 0x000000FFu);
  EXPECT_EQ(HSLToColor(0, 0.5, 0.7), 0x00808080u);  // grey: 127.5 rounds to even
  EXPECT_EQ(HSLToColor(-1, 1, 0), 0x00FFFFFFu);
  for (uint32_t c : {0x00336699u, 0x00FEDCBAu, 0x00010203u, 0x0000FF80u, 0x00C0FFEEu, 0x007F007Fu}) {
    double h, l, s;
    ColorToHSL(c, h, l, s);
    // HSLToColor takes saturation, lightness, hue: the reverse of the order in which ColorToHSL
    // fills its outputs.
    EXPECT_EQ(HSLToColor(s, l, h), c) << std::hex << c;
  }
}

// Saturation 0.3 at this lightness moves the channels about 38.1 either way from 128: red to 166
// (0xA6), the others to 90 (0x5A).
TEST(PrimsColor, ColorizeHSL) {
  // Lightness of grey 128, hue of red, saturation limited to 0.3.
  EXPECT_EQ(ColorizeHSL(0x00808080u, 0x000000FFu, 0.3), 0x005A5AA6u);
  EXPECT_EQ(ColorizeHSL(0x00808080u, 0x000000FFu, 0.0), 0x00808080u);
}

TEST(PrimsColor, ShadeColorsAndShadeRecord) {
  uint32_t d, l;
  ShadeColors(0x00808080u, d, l, 86, 60);  // luminance exactly 0.5
  EXPECT_EQ(d, 0x00555555u);
  EXPECT_EQ(l, 0x009E9E9Eu);
  ShadeColors(0x00FFFFFFu, d, l, 86, 60);
  EXPECT_EQ(d, 0x00A9A9A9u);
  EXPECT_EQ(l, 0x00FFFFFFu);

  // InitShade must come first, as ShadeColor works from the record. The step is 86 * 0.5 = 43, so
  // 1.75 adds 75.25, rounded to 75, and 128 + 75 = 0xCB. The top byte is kept.
  TShadeRec s;
  InitShade(s, 0x40808080u, 86);
  EXPECT_FLOAT_EQ(s.Scale, 43.0f);
  EXPECT_EQ(s.Darker, 0x40555555u);
  EXPECT_EQ(s.Lighter, 0x40ABABABu);
  EXPECT_EQ(ShadeColor(s, 1.75f), 0x40CBCBCBu);   // +75
  EXPECT_EQ(ShadeColor(s, -0.3f), 0x40737373u);   // -13
  EXPECT_EQ(ShadeColor(s, 0.0f), 0x40808080u);
}

TEST(PrimsColor, ContrastColor) {
  EXPECT_EQ(ContrastColor(0x00808080u, 0x00808080u, 50, 60), 0xFF626262u);
  EXPECT_EQ(ContrastColor(0x00FFFFFFu, 0x00000000u, 60, 50), 0xFF000000u);
  EXPECT_EQ(ContrastColor(0x00808080u, 0x00FFFFFFu, 0, 0), 0xFF808080u);  // already dark enough
}

// Index and value both run from 0 to 256, so a table has 257 entries. Curves 1 to 3 raise j / 256
// to 5/6, 2/3 and 1/2; the smaller the power, the higher the curve, which the loop below checks.
TEST(PrimsCoverage, CurveTables) {
  const int32_t* c0 = CoverageCurve(0);
  const int32_t* c1 = CoverageCurve(1);
  const int32_t* c2 = CoverageCurve(2);
  const int32_t* c3 = CoverageCurve(3);
  for (int j = 0; j <= 256; ++j) EXPECT_EQ(c0[j], j);
  EXPECT_EQ(c1[4], 8);     // (2^-6)^(5/6) = 2^-5
  EXPECT_EQ(c2[32], 64);   // (1/8)^(2/3) = 1/4
  EXPECT_EQ(c3[64], 128);  // sqrt(1/4)
  EXPECT_EQ(c3[1], 16);
  for (const int32_t* c : {c1, c2, c3}) {
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[256], 256);
  }
  for (int j = 1; j <= 256; ++j) {
    EXPECT_LE(c1[j - 1], c1[j]);
    EXPECT_GE(c1[j], c0[j]);
    EXPECT_GE(c2[j], c1[j]);
    EXPECT_GE(c3[j], c2[j]);
  }
  // These compare pointers: an index out of range must return curve 0's own table, not an equal
  // copy.
  EXPECT_EQ(CoverageCurve(7), c0);
  EXPECT_EQ(CoverageCurve(-1), c0);
}

}  // namespace
}  // namespace kp
