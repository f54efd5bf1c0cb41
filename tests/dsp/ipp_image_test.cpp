// Image copies, borders, fills, scaled arithmetic, alpha composition and the
// box filter against per-pixel references, on ROIs inside larger images so
// that every byte outside the ROI must stay untouched.
#include <gtest/gtest.h>

#include <cmath>

#include "RandomData.h"
#include "dsp/IppBuiltins.h"

using namespace kp;
using kp::test::RandomBytes;

namespace {

// A random image with a padded step; the ROI starts at (1, 2).
struct Image {
  // Step is the row stride in bytes, with five bytes of padding, so code that takes width times
  // channels as the stride lands on wrong pixels. Step must stay declared before Data, whose
  // initializer reads it; members are initialized in declaration order.
  int W, H, Ch, Step;
  std::vector<Ipp8u> Data;
  Image(int w, int h, int ch) : W(w), H(h), Ch(ch), Step(w * ch + 5), Data(RandomBytes(Step * (h + 4))) {}
  // Returns the pixel's first channel and checks no bounds, so callers must size the image for
  // their ROI plus its offset.
  Ipp8u* At(int x, int y) { return Data.data() + Step * y + x * Ch; }
};

// Widths run from a single pixel to 33, so rows fall below, on and just past a multiple of 16
// pixels.
const IppiSize kRois[] = {{1, 1}, {3, 2}, {7, 5}, {16, 3}, {33, 9}};

// Exact scaling reference: v * 2^-sf, ties to even, then 0..255.
Ipp8u ScaledRef(long long v, int sf) {
  // Rounding comes before clamping, and clamping before the cast, which is undefined outside
  // 0..255. For v = -3 and sf = 1, x is -1.5, the floor -2 is even and stays, and the result is 0;
  // v = 200 with sf = -1 gives 400, then 255.
  long double x = std::ldexp(static_cast<long double>(v), -sf);
  long double r = std::floor(x), f = x - r;
  if (f > 0.5L || (f == 0.5L && std::fmod(r, 2.0L) != 0)) r += 1;
  return static_cast<Ipp8u>(r < 0 ? 0 : (r > 255 ? 255 : r));
}

}  // namespace

TEST(IppImage, ChannelCopies) {
  // Copied is the number of channels taken from each source pixel. Where DstCh is larger, the
  // remaining destination channels must keep their old bytes.
  struct Case {
    const char* Name;
    IppStatus(IPP_CALL* Fn)(const Ipp8u*, int, Ipp8u*, int, IppiSize);
    int SrcCh, DstCh, Copied;
  } cases[] = {
      {"C3R", builtin::ippiCopy_8u_C3R, 3, 3, 3},       {"C4R", builtin::ippiCopy_8u_C4R, 4, 4, 4},
      {"C1C4R", builtin::ippiCopy_8u_C1C4R, 1, 4, 1},   {"C3AC4R", builtin::ippiCopy_8u_C3AC4R, 3, 4, 3},
      {"AC4C3R", builtin::ippiCopy_8u_AC4C3R, 4, 3, 3},
  };
  for (const Case& c : cases)
    for (IppiSize roi : kRois) {
      // The two images differ in width, so their steps differ too and mixing them up shows.
      Image src(roi.width + 2, roi.height + 3, c.SrcCh), got(roi.width + 3, roi.height + 4, c.DstCh);
      // Copied after the random fill, so want already holds every byte the call must leave alone,
      // padding included.
      Image want = got;
      for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
          for (int k = 0; k < c.Copied; ++k) want.At(1 + x, 2 + y)[k + (c.SrcCh == 1 ? 2 : 0)] = src.At(1 + x, 2 + y)[k];
      // With the pointer moved two bytes, the call writes every fourth byte from there, and
      // channels 0, 1 and 3 must survive.
      Ipp8u* dst = got.At(1, 2) + (c.SrcCh == 1 ? 2 : 0);  // C1C4: into channel 2
      ASSERT_EQ(c.Fn(src.At(1, 2), src.Step, dst, got.Step, roi), ippStsNoErr) << c.Name;
      ASSERT_EQ(got.Data, want.Data) << c.Name << " " << roi.width << "x" << roi.height;
    }
}

