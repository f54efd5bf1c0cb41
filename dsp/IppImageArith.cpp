// In-place image arithmetic with a constant per channel, scaled and
// saturated. Each result depends only on the old byte and its channel, so a
// 256-entry table per channel computes it exactly.
#include "dsp/IppBuiltins.h"
#include "dsp/IppCheck.h"
#include "dsp/IppScale.h"

namespace kp {
namespace builtin {

namespace {

enum class Op { Add, Sub, Mul };

// Ch is both the number of constants read from value and the pixel stride in bytes. The tables are
// rebuilt on each call, a fixed cost of 256 entries per channel whatever the ROI size.
template <int Ch>
IppStatus ApplyC(Op op, const Ipp8u* value, Ipp8u* pSrcDst, int step, IppiSize roi, int scaleFactor) {
  KP_IPP_PTR2(value, pSrcDst);
  KP_IPP_ROI(roi);
  KP_IPP_STEP(step);
  Ipp8u table[Ch][256];
  for (int c = 0; c < Ch; ++c)
    for (int b = 0; b < 256; ++b) {
      // The exact result is kept wide and signed, since it runs from -255 for a subtraction up to
      // 65025 for a product.
      int64_t exact = op == Op::Add ? b + value[c] : op == Op::Sub ? b - value[c] : b * value[c];
      // Scaling comes before saturation: 200 + 100 with factor 1 gives 150, whereas clamping the
      // sum to 255 first would lose that.
      table[c][b] = Saturate8u(ScaleRound(exact, scaleFactor));
    }
  for (int y = 0; y < roi.height; ++y) {
    // Rows are found by step, so padding bytes beyond width * Ch are left alone.
    Ipp8u* p = pSrcDst + static_cast<ptrdiff_t>(step) * y;
    for (int x = 0; x < roi.width; ++x, p += Ch)
      for (int c = 0; c < Ch; ++c) p[c] = table[c][p[c]];
  }
  return ippStsNoErr;
}

}  // namespace

IppStatus IPP_CALL ippiAddC_8u_C3IRSfs(const Ipp8u value[3], Ipp8u* pSrcDst, int srcDstStep,
                                      IppiSize roiSize, int scaleFactor) {
  return ApplyC<3>(Op::Add, value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

IppStatus IPP_CALL ippiAddC_8u_C4IRSfs(const Ipp8u value[4], Ipp8u* pSrcDst, int srcDstStep,
                                      IppiSize roiSize, int scaleFactor) {
  return ApplyC<4>(Op::Add, value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

// The constant is subtracted from the pixel; with factor 0, 50 - 80 saturates to 0.
IppStatus IPP_CALL ippiSubC_8u_C3IRSfs(const Ipp8u value[3], Ipp8u* pSrcDst, int srcDstStep,
                                      IppiSize roiSize, int scaleFactor) {
  return ApplyC<3>(Op::Sub, value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

// The fourth channel is processed like the others, so value[3] matters.
IppStatus IPP_CALL ippiSubC_8u_C4IRSfs(const Ipp8u value[4], Ipp8u* pSrcDst, int srcDstStep,
                                      IppiSize roiSize, int scaleFactor) {
  return ApplyC<4>(Op::Sub, value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

// Products usually need a scale: value 128 with factor 7 leaves a byte unchanged, while 255 with
// factor 8 turns 255 into 254.
IppStatus IPP_CALL ippiMulC_8u_C3IRSfs(const Ipp8u value[3], Ipp8u* pSrcDst, int srcDstStep,
                                      IppiSize roiSize, int scaleFactor) {
  return ApplyC<3>(Op::Mul, value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

}  // namespace builtin
}  // namespace kp
