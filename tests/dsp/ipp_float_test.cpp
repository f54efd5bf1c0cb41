// Float vector primitives against scalar references: bit-exact for the
// arithmetic, thresholds, slopes and conversions; within the promised
// accuracy for the vector maths.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "RandomData.h"
#include "dsp/IppBuiltins.h"

using namespace kp;
using kp::test::RandomFloats;
using kp::test::SameBits;
using kp::test::TestLengths;

namespace {

using Unary = std::function<IppStatus(const float* src, float* dst, int len)>;
using Ref = std::function<float(float)>;

// Out-of-place at every pair of misaligned starts, plus in place.
void CheckUnary(const char* name, const Unary& op, const Ref& ref, bool inPlace = true) {
  // Offsets count floats, so 0..3 shifts each pointer by up to 12 bytes, and the sixteen pairs
  // cover source and destination that are misaligned differently from each other.
  for (int len : TestLengths())
    for (int so = 0; so < 4; ++so)
      for (int dOff = 0; dOff < 4; ++dOff) {
        std::vector<float> src = RandomFloats(len + 8);
        // Both buffers start as the same 7s, so the whole-buffer comparison below also catches a
        // write before dOff or past dOff + len.
        std::vector<float> got(len + 8, 7.0f), want = got;
        IppStatus st = op(src.data() + so, got.data() + dOff, len);
        if (len == 0) {
          // An empty run must report the size error and write nothing; want keeps its 7s here.
          ASSERT_EQ(st, ippStsSizeErr) << name;
        } else {
          // Positive IPP statuses are warnings, so this accepts them and fails only on errors,
          // which are negative.
          ASSERT_GE(st, ippStsNoErr) << name;
          for (int i = 0; i < len; ++i) want[dOff + i] = ref(src[so + i]);
        }
        // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
        ASSERT_TRUE(SameBits(got.data(), want.data(), got.size())) << name << " len " << len;
        // One pointer serves as both ends here, so so == dOff runs each of the four starts once.
        // Only the block itself is compared, not the floats around it.
        if (inPlace && len > 0 && so == dOff) {
          std::vector<float> io = src;
          op(io.data() + so, io.data() + so, len);
          ASSERT_TRUE(SameBits(io.data() + so, want.data() + dOff, len)) << name << " in place";
        }
      }
}

}  // namespace

TEST(IppFloat, ArithmeticMatchesScalar) {
  const float c = 3.7f;
  CheckUnary("AddC", [&](const float* s, float* d, int n) { return builtin::ippsAddC_32f(s, c, d, n); },
             [&](float x) { return x + c; });
  // The constant is the left operand: x = 1 gives 2.7, not -2.7.
  CheckUnary("SubCRev", [&](const float* s, float* d, int n) { return builtin::ippsSubCRev_32f(s, c, d, n); },
             [&](float x) { return c - x; });
  CheckUnary("MulC", [&](const float* s, float* d, int n) { return builtin::ippsMulC_32f(s, c, d, n); },
             [&](float x) { return x * c; });
  CheckUnary("Sqr", [](const float* s, float* d, int n) { return builtin::ippsSqr_32f(s, d, n); },
             [](float x) { return x * x; });
  CheckUnary("Copy", [](const float* s, float* d, int n) { return builtin::ippsCopy_32f(s, d, n); },
             [](float x) { return x; });
  // Values above the level become the level and the rest pass unchanged: 2.0 gives 1.5, while -7.0
  // stays.
  CheckUnary("Threshold_GT", [](const float* s, float* d, int n) { return builtin::ippsThreshold_GT_32f(s, d, n, 1.5f); },
             [](float x) { return x > 1.5f ? 1.5f : x; });
}

