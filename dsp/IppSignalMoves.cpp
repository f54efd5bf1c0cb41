// Copies, moves, clears and fills of signal vectors.
#include <cstring>

#include "dsp/IppBuiltins.h"
#include "dsp/IppCheck.h"
#include "dsp/SimdMoves.h"

namespace kp {
namespace builtin {

namespace {
// CopyBytes works forward, so overlapping blocks come out right only when pDst lies at or before
// pSrc; ippsMove_8u takes any overlap.
template <class T>
IppStatus Copy(const T* pSrc, T* pDst, int len) {
  KP_IPP_PTR2(pSrc, pDst);
  // Must precede the cast to size_t, which would turn a negative len into a huge byte count.
  KP_IPP_LEN(len);
  if (pSrc != pDst) simd::CopyBytes(pSrc, pDst, static_cast<size_t>(len) * sizeof(T));
  return ippStsNoErr;
}

// The pattern repeats every 4 bytes whatever T is, so a narrower element needs its value
// replicated across the pattern, and an 8-byte one gets the same word in both halves, as zero
// does.
template <class T>
IppStatus Fill(uint32_t pattern, T* pDst, int len) {
  KP_IPP_PTR(pDst);
  KP_IPP_LEN(len);
  simd::FillPattern32(pDst, pattern, static_cast<size_t>(len) * sizeof(T));
  return ippStsNoErr;
}
}  // namespace

IppStatus IPP_CALL ippsCopy_64s(const Ipp64s* pSrc, Ipp64s* pDst, int len) { return Copy(pSrc, pDst, len); }
IppStatus IPP_CALL ippsCopy_32s(const Ipp32s* pSrc, Ipp32s* pDst, int len) { return Copy(pSrc, pDst, len); }
IppStatus IPP_CALL ippsCopy_32f(const Ipp32f* pSrc, Ipp32f* pDst, int len) { return Copy(pSrc, pDst, len); }
IppStatus IPP_CALL ippsCopy_8u(const Ipp8u* pSrc, Ipp8u* pDst, int len) { return Copy(pSrc, pDst, len); }

IppStatus IPP_CALL ippsMove_8u(const Ipp8u* pSrc, Ipp8u* pDst, int len) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_LEN(len);
  simd::MoveBytes(pSrc, pDst, static_cast<size_t>(len));
  return ippStsNoErr;
}

IppStatus IPP_CALL ippsZero_64s(Ipp64s* pDst, int len) { return Fill(0, pDst, len); }
IppStatus IPP_CALL ippsZero_32s(Ipp32s* pDst, int len) { return Fill(0, pDst, len); }
IppStatus IPP_CALL ippsZero_32f(Ipp32f* pDst, int len) { return Fill(0, pDst, len); }
IppStatus IPP_CALL ippsZero_8u(Ipp8u* pDst, int len) { return Fill(0, pDst, len); }

// The product puts val in all four bytes: 0x7F gives 0x7F7F7F7F. FillPattern32 recognises such a
// pattern and can use its byte string fill for large blocks.
IppStatus IPP_CALL ippsSet_8u(Ipp8u val, Ipp8u* pDst, int len) { return Fill(val * 0x01010101u, pDst, len); }
IppStatus IPP_CALL ippsSet_32s(Ipp32s val, Ipp32s* pDst, int len) {
  return Fill(static_cast<uint32_t>(val), pDst, len);
}
IppStatus IPP_CALL ippsSet_32f(Ipp32f val, Ipp32f* pDst, int len) {
  uint32_t bits;
  // Takes the bit pattern, not the converted value: 1.0f becomes 0x3F800000, where a cast would
  // give 1.
  std::memcpy(&bits, &val, 4);
  return Fill(bits, pDst, len);
}

}  // namespace builtin
}  // namespace kp