TEST(IppImage, CopyManagedCopiesBytesWhateverTheFlags) {
  for (int flags : {IPP_TEMPORAL_COPY, IPP_NONTEMPORAL_STORE, IPP_NONTEMPORAL_LOAD}) {
    // Rows of 37 bytes from an odd offset leave unaligned ends. Streaming vector stores need
    // aligned addresses, so those ends need ordinary stores, whatever the flag.
    Image src(40, 6, 1), got(41, 7, 1);
    Image want = got;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 37; ++x) *want.At(1 + x, 2 + y) = *src.At(1 + x, 2 + y);
    ASSERT_EQ(builtin::ippiCopyManaged_8u_C1R(src.At(1, 2), src.Step, got.At(1, 2), got.Step, {37, 5}, flags),
              ippStsNoErr);
    EXPECT_EQ(got.Data, want.Data);
  }
}

TEST(IppImage, BorderedCopies) {
  const Ipp8u value[4] = {10, 20, 30, 40};
  for (int ch : {3, 4})
    for (bool replicate : {false, true})
      for (IppiSize roi : kRois)
        for (int top : {0, 1, 3})
          for (int left : {0, 2}) {
            // The destination exceeds the source by left and 3 columns, and by top and 2 rows, so
            // right and bottom borders exist even when top and left are 0.
            const IppiSize dRoi = {roi.width + left + 3, roi.height + top + 2};
            Image src(roi.width + 2, roi.height + 3, ch), got(dRoi.width + 2, dRoi.height + 3, ch);
            Image want = got;
            for (int y = 0; y < dRoi.height; ++y)
              for (int x = 0; x < dRoi.width; ++x) {
                // Maps a destination pixel back to the source. With width 3 and left 2, x = 0
                // gives -2, x = 4 gives 2 and x = 7 gives 5.
                int sx = x - left, sy = y - top;
                // Must be decided before the clamp below, which pulls every coordinate into the
                // source; then -2 becomes 0 and 5 becomes 2, the nearest edge pixels that
                // replication repeats.
                bool inside = sx >= 0 && sy >= 0 && sx < roi.width && sy < roi.height;
                sx = std::min(std::max(sx, 0), roi.width - 1);
                sy = std::min(std::max(sy, 0), roi.height - 1);
                for (int k = 0; k < ch; ++k)
                  want.At(1 + x, 2 + y)[k] = (inside || replicate) ? src.At(1 + sx, 2 + sy)[k] : value[k];
              }
            IppStatus st;
            if (replicate)
              st = (ch == 3 ? builtin::ippiCopyReplicateBorder_8u_C3R : builtin::ippiCopyReplicateBorder_8u_C4R)(
                  src.At(1, 2), src.Step, roi, got.At(1, 2), got.Step, dRoi, top, left);
            else
              st = (ch == 3 ? builtin::ippiCopyConstBorder_8u_C3R : builtin::ippiCopyConstBorder_8u_C4R)(
                  src.At(1, 2), src.Step, roi, got.At(1, 2), got.Step, dRoi, top, left, value);
            ASSERT_EQ(st, ippStsNoErr);
            ASSERT_EQ(got.Data, want.Data) << ch << " " << replicate << " " << top << " " << left;
          }
}

TEST(IppImage, BorderSizeErrors) {
  Ipp8u b[64] = {};
  const Ipp8u v[4] = {};
  // The source and its offset must fit in the destination: here 2 + 2 columns exceed 3, and in the
  // next call 1 + 2 rows exceed 2. A negative offset is refused as well.
  EXPECT_EQ(builtin::ippiCopyConstBorder_8u_C3R(b, 12, {2, 2}, b, 12, {3, 2}, 0, 2, v), ippStsSizeErr);
  EXPECT_EQ(builtin::ippiCopyConstBorder_8u_C3R(b, 12, {2, 2}, b, 12, {3, 2}, 1, 0, v), ippStsSizeErr);
  EXPECT_EQ(builtin::ippiCopyReplicateBorder_8u_C4R(b, 12, {2, 2}, b, 12, {3, 3}, -1, 0), ippStsSizeErr);
  EXPECT_EQ(builtin::ippiCopyConstBorder_8u_C4R(b, 12, {2, 2}, b, 12, {3, 3}, 0, 0, nullptr), ippStsNullPtrErr);
}