TEST(IppFloat, InPlaceFormsMatchScalar) {
  // The negative constant makes MulC_I turn 0.0 into -0.0, which the bitwise comparison checks.
  const float c = -0.3f;
  using InPlace = std::function<IppStatus(float*, int)>;
  // Each entry pairs a primitive with its scalar rule. The level or constant sits in the lambda,
  // so all entries share one (pointer, length) signature.
  struct Case {
    const char* name;
    InPlace op;
    Ref ref;
  } cases[] = {
      {"AddC_I", [&](float* p, int n) { return builtin::ippsAddC_32f_I(c, p, n); }, [&](float x) { return x + c; }},
      {"SubCRev_I", [&](float* p, int n) { return builtin::ippsSubCRev_32f_I(c, p, n); }, [&](float x) { return c - x; }},
      {"MulC_I", [&](float* p, int n) { return builtin::ippsMulC_32f_I(c, p, n); }, [&](float x) { return x * c; }},
      {"Sqr_I", [](float* p, int n) { return builtin::ippsSqr_32f_I(p, n); }, [](float x) { return x * x; }},
      {"Threshold_GT_I", [](float* p, int n) { return builtin::ippsThreshold_GT_32f_I(p, n, 0.0f); },
       [](float x) { return x > 0.0f ? 0.0f : x; }},
      {"Threshold_LT_I", [](float* p, int n) { return builtin::ippsThreshold_LT_32f_I(p, n, -2.0f); },
       [](float x) { return x < -2.0f ? -2.0f : x; }},
  };
  for (const Case& k : cases)
    for (int len : TestLengths())
      for (int off = 0; off < 4; ++off) {
        // got and want start as copies of one random buffer, so the floats outside the block are
        // checked for being left alone.
        std::vector<float> got = RandomFloats(len + 4), want = got;
        IppStatus st = k.op(got.data() + off, len);
        ASSERT_EQ(st, len ? ippStsNoErr : ippStsSizeErr) << k.name;
        // want is input and output at once; each element is read once, before its own result
        // replaces it.
        for (int i = 0; len && i < len; ++i) want[off + i] = k.ref(want[off + i]);
        ASSERT_TRUE(SameBits(got.data(), want.data(), got.size())) << k.name << " len " << len;
      }
}

TEST(IppFloat, BinaryFormsMatchScalar) {
  for (int len : TestLengths())
    for (int off = 0; off < 4; ++off) {
      // The spare four floats make room for the offsets: a starts at off and b at 3 - off, so the
      // pairs are (0,3), (1,2), (2,1) and (3,0), and the two sources never share an offset.
      std::vector<float> a = RandomFloats(len + 4), b = RandomFloats(len + 4);
      std::vector<float> got(len + 4, 1.0f), want = got;
      ASSERT_EQ(builtin::ippsMul_32f(a.data() + off, b.data() + 3 - off, got.data() + 1, len),
                len ? ippStsNoErr : ippStsSizeErr);
      for (int i = 0; i < len; ++i) want[1 + i] = a[off + i] * b[3 - off + i];
      ASSERT_TRUE(SameBits(got.data(), want.data(), got.size()));

      // The second argument is both operand and destination, so each call gets its own copy of b
      // and b itself stays intact for the reference.
      std::vector<float> m = b, s = b;
      builtin::ippsMul_32f_I(a.data() + off, m.data() + off, len);
      builtin::ippsSub_32f_I(a.data() + off, s.data() + off, len);
      for (int i = 0; i < len; ++i) {
        // The in-place subtraction takes the first argument away from the second: a = 5 and b = 3
        // leave -2.
        float mm = b[off + i] * a[off + i], ss = b[off + i] - a[off + i];
        ASSERT_TRUE(SameBits(&m[off + i], &mm, 1));
        ASSERT_TRUE(SameBits(&s[off + i], &ss, 1));
      }
    }
}

TEST(IppFloat, ThresholdKeepsNaNAndSignedZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Neither NaN > 0 nor -0.0 > 0 holds, so both must pass unchanged; a minimum that returns the
  // bound on unordered or equal operands would lose them. The fifth element repeats the NaN where
  // a four-wide loop has only its tail left.
  float v[5] = {nan, -0.0f, 2.0f, -3.0f, nan};
  builtin::ippsThreshold_GT_32f_I(v, 5, 0.0f);
  EXPECT_TRUE(std::isnan(v[0]) && std::isnan(v[4]));
  EXPECT_TRUE(std::signbit(v[1]));
  EXPECT_EQ(v[2], 0.0f);
  EXPECT_EQ(v[3], -3.0f);
  // The values straddle the level 8, with 8 itself staying. The comparison must be signed: read as
  // unsigned, -5 and INT32_MIN would count as large and be clamped.
  Ipp32s w[9] = {-5, 0, 7, 8, 9, INT32_MAX, INT32_MIN, 8, 100};
  builtin::ippsThreshold_GT_32s_I(w, 9, 8);
  const Ipp32s want[9] = {-5, 0, 7, 8, 8, 8, INT32_MIN, 8, 8};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(w[i], want[i]) << i;
}

TEST(IppFloat, Threshold32sMatchesScalar) {
  for (int len : TestLengths()) {
    // One spare element on each side of the block, compared along with it at the end.
    std::vector<Ipp32s> got(len + 2);
    // The generator's 32 bits are reinterpreted as signed, so negative values occur as well as
    // values above the level.
    for (auto& x : got) x = static_cast<Ipp32s>(kp::test::Rng()());
    std::vector<Ipp32s> want = got;
    builtin::ippsThreshold_GT_32s_I(got.data() + 1, len, 12345);
    for (int i = 0; i < len; ++i) want[1 + i] = std::min(want[1 + i], 12345);
    ASSERT_EQ(got, want);
  }
}

