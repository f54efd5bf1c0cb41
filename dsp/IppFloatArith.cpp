// Float vector arithmetic: constants, differences, products and squares.
#include "dsp/IppBuiltins.h"
#include "dsp/IppCheck.h"
#include "dsp/SimdMap.h"

namespace kp {
namespace builtin {

using simd::Map1;
using simd::Map2;

// A null pointer is reported before a bad length, and either one returns before pDst is written.
IppStatus IPP_CALL ippsAddC_32f(const Ipp32f* pSrc, Ipp32f val, Ipp32f* pDst, int len) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_LEN(len);
  const __m128 v = _mm_set1_ps(val);
  // The vector and scalar lambdas must state the same operation, or a result would depend on which
  // of them handled the element.
  Map1(pSrc, pDst, len, [v](__m128 x) { return _mm_add_ps(x, v); }, [val](float x) { return x + val; });
  return ippStsNoErr;
}

IppStatus IPP_CALL ippsAddC_32f_I(Ipp32f val, Ipp32f* pSrcDst, int len) {
  // Source and destination are the same buffer here, and the checks are left to the callee.
  return ippsAddC_32f(pSrcDst, val, pSrcDst, len);
}

IppStatus IPP_CALL ippsSub_32f_I(const Ipp32f* pSrc, Ipp32f* pSrcDst, int len) {
  KP_IPP_PTR2(pSrc, pSrcDst);
  KP_IPP_LEN(len);
  // Operand order sets the sign: pSrcDst comes first, so 5 in pSrcDst and 2 in pSrc leave 3.
  Map2(pSrcDst, pSrc, pSrcDst, len, [](__m128 a, __m128 b) { return _mm_sub_ps(a, b); },
       [](float a, float b) { return a - b; });
  return ippStsNoErr;
}

// The constant is the minuend: val 1 turns 0.25 into 0.75. With val 0 the signs flip, but under
// round to nearest a zero input gives +0 for either sign.
IppStatus IPP_CALL ippsSubCRev_32f(const Ipp32f* pSrc, Ipp32f val, Ipp32f* pDst, int len) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_LEN(len);
  const __m128 v = _mm_set1_ps(val);
  Map1(pSrc, pDst, len, [v](__m128 x) { return _mm_sub_ps(v, x); }, [val](float x) { return val - x; });
  return ippStsNoErr;
}

IppStatus IPP_CALL ippsSubCRev_32f_I(Ipp32f val, Ipp32f* pSrcDst, int len) {
  return ippsSubCRev_32f(pSrcDst, val, pSrcDst, len);
}

IppStatus IPP_CALL ippsMul_32f(const Ipp32f* pSrc1, const Ipp32f* pSrc2, Ipp32f* pDst, int len) {
  KP_IPP_PTR2(pSrc1, pSrc2);
  KP_IPP_PTR(pDst);
  KP_IPP_LEN(len);
  Map2(pSrc1, pSrc2, pDst, len, [](__m128 a, __m128 b) { return _mm_mul_ps(a, b); },
       [](float a, float b) { return a * b; });
  return ippStsNoErr;
}

IppStatus IPP_CALL ippsMul_32f_I(const Ipp32f* pSrc, Ipp32f* pSrcDst, int len) {
  // The product does not depend on operand order, so passing pSrcDst second is enough to make this
  // the in-place form.
  return ippsMul_32f(pSrc, pSrcDst, pSrcDst, len);
}

IppStatus IPP_CALL ippsMulC_32f(const Ipp32f* pSrc, Ipp32f val, Ipp32f* pDst, int len) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_LEN(len);
  const __m128 v = _mm_set1_ps(val);
  Map1(pSrc, pDst, len, [v](__m128 x) { return _mm_mul_ps(x, v); }, [val](float x) { return x * val; });
  return ippStsNoErr;
}

IppStatus IPP_CALL ippsMulC_32f_I(Ipp32f val, Ipp32f* pSrcDst, int len) {
  return ippsMulC_32f(pSrcDst, val, pSrcDst, len);
}

IppStatus IPP_CALL ippsSqr_32f(const Ipp32f* pSrc, Ipp32f* pDst, int len) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_LEN(len);
  Map1(pSrc, pDst, len, [](__m128 x) { return _mm_mul_ps(x, x); }, [](float x) { return x * x; });
  return ippStsNoErr;
}

IppStatus IPP_CALL ippsSqr_32f_I(Ipp32f* pSrcDst, int len) { return ippsSqr_32f(pSrcDst, pSrcDst, len); }

}  // namespace builtin
}  // namespace kp
