// Square-pixel resampling: identity at factor 1, exact nearest-neighbour and
// area-average cases, constant images, ROI limits and argument errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RandomData.h"
#include "dsp/IppBuiltins.h"

using namespace kp;

namespace {

using ResizeFn = IppStatus(IPP_CALL*)(const Ipp8u*, IppiSize, int, IppiRect, Ipp8u*, int, IppiRect, double,
                                     double, double, double, int, Ipp8u*);

// Any count other than 1 or 3 selects the four-channel function; the caller passes 1, 3 and 4.
ResizeFn ForChannels(int ch) {
  return ch == 1 ? builtin::ippiResizeSqrPixel_8u_C1R
                 : ch == 3 ? builtin::ippiResizeSqrPixel_8u_C3R : builtin::ippiResizeSqrPixel_8u_C4R;
}

// An image with random content and three padding bytes per row, so a row is never tightly packed:
// 13 pixels of 3 channels take 39 bytes but Step is 42. Code that advanced by the row width
// instead of the step would drift by 3 bytes a row. Data is sized from Step, so Step must stay
// declared before it.
struct Img {
  int W, H, Ch, Step;
  std::vector<Ipp8u> Data;
  Img(int w, int h, int ch) : W(w), H(h), Ch(ch), Step(w * ch + 3), Data(kp::test::RandomBytes(Step * h)) {}
  // Does no range check; x, y and c must lie inside the image.
  Ipp8u& At(int x, int y, int c) { return Data[Step * y + x * Ch + c]; }
};

const int kModes[] = {IPPI_INTER_NN, IPPI_INTER_LINEAR, IPPI_INTER_CUBIC, IPPI_INTER_SUPER, IPPI_INTER_LANCZOS};
// Work buffer shared by the resize calls. It has to be passed even for nearest neighbour, since a
// null one gives ippStsNullPtrErr.
Ipp8u Buffer[64];

}  // namespace

TEST(IppResize, FactorOneIsACopyInEveryMode) {
  for (int ch : {1, 3, 4})
    for (int mode : kModes) {
      // The destination starts with its own random bytes, so a pixel that was skipped would almost
      // surely show. At factor 1 each destination centre falls on a source centre, (x + 0.5) / 1 -
      // 0.5 = x, which leaves an interpolating filter with weight 1 on that pixel and 0 on its
      // neighbours.
      Img src(13, 9, ch), dst(13, 9, ch);
      ASSERT_EQ(ForChannels(ch)(src.Data.data(), {13, 9}, src.Step, {0, 0, 13, 9}, dst.Data.data(), dst.Step,
                                {0, 0, 13, 9}, 1.0, 1.0, 0, 0, mode, Buffer),
                ippStsNoErr);
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
          for (int c = 0; c < ch; ++c) ASSERT_EQ(dst.At(x, y, c), src.At(x, y, c)) << mode << " " << x << "," << y;
    }
}

TEST(IppResize, NearestNeighbourDoubling) {
  Img src(7, 5, 3), dst(14, 10, 3);
  ASSERT_EQ(builtin::ippiResizeSqrPixel_8u_C3R(src.Data.data(), {7, 5}, src.Step, {0, 0, 7, 5}, dst.Data.data(),
                                               dst.Step, {0, 0, 14, 10}, 2.0, 2.0, 0, 0, IPPI_INTER_NN, Buffer),
            ippStsNoErr);
  // Column 5 has its centre at 5.5 / 2 = 2.75 in the source, which lies in pixel 2, the same as 5
  // / 2 in integers.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 14; ++x)
      for (int c = 0; c < 3; ++c) ASSERT_EQ(dst.At(x, y, c), src.At(x / 2, y / 2, c));
}

TEST(IppResize, SuperSamplingHalvingAveragesBlocks) {
  Img src(12, 8, 4), dst(6, 4, 4);
  ASSERT_EQ(builtin::ippiResizeSqrPixel_8u_C4R(src.Data.data(), {12, 8}, src.Step, {0, 0, 12, 8}, dst.Data.data(),
                                               dst.Step, {0, 0, 6, 4}, 0.5, 0.5, 0, 0, IPPI_INTER_SUPER, Buffer),
            ippStsNoErr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = src.At(2 * x, 2 * y, c) + src.At(2 * x + 1, 2 * y, c) + src.At(2 * x, 2 * y + 1, c) +
                  src.At(2 * x + 1, 2 * y + 1, c);
        // Adding 2 rounds halves up: a sum of 10 (2.5) must give 3, while a sum of 9 (2.25) gives
        // 2.
        ASSERT_EQ(dst.At(x, y, c), (sum + 2) / 4) << x << "," << y;
      }
}