TEST(IppImage, SetC3) {
  // One byte per channel and no fourth, so the fill may read only three.
  const Ipp8u value[3] = {1, 2, 3};
  for (IppiSize roi : kRois) {
    Image got(roi.width + 2, roi.height + 3, 3);
    Image want = got;
    for (int y = 0; y < roi.height; ++y)
      for (int x = 0; x < roi.width; ++x)
        for (int k = 0; k < 3; ++k) want.At(1 + x, 2 + y)[k] = value[k];
    ASSERT_EQ(builtin::ippiSet_8u_C3R(value, got.At(1, 2), got.Step, roi), ippStsNoErr);
    ASSERT_EQ(got.Data, want.Data);
  }
}

// The primitives work in place, so want is computed from its own copy of the pixels before the
// call changes got.
TEST(IppImage, ScaledArithmeticRoundsToEvenAndSaturates) {
  enum Op { Add, Sub, Mul };
  struct Case {
    Op Kind;
    int Ch;
    IppStatus(IPP_CALL* Fn)(const Ipp8u*, Ipp8u*, int, IppiSize, int);
  } cases[] = {{Add, 3, builtin::ippiAddC_8u_C3IRSfs}, {Add, 4, builtin::ippiAddC_8u_C4IRSfs},
               {Sub, 3, builtin::ippiSubC_8u_C3IRSfs}, {Sub, 4, builtin::ippiSubC_8u_C4IRSfs},
               {Mul, 3, builtin::ippiMulC_8u_C3IRSfs}};
  const Ipp8u value[4] = {0, 77, 200, 255};
  // The factors reach past the useful range: at -9 any positive result is at least 512 and
  // saturates, while at 40 everything rounds to 0.
  for (const Case& c : cases)
    for (int sf : {-9, -1, 0, 1, 2, 7, 8, 9, 16, 40}) {
      Image got(20, 6, c.Ch);
      Image want = got;
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 17; ++x)
          for (int k = 0; k < c.Ch; ++k) {
            Ipp8u& b = want.At(1 + x, 1 + y)[k];
            // The full result is kept wide and is scaled before it is clamped: 200 + 200 at sf 1
            // is 400 / 2 = 200, whereas clamping first would give 128. A difference such as 10 -
            // 77 stays negative until ScaledRef makes it 0.
            long long v = c.Kind == Add ? b + value[k] : c.Kind == Sub ? b - value[k] : b * value[k];
            b = ScaledRef(v, sf);
          }
      ASSERT_EQ(c.Fn(value, got.At(1, 1), got.Step, {17, 5}, sf), ippStsNoErr);
      ASSERT_EQ(got.Data, want.Data) << "op " << c.Kind << " ch " << c.Ch << " sf " << sf;
    }
  // 3 * 5 / 2 = 7.5 -> 8; 5 * 5 / 2 = 12.5 -> 12 (ties to even).
  Ipp8u px[3] = {3, 5, 1};
  const Ipp8u five[3] = {5, 5, 5};
  builtin::ippiMulC_8u_C3IRSfs(five, px, 3, {1, 1}, 1);
  EXPECT_EQ(px[0], 8);
  EXPECT_EQ(px[1], 12);
  // 1 * 5 / 2 = 2.5, another tie that goes down to the even 2.
  EXPECT_EQ(px[2], 2);
}

