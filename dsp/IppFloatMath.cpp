// Square roots, exponentials, arc tangents, thresholds, slopes and the float
// to integer conversion.
#include <emmintrin.h>

#include <cmath>
#include <limits>

#include "dsp/IppBuiltins.h"
#include "dsp/IppCheck.h"
#include "dsp/SimdMap.h"

namespace kp {
namespace builtin {

namespace {

// A negative input does not stop the run: every element is written first, and the status only
// tells that at least one was out of domain.
IppStatus Sqrt(const Ipp32f* pSrc, Ipp32f* pDst, Ipp32s len) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_LEN(len);
  // A negative argument (not -0) yields NaN and the domain warning.
  const __m128 zero = _mm_setzero_ps();
  // Sticky per-lane mask: once a group of four has a negative value in a lane, that lane stays
  // set. NaN compares false, so a NaN input passes through without the warning.
  __m128 negative = zero;
  bool negativeTail = false;
  int i = 0;
  for (; i + 4 <= len; i += 4) {
    __m128 x = _mm_loadu_ps(pSrc + i);
    negative = _mm_or_ps(negative, _mm_cmplt_ps(x, zero));
    _mm_storeu_ps(pDst + i, _mm_sqrt_ps(x));
  }
  for (; i < len; ++i) {
    float x = pSrc[i];
    negativeTail |= x < 0.0f;
    pDst[i] = std::sqrt(x);
  }
  // movemask gathers the four lane signs into one integer, nonzero if the vector loop met a
  // negative value; the tail loop's flag is joined to it.
  return (_mm_movemask_ps(negative) || negativeTail) ? ippStsDomain : ippStsNoErr;
}

}  // namespace

// Shares Sqrt with ippsSqrt_32f_A21, so both entries give the same values and status.
IppStatus IPP_CALL ippsSqrt_32f_A11(const Ipp32f* pSrc, Ipp32f* pDst, Ipp32s len) {
  return Sqrt(pSrc, pDst, len);
}

IppStatus IPP_CALL ippsSqrt_32f_A21(const Ipp32f* pSrc, Ipp32f* pDst, Ipp32s len) {
  return Sqrt(pSrc, pDst, len);
}

IppStatus IPP_CALL ippsExp_32f_A11(const Ipp32f* pSrc, Ipp32f* pDst, Ipp32s len) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_LEN(len);
  bool overflow = false;
  for (int i = 0; i < len; ++i) {
    float x = pSrc[i];
    float y = std::exp(x);
    // Only a finite input that becomes infinite counts as overflow: 89 exceeds the float range and
    // sets the flag, 88 does not, and an infinite input legitimately gives infinity. Underflow to
    // zero is not reported.
    overflow |= std::isinf(y) && std::isfinite(x);
    pDst[i] = y;
  }
  return overflow ? ippStsOverflow : ippStsNoErr;
}

// Results are radians within -pi/2 to pi/2. Infinities map to the ends of that range, so no input
// needs a warning status.
IppStatus IPP_CALL ippsAtan_32f_A11(const Ipp32f* pSrc, Ipp32f* pDst, Ipp32s len) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_LEN(len);
  for (int i = 0; i < len; ++i) pDst[i] = std::atan(pSrc[i]);
  return ippStsNoErr;
}

// min(level, x) in SSE returns x when x is NaN and keeps x when equal, which
// is exactly "x > level ? level : x"; max likewise for "x < level".
IppStatus IPP_CALL ippsThreshold_GT_32f(const Ipp32f* pSrc, Ipp32f* pDst, int len, Ipp32f level) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_LEN(len);
  const __m128 l = _mm_set1_ps(level);
  simd::Map1(pSrc, pDst, len, [l](__m128 x) { return _mm_min_ps(l, x); },
             [level](float x) { return x > level ? level : x; });
  return ippStsNoErr;
}

IppStatus IPP_CALL ippsThreshold_GT_32f_I(Ipp32f* pSrcDst, int len, Ipp32f level) {
  return ippsThreshold_GT_32f(pSrcDst, pSrcDst, len, level);
}

