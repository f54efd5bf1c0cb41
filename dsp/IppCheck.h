// Argument checks shared by the built-in primitives, in IPP's order: null
// pointers first, then sizes, then steps.
#pragma once
#include "dsp/IppTypes.h"

#define KP_IPP_PTR(p)                   \
  do {                                  \
    if (!(p)) return ippStsNullPtrErr;  \
  } while (0)
#define KP_IPP_PTR2(a, b) \
  do {                    \
    KP_IPP_PTR(a);        \
    KP_IPP_PTR(b);        \
  } while (0)
#define KP_IPP_LEN(n)                   \
  do {                                  \
    if ((n) <= 0) return ippStsSizeErr; \
  } while (0)
#define KP_IPP_ROI(r)                                               \
  do {                                                              \
    if ((r).width <= 0 || (r).height <= 0) return ippStsSizeErr;    \
  } while (0)
#define KP_IPP_STEP(s)                  \
  do {                                  \
    if ((s) <= 0) return ippStsStepErr; \
  } while (0)