TEST(IppFloat, VectorSlopeIsComputedInDouble) {
  for (int len : TestLengths())
    for (int off = 0; off < 4; ++off) {
      std::vector<float> got(len + 4, 9.0f), want = got;
      // Neither constant is exact in binary, so doing the sum in float would round differently
      // from doing it in double and would show in the bits.
      const double o = -12.3456789012, s = 0.1000000003;
      ASSERT_EQ(builtin::ippsVectorSlope_32f(got.data() + off, len, o, s), len ? ippStsNoErr : ippStsSizeErr);
      // Each element comes from its own index and is rounded to float once. A running sum would
      // gather error over the long block, whose last index is 4132.
      for (int i = 0; i < len; ++i) want[off + i] = static_cast<float>(o + s * i);
      ASSERT_TRUE(SameBits(got.data(), want.data(), got.size())) << len;
    }
}

TEST(IppFloat, SqrtIsExactAndFlagsNegatives) {
  // The random input has negatives, so the lambda passes absolute values from a copy. The extra
  // 0.0f keeps that copy's pointer non-null at length 0, so the size error is what gets tested.
  // In-place checking is off because the copy means source and destination are never one buffer.
  CheckUnary("Sqrt_A11", [](const float* s, float* d, int n) {
    std::vector<float> a(s, s + n);
    a.push_back(0.0f);
    for (auto& x : a) x = std::fabs(x);
    return builtin::ippsSqrt_32f_A11(a.data(), d, n); }, [](float x) { return std::sqrt(std::fabs(x)); }, false);
  // IEEE square root keeps the sign of negative zero, and -0.0f must not raise the domain status.
  float v[6] = {4.0f, -0.0f, 2.0f, 9.0f, 16.0f, 0.25f};
  float r[6];
  EXPECT_EQ(builtin::ippsSqrt_32f_A21(v, r, 6), ippStsNoErr);
  EXPECT_EQ(r[0], 2.0f);
  EXPECT_TRUE(std::signbit(r[1]));
  EXPECT_EQ(r[5], 0.5f);
  for (int at : {0, 4, 5}) {  // in the vector body and in the tail
    // The array is rebuilt each round, so exactly one negative is present and a single bad element
    // must set the status for the whole call.
    float w[6] = {1, 1, 1, 1, 1, 1};
    w[at] = -1.0f;
    EXPECT_EQ(builtin::ippsSqrt_32f_A11(w, r, 6), ippStsDomain) << at;
    EXPECT_TRUE(std::isnan(r[at]));
  }
}

TEST(IppFloat, ExpAndAtanAreAccurate) {
  // Within -20..20, exp stays between about 2e-9 and 4.9e8, well inside the normal float range, so
  // plain success is expected.
  std::vector<float> x = RandomFloats(2000, 20.0f), e(2000), a(2000);
  ASSERT_EQ(builtin::ippsExp_32f_A11(x.data(), e.data(), 2000), ippStsNoErr);
  ASSERT_EQ(builtin::ippsAtan_32f_A11(x.data(), a.data(), 2000), ippStsNoErr);
  for (int i = 0; i < 2000; ++i) {
    // The bound for exp is relative, since its results span many magnitudes; atan stays below pi/2
    // in size and gets an absolute bound.
    EXPECT_NEAR(e[i], std::exp(static_cast<double>(x[i])), std::exp(static_cast<double>(x[i])) * 2.5e-7);
    EXPECT_NEAR(a[i], std::atan(static_cast<double>(x[i])), 2.5e-7);
  }
  // exp(100) is about 2.7e43, beyond the largest float of about 3.4e38, so the result is infinity
  // and one such element flags the call.
  float big[2] = {100.0f, 1.0f}, out[2];
  EXPECT_EQ(builtin::ippsExp_32f_A11(big, out, 2), ippStsOverflow);
  EXPECT_TRUE(std::isinf(out[0]));
}