TEST(IppImage, AlphaCompOverIsTheFadeFormula) {
  for (int ch : {3, 4})
    for (int o : {0, 1, 100, 128, 254, 255}) {
      Image a(19, 5, ch), b(19, 5, ch), got(19, 5, ch);
      Image want = got;
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 17; ++x)
          for (int k = 0; k < ch; ++k) {
            double s = a.At(1 + x, 1 + y)[k], d = b.At(1 + x, 1 + y)[k];
            // For s = 200, d = 100 and o = 128 this is 100.39 + 49.80 = 150.20, stored as 150. The
            // exact value is a whole number over 255, which is odd, so it is never a tie and the
            // rounding of halves cannot matter.
            want.At(1 + x, 1 + y)[k] = static_cast<Ipp8u>(std::lround(s * o / 255 + d * (1 - o / 255.0)));
          }
      auto fn = ch == 3 ? builtin::ippiAlphaCompC_8u_C3R : builtin::ippiAlphaCompC_8u_C4R;
      // The second image's alpha of 255 makes it opaque, which reduces the general over formula to
      // this plain fade.
      ASSERT_EQ(fn(a.At(1, 1), a.Step, static_cast<Ipp8u>(o), b.At(1, 1), b.Step, 255, got.At(1, 1), got.Step,
                   {17, 4}, ippAlphaOver),
                ippStsNoErr);
      ASSERT_EQ(got.Data, want.Data) << ch << " " << o;
    }
}

TEST(IppImage, AlphaCompOperations) {
  // The alphas are 0.6 and 0.2, which gives each operation its own result: over is 120 + 8 = 128,
  // in 24, out 96, atop 32, xor 104 and plus 140. A mix-up between two operations therefore fails.
  const Ipp8u A = 200, B = 100, a1 = 153, a2 = 51;
  const double x = a1 / 255.0, y = a2 / 255.0;
  // The premultiplied forms use the colours as they are: over gives 200 + 100 * 0.4 = 240, and
  // plus gives 300, capped at 255.
  struct Case {
    IppiAlphaType Type;
    double Want;
  } cases[] = {
      {ippAlphaOver, A * x + B * y * (1 - x)}, {ippAlphaIn, A * x * y},
      {ippAlphaOut, A * x * (1 - y)},          {ippAlphaATop, A * x * y + B * y * (1 - x)},
      {ippAlphaXor, A * x * (1 - y) + B * y * (1 - x)}, {ippAlphaPlus, std::min(255.0, A * x + B * y)},
      {ippAlphaOverPremul, std::min(255.0, A + B * (1 - x))}, {ippAlphaPlusPremul, 255.0},
  };
  for (const Case& c : cases) {
    Ipp8u pa[3] = {A, A, A}, pb[3] = {B, B, B}, out[3] = {};
    ASSERT_EQ(builtin::ippiAlphaCompC_8u_C3R(pa, 3, a1, pb, 3, a2, out, 3, {1, 1}, c.Type), ippStsNoErr);
    EXPECT_EQ(out[0], std::lround(c.Want)) << c.Type;
  }
  Ipp8u p[4] = {};
  // The other arguments are valid, so the unsupported operation number alone must produce this
  // status.
  EXPECT_EQ(builtin::ippiAlphaCompC_8u_C4R(p, 4, 1, p, 4, 1, p, 4, {1, 1}, 12), ippStsAlphaTypeErr);
}

TEST(IppImage, AlphaPremulRoundsAndKeepsAlpha) {
  Image got(21, 6, 4);
  Image want = got;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 19; ++x) {
      Ipp8u* p = want.At(1 + x, 1 + y);
      // p[3] is outside the loop, so all three colours are scaled by the unchanged alpha: 200 with
      // alpha 128 gives 100.39, stored as 100.
      for (int k = 0; k < 3; ++k) p[k] = static_cast<Ipp8u>(std::lround(p[k] * p[3] / 255.0));
    }
  ASSERT_EQ(builtin::ippiAlphaPremul_8u_AC4IR(got.At(1, 1), got.Step, {19, 4}), ippStsNoErr);
  EXPECT_EQ(got.Data, want.Data);
}