TEST(IppResize, ConstantStaysConstantAtAnyScale) {
  for (int mode : kModes)
    for (double f : {0.37, 0.5, 1.7, 3.0}) {
      Img src(11, 7, 1);
      for (auto& b : src.Data) b = 93;
      // The size is rounded and the call then gets w / 11 and h / 7 rather than f, so that the
      // source fills the destination exactly. For f = 0.5, w is 6; with 0.5 itself the centre of
      // column 5 would map to 5.5 / 0.5 = 11, just outside the source, while 6 / 11 maps it to
      // about 10.08.
      const int w = static_cast<int>(11 * f + 0.5), h = static_cast<int>(7 * f + 0.5);
      Img dst(w, h, 1);
      ASSERT_EQ(builtin::ippiResizeSqrPixel_8u_C1R(src.Data.data(), {11, 7}, src.Step, {0, 0, 11, 7},
                                                   dst.Data.data(), dst.Step, {0, 0, w, h}, w / 11.0, h / 7.0, 0, 0,
                                                   mode, Buffer),
                ippStsNoErr);
      // Holds only if the weights add up to 1 everywhere, including at the borders where part of a
      // filter falls outside the image.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(dst.At(x, y, 0), 93) << mode << " " << f;
    }
}

TEST(IppResize, ReadsOnlyTheSourceRoiAndWritesOnlyTheMappedDestination) {
  for (int mode : kModes) {
    Img src(20, 20, 1);
    // Pixels outside the source ROI are 250 and those inside are 10, so a filter tap that strays
    // over the ROI edge pulls the result away from 10.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) src.At(x, y, 0) = (x >= 5 && x < 15 && y >= 4 && y < 12) ? 10 : 250;
    Img dst(30, 30, 1);
    // Keeps the random start content, which unmapped pixels must still hold after the call.
    Img before = dst;
    // Source ROI 10x8 at (5, 4), magnified 1.5 times and shifted.
    const double f = 1.5, sx = 2.0, sy = -3.0;
    ASSERT_EQ(builtin::ippiResizeSqrPixel_8u_C1R(src.Data.data(), {20, 20}, src.Step, {5, 4, 10, 8},
                                                 dst.Data.data(), dst.Step, {1, 1, 28, 28}, f, f, sx, sy, mode,
                                                 Buffer),
              ippStsNoErr);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        // Maps the destination centre back to the source; the shift is in destination pixels and
        // the ROI does not move the origin. Column 9 gives (9.5 - 2) / 1.5 = 5, which is just
        // inside, and column 24 gives exactly 15, which is outside. So columns 9 to 23 and rows 3
        // to 14 are written, 15 by 12 pixels for a 10 by 8 ROI.
        const double cx = (x + 0.5 - sx) / f, cy = (y + 0.5 - sy) / f;
        const bool mapped = x >= 1 && x < 29 && y >= 1 && y < 29 && cx >= 5 && cx < 15 && cy >= 4 && cy < 12;
        ASSERT_EQ(dst.At(x, y, 0), mapped ? 10 : before.At(x, y, 0)) << mode << " " << x << "," << y;
      }
  }
}

TEST(IppResize, Errors) {
  Ipp8u a[64] = {}, b[64] = {};
  const IppiRect r = {0, 0, 4, 4};
  // Fixes both steps at 4, the vertical factor at 1 and the shifts at 0, so each expectation below
  // departs from a valid call in one argument.
  auto call = [&](const Ipp8u* s, Ipp8u* d, IppiSize size, IppiRect sr, IppiRect dr, double fx, int mode, Ipp8u* buf) {
    return builtin::ippiResizeSqrPixel_8u_C1R(s, size, 4, sr, d, 4, dr, fx, 1.0, 0, 0, mode, buf);
  };
  EXPECT_EQ(call(nullptr, b, {4, 4}, r, r, 1, IPPI_INTER_NN, Buffer), ippStsNullPtrErr);
  EXPECT_EQ(call(a, b, {4, 4}, r, r, 1, IPPI_INTER_NN, nullptr), ippStsNullPtrErr);
  EXPECT_EQ(call(a, b, {0, 4}, r, r, 1, IPPI_INTER_NN, Buffer), ippStsSizeErr);
  EXPECT_EQ(call(a, b, {4, 4}, {0, 0, 0, 4}, r, 1, IPPI_INTER_NN, Buffer), ippStsSizeErr);
  EXPECT_EQ(call(a, b, {4, 4}, r, r, 0, IPPI_INTER_NN, Buffer), ippStsResizeFactorErr);
  EXPECT_EQ(call(a, b, {4, 4}, r, r, -2, IPPI_INTER_NN, Buffer), ippStsResizeFactorErr);
  EXPECT_EQ(call(a, b, {4, 4}, r, r, 1, 3, Buffer), ippStsInterpolationErr);
  // The source ROI has a valid size but lies wholly outside the 4x4 image, which is reported as
  // nothing to do and not as a size error.
  EXPECT_EQ(call(a, b, {4, 4}, {10, 10, 4, 4}, r, 1, IPPI_INTER_NN, Buffer), ippStsNoOperation);
  // Starts at 0 so that the check for a positive size proves the call stored a result.
  int size = 0;
  EXPECT_EQ(builtin::ippiResizeGetBufSize(r, r, 3, IPPI_INTER_LANCZOS, &size), ippStsNoErr);
  EXPECT_GT(size, 0);
  EXPECT_EQ(builtin::ippiResizeGetBufSize(r, r, 2, IPPI_INTER_LANCZOS, &size), ippStsBadArgErr);
  EXPECT_EQ(builtin::ippiResizeGetBufSize(r, r, 4, 7, &size), ippStsInterpolationErr);
  EXPECT_EQ(builtin::ippiResizeGetBufSize(r, r, 4, IPPI_INTER_NN, nullptr), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippiResizeGetBufSize({0, 0, 0, 1}, r, 4, IPPI_INTER_NN, &size), ippStsSizeErr);
}