IppStatus IPP_CALL ippsThreshold_LT_32f_I(Ipp32f* pSrcDst, int len, Ipp32f level) {
  KP_IPP_PTR(pSrcDst);
  KP_IPP_LEN(len);
  const __m128 l = _mm_set1_ps(level);
  // x has to stay the second operand: swapped, a NaN sample would become level here but stay NaN
  // in the scalar lambda.
  simd::Map1(pSrcDst, pSrcDst, len, [l](__m128 x) { return _mm_max_ps(l, x); },
             [level](float x) { return x < level ? level : x; });
  return ippStsNoErr;
}

IppStatus IPP_CALL ippsThreshold_GT_32s_I(Ipp32s* pSrcDst, int len, Ipp32s level) {
  KP_IPP_PTR(pSrcDst);
  KP_IPP_LEN(len);
  const __m128i l = _mm_set1_epi32(level);
  int i = 0;
  for (; i + 4 <= len; i += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(pSrcDst + i);
    __m128i x = _mm_loadu_si128(p);
    __m128i above = _mm_cmpgt_epi32(x, l);
    // SSE2 has no signed 32-bit minimum, so the compare mask selects instead. With level 10, a 12
    // gives an all-ones mask and takes level, while a 7 gives a zero mask and keeps itself.
    _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(above, l), _mm_andnot_si128(above, x)));
  }
  for (; i < len; ++i)
    if (pSrcDst[i] > level) pSrcDst[i] = level;
  return ippStsNoErr;
}

// Each element is computed from its own index in double precision rather than by adding slope
// repeatedly, so rounding errors do not build up along the vector. Offset 1 and slope 0.5 give 1,
// 1.5, 2, 2.5, 3.
IppStatus IPP_CALL ippsVectorSlope_32f(Ipp32f* pDst, int len, Ipp64f offset, Ipp64f slope) {
  KP_IPP_PTR(pDst);
  KP_IPP_LEN(len);
  const __m128d o = _mm_set1_pd(offset), s = _mm_set1_pd(slope), four = _mm_set1_pd(4.0);
  // _mm_set_pd takes the high lane first, so n0 holds indices 0 and 1 and n1 holds 2 and 3. Both
  // advance by four per turn, in step with i.
  __m128d n0 = _mm_set_pd(1.0, 0.0), n1 = _mm_set_pd(3.0, 2.0);
  int i = 0;
  for (; i + 4 <= len; i += 4) {
    __m128 lo = _mm_cvtpd_ps(_mm_add_pd(o, _mm_mul_pd(s, n0)));
    __m128 hi = _mm_cvtpd_ps(_mm_add_pd(o, _mm_mul_pd(s, n1)));
    // Each conversion leaves its two floats in the low half; movelh joins the two halves in index
    // order.
    _mm_storeu_ps(pDst + i, _mm_movelh_ps(lo, hi));
    n0 = _mm_add_pd(n0, four);
    n1 = _mm_add_pd(n1, four);
  }
  for (; i < len; ++i) pDst[i] = static_cast<float>(offset + slope * static_cast<double>(i));
  return ippStsNoErr;
}

namespace {

// Round to an integer in double, independent of the current rounding mode.
inline double RoundBy(double v, IppRoundMode mode) {
  if (mode == ippRndZero) return std::trunc(v);
  double f = std::floor(v), frac = v - f;
  // Halves go away from zero: 2.5 becomes 3 and, through the mirrored branch, -2.5 becomes -3.
  if (mode == ippRndFinancial) return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
  // Halves go to the even neighbour: 2.5 has floor 2 and stays, 3.5 has floor 3 and moves to 4,
  // -2.5 has floor -3 and moves to -2. For an infinity frac is NaN, both tests fail and f stays
  // infinite for the saturation step.
  if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
  return f;
}

inline Ipp32s SaturateToInt32(double r) {
  // NaN must be caught first, because it fails both range tests below and would reach the cast.
  // Casting a NaN or an out-of-range double to an integer is undefined.
  if (r != r) return 0;
  if (r >= 2147483647.0) return std::numeric_limits<Ipp32s>::max();
  if (r <= -2147483648.0) return std::numeric_limits<Ipp32s>::min();
  return static_cast<Ipp32s>(r);
}

}  // namespace