namespace {
// Exact reference: the float times 2^-sf in long double, rounded by mode.
Ipp32s ConvertRef(float x, IppRoundMode mode, int sf) {
  // NaN has no defined integer conversion, so the rule is fixed here as 0, ahead of the
  // arithmetic.
  if (std::isnan(x)) return 0;
  // A positive sf divides and a negative one multiplies: 5 becomes 2.5 at sf 1 and 10 at sf -1.
  long double v = std::ldexp(static_cast<long double>(x), -sf);
  long double r;
  if (mode == ippRndZero) {
    r = std::trunc(v);
  } else if (mode == ippRndFinancial) {
    r = std::round(v);  // halves away from zero
  } else {
    // Ties go to the even neighbour: 2.5 has floor 2 and stays 2, while -2.5 has floor -3, which
    // is odd, and moves up to -2. For infinity f is NaN, both tests fail and r stays infinite for
    // the clamp.
    r = std::floor(v);
    long double f = v - r;
    if (f > 0.5L || (f == 0.5L && std::fmod(r, 2.0L) != 0)) r += 1;
  }
  // Clamping must come before the cast, because casting an out-of-range value to an integer is
  // undefined.
  if (r >= 2147483647.0L) return INT32_MAX;
  if (r <= -2147483648.0L) return INT32_MIN;
  return static_cast<Ipp32s>(r);
}
}  // namespace

TEST(IppFloat, ConvertRoundsScalesAndSaturates) {
  // The outer factors force the extremes: at -40 nearly any nonzero input saturates, and at 40 the
  // random values vanish to 0.
  for (IppRoundMode mode : {ippRndZero, ippRndNear, ippRndFinancial})
    for (int sf : {-40, -31, -8, -1, 0, 1, 3, 31, 40})
      for (int len : TestLengths()) {
        std::vector<float> src = RandomFloats(len + 3, 1e6f);
        // The call starts at src + 1, so these become its first three elements; the length test
        // keeps all three inside the block. 3e9 saturates at sf 0 but fits at sf 1, as 1.5e9.
        if (len > 3) {
          src[1] = std::numeric_limits<float>::quiet_NaN();
          src[2] = std::numeric_limits<float>::infinity();
          src[3] = 3e9f;
        }
        std::vector<Ipp32s> got(len + 3, 77);
        ASSERT_EQ(builtin::ippsConvert_32f32s_Sfs(src.data() + 1, got.data() + 2, len, mode, sf),
                  len ? ippStsNoErr : ippStsSizeErr);
        for (int i = 0; i < len; ++i)
          ASSERT_EQ(got[2 + i], ConvertRef(src[1 + i], mode, sf))
              << "mode " << mode << " sf " << sf << " x " << src[1 + i];
        EXPECT_EQ(got[0], 77);
        EXPECT_EQ(got[1], 77);
      }
}

TEST(IppFloat, ConvertTiesAndErrors) {
  // The last two values sit at the limits: 2147483520 is the largest float below 2^31 and must not
  // be clamped, and -2^31 is exactly INT32_MIN.
  const float x[8] = {0.5f, 1.5f, 2.5f, -0.5f, -1.5f, -2.5f, 2147483520.0f, -2147483648.0f};
  const Ipp32s nearWant[8] = {0, 2, 2, 0, -2, -2, 2147483520, INT32_MIN};
  const Ipp32s finWant[8] = {1, 2, 3, -1, -2, -3, 2147483520, INT32_MIN};
  Ipp32s r[8];
  builtin::ippsConvert_32f32s_Sfs(x, r, 8, ippRndNear, 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r[i], nearWant[i]) << i;
  builtin::ippsConvert_32f32s_Sfs(x, r, 8, ippRndFinancial, 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r[i], finWant[i]) << i;
  EXPECT_EQ(builtin::ippsConvert_32f32s_Sfs(x, r, 8, 7, 0), ippStsRoundModeNotSupportedErr);
  EXPECT_EQ(builtin::ippsConvert_32f32s_Sfs(nullptr, r, 8, ippRndNear, 0), ippStsNullPtrErr);
}

// Each call has a single bad argument, so the expected status does not depend on the order in
// which a primitive checks them.
TEST(IppFloat, NullPointersAndSizes) {
  float a[4] = {};
  EXPECT_EQ(builtin::ippsAddC_32f(nullptr, 1, a, 4), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsAddC_32f_I(1, nullptr, 4), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsMul_32f(a, a, nullptr, 4), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsSub_32f_I(a, a, -1), ippStsSizeErr);
  EXPECT_EQ(builtin::ippsSqrt_32f_A11(a, nullptr, 4), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsExp_32f_A11(a, a, 0), ippStsSizeErr);
  EXPECT_EQ(builtin::ippsAtan_32f_A11(nullptr, a, 1), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsVectorSlope_32f(nullptr, 4, 0, 1), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsThreshold_LT_32f_I(a, 0, 0), ippStsSizeErr);
}
