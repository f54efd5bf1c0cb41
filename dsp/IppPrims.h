// Process-wide procedure variables of the vector primitives. Each is bound at
// start-up to our built-in implementation and may be replaced by the export of
// the same name from the primitive library, when that library is installed.
// Callers always call through the variable.
#pragma once
#include "dsp/IppTypes.h"

namespace kp {

// Audio and list moves.
extern IppStatus(IPP_CALL* ippsZero_64s)(Ipp64s* pDst, int len);
extern IppStatus(IPP_CALL* ippsCopy_64s)(const Ipp64s* pSrc, Ipp64s* pDst, int len);
extern IppStatus(IPP_CALL* ippsCopy_8u)(const Ipp8u* pSrc, Ipp8u* pDst, int len);
extern IppStatus(IPP_CALL* ippsMove_8u)(const Ipp8u* pSrc, Ipp8u* pDst, int len);

}  // namespace kp