namespace {

// Double-precision references of the square-pixel model on one axis:
// the weight of source index s for destination index i.
double AreaWeight(int i, int s, double f, int n) {
  // Destination pixel i covers the source span from i / f to (i + 1) / f, cut to the image; the
  // weight is the share of that span lying in pixel s. For f = 1.6 and i = 1 the span is 0.625 to
  // 1.25, so pixel 0 gets 0.375 / 0.625 = 0.6 and pixel 1 gets 0.4. Dividing by the cut length
  // keeps the sum at 1. The span must begin inside the image, or the divisor is not positive.
  double a = std::max(0.0, i / f), b = std::min<double>(n, (i + 1) / f);
  return std::max(0.0, std::min<double>(b, s + 1) - std::max<double>(a, s)) / (b - a);
}
double LinearWeight(int i, int s, double f, int n) {
  // Position of the destination centre, counted from source pixel centres. For f = 1.6, i = 1
  // gives 0.4375, hence weights 0.5625 on pixel 0 and 0.4375 on pixel 1. For i = 0 it is -0.1875,
  // and both taps fold onto pixel 0 with a total of 1. There are two taps even when shrinking; the
  // filter does not widen.
  double x = (i + 0.5) / f - 0.5, w = 0;
  // Taps outside the image fold onto the edge pixel.
  for (int t = static_cast<int>(std::floor(x)); t <= static_cast<int>(std::floor(x)) + 1; ++t)
    if (std::min(std::max(t, 0), n - 1) == s) w += std::max(0.0, 1 - std::fabs(x - t));
  return w;
}

}  // namespace

TEST(IppResize, AreaAndLinearAgreeWithDoubleReferences) {
  struct Case {
    int Mode;
    double (*Weight)(int, int, double, int);
  } cases[] = {{IPPI_INTER_SUPER, AreaWeight}, {IPPI_INTER_LINEAR, LinearWeight}};
  for (const Case& c : cases)
    for (double f : {0.37, 0.5, 1.6}) {
      // Truncating keeps every destination centre inside the source although f is passed
      // unchanged: 17 * 1.6 = 27.2 gives 27 columns, and the last centre maps to 26.5 / 1.6 =
      // 16.56, below 17.
      const int sw = 17, sh = 11, dw = static_cast<int>(sw * f), dh = static_cast<int>(sh * f);
      Img src(sw, sh, 3), dst(dw, dh, 3);
      ASSERT_EQ(builtin::ippiResizeSqrPixel_8u_C3R(src.Data.data(), {sw, sh}, src.Step, {0, 0, sw, sh},
                                                   dst.Data.data(), dst.Step, {0, 0, dw, dh}, f, f, 0, 0, c.Mode,
                                                   Buffer),
                ippStsNoErr);
      for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x)
          for (int k = 0; k < 3; ++k) {
            double v = 0;
            for (int sy = 0; sy < sh; ++sy)
              for (int sx = 0; sx < sw; ++sx)
                v += c.Weight(x, sx, f, sw) * c.Weight(y, sy, f, sh) * src.At(sx, sy, k);
            // Rounding to an integer accounts for 0.5 and the remaining 0.01 allows for arithmetic
            // error. Rounding to whole numbers between the two axes could exceed that.
            ASSERT_NEAR(dst.At(x, y, k), v, 0.51) << c.Mode << " f " << f << " at " << x << "," << y;
          }
    }
}