// Each result is the source times 2^-scaleFactor, rounded and then saturated. With factor 2, 10
// becomes 2.5, which gives 2 in the near and zero modes and 3 in the financial mode.
IppStatus IPP_CALL ippsConvert_32f32s_Sfs(const Ipp32f* pSrc, Ipp32s* pDst, int len,
                                         IppRoundMode rndMode, int scaleFactor) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_LEN(len);
  if (rndMode != ippRndZero && rndMode != ippRndNear && rndMode != ippRndFinancial)
    return ippStsRoundModeNotSupportedErr;
  int i = 0;
  // Fast path: a power-of-two scale within +-31 is exact in single precision
  // (or rounds to zero anyway), and the SSE conversion rounds as the mode
  // asks when the control register says "to nearest".
  const bool nearMode = rndMode == ippRndNear && (_mm_getcsr() & 0x6000) == 0;
  // When this test fails, i stays 0 and the scalar loop below converts the whole vector.
  if ((nearMode || rndMode == ippRndZero) && scaleFactor >= -31 && scaleFactor <= 31) {
    const __m128 scale = _mm_set1_ps(std::ldexp(1.0f, -scaleFactor));
    const __m128 top = _mm_set1_ps(2147483648.0f);
    const __m128i maxInt = _mm_set1_epi32(0x7FFFFFFF);
    for (; i + 4 <= len; i += 4) {
      __m128 x = _mm_mul_ps(_mm_loadu_ps(pSrc + i), scale);
      __m128i r = nearMode ? _mm_cvtps_epi32(x) : _mm_cvttps_epi32(x);
      // The SSE conversion returns 0x80000000 for NaN and for anything out of range. That is
      // already right for large negative values, so only lanes at or above 2^31 are replaced by
      // the maximum and NaN lanes are cleared to 0, matching SaturateToInt32.
      __m128i high = _mm_castps_si128(_mm_cmpge_ps(x, top));
      __m128i nan = _mm_castps_si128(_mm_cmpunord_ps(x, x));
      r = _mm_or_si128(_mm_andnot_si128(high, r), _mm_and_si128(high, maxInt));
      r = _mm_andnot_si128(nan, r);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst + i), r);
    }
  }
  // The clamp keeps -sf from overflowing for the smallest int. It changes no result: float
  // magnitudes lie between 2^-149 and 2^128, so a shift of 1100 already saturates or rounds to
  // zero.
  const int sf = scaleFactor < -1100 ? -1100 : (scaleFactor > 1100 ? 1100 : scaleFactor);
  for (; i < len; ++i)
    pDst[i] = SaturateToInt32(RoundBy(std::ldexp(static_cast<double>(pSrc[i]), -sf), rndMode));
  return ippStsNoErr;
}

IppStatus IPP_CALL ippsOrC_32u_I(Ipp32u val, Ipp32u* pSrcDst, int len) {
  KP_IPP_PTR(pSrcDst);
  KP_IPP_LEN(len);
  // The cast only carries the bit pattern into a signed parameter; the OR works on bits, so sign
  // has no meaning here.
  const __m128i v = _mm_set1_epi32(static_cast<int>(val));
  int i = 0;
  for (; i + 8 <= len; i += 8) {
    __m128i* p = reinterpret_cast<__m128i*>(pSrcDst + i);
    __m128i a = _mm_loadu_si128(p), b = _mm_loadu_si128(p + 1);
    _mm_storeu_si128(p, _mm_or_si128(a, v));
    _mm_storeu_si128(p + 1, _mm_or_si128(b, v));
  }
  for (; i < len; ++i) pSrcDst[i] |= val;
  return ippStsNoErr;
}

}  // namespace builtin
}  // namespace kp