TEST(IppImage, FilterBoxIsTheRoundedWindowMean) {
  // Anchor is the mask cell that lies over the output pixel. A 5x3 mask with anchor (4, 0) covers
  // columns x - 4 to x and rows y to y + 2.
  struct Case {
    IppiSize Mask;
    IppiPoint Anchor;
  } cases[] = {{{1, 1}, {0, 0}}, {{3, 3}, {1, 1}}, {{2, 2}, {0, 1}}, {{5, 3}, {4, 0}}, {{4, 1}, {2, 0}}};
  for (int ch : {3, 4})
    for (const Case& c : cases)
      for (IppiSize roi : {IppiSize{1, 1}, IppiSize{6, 4}, IppiSize{17, 9}}) {
        // The ROI sits 4 pixels in from the left and top, with at least 4 more on the other sides.
        // The farthest reach here is 4, so no window leaves the image.
        Image img(roi.width + 8, roi.height + 8, ch);
        Image want = img;
        const int ox = 4, oy = 4;  // ROI origin
        const int n = c.Mask.width * c.Mask.height;
        for (int y = 0; y < roi.height; ++y)
          for (int x = 0; x < roi.width; ++x)
            for (int k = 0; k < ch; ++k) {
              int sum = 0;
              for (int j = 0; j < c.Mask.height; ++j)
                for (int i = 0; i < c.Mask.width; ++i)
                  sum += img.At(ox + x - c.Anchor.x + i, oy + y - c.Anchor.y + j)[k];
              // Integer rounding to nearest, ties to even: with n = 4, a sum of 10 gives q = 2, r
              // = 2 and stays 2, while 14 gives q = 3, r = 2 and becomes 4.
              int q = sum / n, r = sum % n;
              if (2 * r > n || (2 * r == n && (q & 1))) ++q;
              want.At(ox + x, oy + y)[k] = static_cast<Ipp8u>(q);
            }
        auto fn = ch == 3 ? builtin::ippiFilterBox_8u_C3IR : builtin::ippiFilterBox_8u_C4IR;
        ASSERT_EQ(fn(img.At(ox, oy), img.Step, roi, c.Mask, c.Anchor), ippStsNoErr);
        // Comparing all the data also proves that the border pixels the windows read were not
        // written.
        ASSERT_EQ(img.Data, want.Data) << ch << " mask " << c.Mask.width << "x" << c.Mask.height;
      }
}

TEST(IppImage, ArgumentErrors) {
  Ipp8u b[256] = {};
  const Ipp8u v[4] = {};
  // Null pointers, empty or negative ROIs, and zero or negative steps each have their own status.
  EXPECT_EQ(builtin::ippiCopy_8u_C4R(nullptr, 16, b, 16, {2, 2}), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippiCopy_8u_C4R(b, 16, b + 64, 16, {0, 2}), ippStsSizeErr);
  EXPECT_EQ(builtin::ippiCopy_8u_C3R(b, 0, b + 64, 16, {2, 2}), ippStsStepErr);
  EXPECT_EQ(builtin::ippiCopy_8u_C1C4R(b, 16, b + 64, -16, {2, 2}), ippStsStepErr);
  EXPECT_EQ(builtin::ippiSet_8u_C3R(nullptr, b, 16, {2, 2}), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippiAddC_8u_C3IRSfs(v, b, 16, {2, -1}, 0), ippStsSizeErr);
  EXPECT_EQ(builtin::ippiMulC_8u_C3IRSfs(nullptr, b, 16, {2, 2}, 0), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippiAlphaCompC_8u_C3R(b, 16, 1, nullptr, 16, 1, b, 16, {2, 2}, ippAlphaOver), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippiAlphaPremul_8u_AC4IR(b, 0, {2, 2}), ippStsStepErr);
  // No anchor fits a mask of width 0, so the mask size has to be checked before the anchor.
  EXPECT_EQ(builtin::ippiFilterBox_8u_C4IR(b + 64, 16, {2, 2}, {0, 3}, {0, 0}), ippStsMaskSizeErr);
  // Anchors run from 0 to the mask size minus 1, so 3 is just too large for a width of 3, and -1
  // is too small.
  EXPECT_EQ(builtin::ippiFilterBox_8u_C4IR(b + 64, 16, {2, 2}, {3, 3}, {3, 0}), ippStsAnchorErr);
  EXPECT_EQ(builtin::ippiFilterBox_8u_C3IR(b + 64, 16, {2, 2}, {3, 3}, {1, -1}), ippStsAnchorErr);
  EXPECT_EQ(builtin::ippiFilterBox_8u_C3IR(b + 64, 16, {0, 2}, {3, 3}, {1, 1}), ippStsSizeErr);
}
