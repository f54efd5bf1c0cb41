// Constant-alpha composition and premultiplication.
#include <emmintrin.h>

#include "dsp/IppBuiltins.h"
#include "dsp/IppCheck.h"

namespace kp {
namespace builtin {

namespace {

// Every operation is result = (A * ka + B * kb) / 255^2 with weights from
// the two alphas (on a 255 scale), rounded to nearest (255^2 is odd, so
// there are no ties) and saturated.
bool Weights(IppiAlphaType type, int a1, int a2, int& ka, int& kb) {
  const int n1 = 255 - a1, n2 = 255 - a2;
  switch (type) {
    case ippAlphaOver: ka = a1 * 255; kb = a2 * n1; return true;
    case ippAlphaIn: ka = a1 * a2; kb = 0; return true;
    case ippAlphaOut: ka = a1 * n2; kb = 0; return true;
    case ippAlphaATop: ka = a1 * a2; kb = a2 * n1; return true;
    case ippAlphaXor: ka = a1 * n2; kb = a2 * n1; return true;
    case ippAlphaPlus: ka = a1 * 255; kb = a2 * 255; return true;
    // Premultiplied sources already carry their own alpha.
    case ippAlphaOverPremul: ka = 255 * 255; kb = 255 * n1; return true;
    case ippAlphaInPremul: ka = 255 * a2; kb = 0; return true;
    case ippAlphaOutPremul: ka = 255 * n2; kb = 0; return true;
    case ippAlphaATopPremul: ka = 255 * a2; kb = 255 * n1; return true;
    case ippAlphaXorPremul: ka = 255 * n2; kb = 255 * n1; return true;
    case ippAlphaPlusPremul: ka = 255 * 255; kb = 255 * 255; return true;
    default: return false;
  }
}

// round(x / 255) for 0 <= x <= 255 * 255, exactly, in 16-bit lanes.
inline __m128i Div255(__m128i x) {
  const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// When both weights are whole multiples of 255 with k1 + k2 <= 255 (the
// usual "over" of a fade, with the second alpha 255), every byte is
// round((A * k1 + B * k2) / 255), which 16-bit lanes hold exactly. Returns
// how many leading bytes it did.
int BlendRow16(const Ipp8u* a, const Ipp8u* b, Ipp8u* d, int n, int k1, int k2) {
  const __m128i zero = _mm_setzero_si128(), w1 = _mm_set1_epi16(static_cast<short>(k1)),
                w2 = _mm_set1_epi16(static_cast<short>(k2));
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), w1),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(y, zero), w2));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), w1),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(y, zero), w2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(Div255(lo), Div255(hi)));
  }
  return i;
}

IppStatus AlphaCompC(const Ipp8u* pSrc1, int src1Step, Ipp8u alpha1, const Ipp8u* pSrc2, int src2Step,
                     Ipp8u alpha2, Ipp8u* pDst, int dstStep, IppiSize roi, IppiAlphaType type, int ch) {
  KP_IPP_PTR2(pSrc1, pSrc2);
  KP_IPP_PTR(pDst);
  KP_IPP_ROI(roi);
  KP_IPP_STEP(src1Step);
  KP_IPP_STEP(src2Step);
  KP_IPP_STEP(dstStep);
  int ka, kb;
  if (!Weights(type, alpha1, alpha2, ka, kb)) return ippStsAlphaTypeErr;
  const int n = roi.width * ch;
  const bool fast = ka % 255 == 0 && kb % 255 == 0 && ka / 255 + kb / 255 <= 255;
  for (int y = 0; y < roi.height; ++y) {
    const Ipp8u* a = pSrc1 + static_cast<ptrdiff_t>(src1Step) * y;
    const Ipp8u* b = pSrc2 + static_cast<ptrdiff_t>(src2Step) * y;
    Ipp8u* d = pDst + static_cast<ptrdiff_t>(dstStep) * y;
    for (int i = fast ? BlendRow16(a, b, d, n, ka / 255, kb / 255) : 0; i < n; ++i) {
      unsigned r = (static_cast<unsigned>(a[i] * ka + b[i] * kb) + 32512u) / 65025u;
      d[i] = static_cast<Ipp8u>(r > 255 ? 255 : r);
    }
  }
  return ippStsNoErr;
}

}  // namespace

IppStatus IPP_CALL ippiAlphaCompC_8u_C3R(const Ipp8u* pSrc1, int src1Step, Ipp8u alpha1,
                                        const Ipp8u* pSrc2, int src2Step, Ipp8u alpha2, Ipp8u* pDst,
                                        int dstStep, IppiSize roiSize, IppiAlphaType alphaType) {
  return AlphaCompC(pSrc1, src1Step, alpha1, pSrc2, src2Step, alpha2, pDst, dstStep, roiSize,
                    alphaType, 3);
}

IppStatus IPP_CALL ippiAlphaCompC_8u_C4R(const Ipp8u* pSrc1, int src1Step, Ipp8u alpha1,
                                        const Ipp8u* pSrc2, int src2Step, Ipp8u alpha2, Ipp8u* pDst,
                                        int dstStep, IppiSize roiSize, IppiAlphaType alphaType) {
  return AlphaCompC(pSrc1, src1Step, alpha1, pSrc2, src2Step, alpha2, pDst, dstStep, roiSize,
                    alphaType, 4);
}

IppStatus IPP_CALL ippiAlphaPremul_8u_AC4IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize) {
  KP_IPP_PTR(pSrcDst);
  KP_IPP_ROI(roiSize);
  KP_IPP_STEP(srcDstStep);
  // Four pixels at a time: each colour byte times its pixel's alpha, the
  // alpha byte times 255, all divided by 255 exactly.
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i w255 = _mm_and_si128(alphaLane, _mm_set1_epi16(255));
  for (int y = 0; y < roiSize.height; ++y) {
    Ipp8u* p = pSrcDst + static_cast<ptrdiff_t>(srcDstStep) * y;
    int x = 0;
    for (; x + 4 <= roiSize.width; x += 4, p += 16) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
      __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF);
      __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF);
      alo = _mm_or_si128(_mm_andnot_si128(alphaLane, alo), w255);
      ahi = _mm_or_si128(_mm_andnot_si128(alphaLane, ahi), w255);
      lo = Div255(_mm_mullo_epi16(lo, alo));
      hi = Div255(_mm_mullo_epi16(hi, ahi));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
    }
    for (; x < roiSize.width; ++x, p += 4) {
      const unsigned a = p[3];
      if (a == 255) continue;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<Ipp8u>((p[c] * a + 127u) / 255u);
    }
  }
  return ippStsNoErr;
}

}  // namespace builtin
}  // namespace kp
