// The element and status types of the vector primitives, under IPP's names.
#pragma once
#include <cstdint>
#include "base/KP_Types.h"

typedef uint8_t Ipp8u;
typedef int8_t Ipp8s;
typedef uint16_t Ipp16u;
typedef int16_t Ipp16s;
typedef uint32_t Ipp32u;
typedef int32_t Ipp32s;
typedef int64_t Ipp64s;
typedef uint64_t Ipp64u;
typedef float Ipp32f;
typedef double Ipp64f;
typedef int IppStatus;

struct IppiSize {
  int width;
  int height;
};

struct IppiPoint {
  int x;
  int y;
};

struct IppiRect {
  int x;
  int y;
  int width;
  int height;
};

// Status codes: 0 is success, negative values are errors (nothing written),
// positive values are warnings (the result is written).
enum : IppStatus {
  ippStsNoErr = 0,
  ippStsErr = -2,
  ippStsBadArgErr = -5,
  ippStsSizeErr = -6,
  ippStsNullPtrErr = -8,
  ippStsMemAllocErr = -9,
  ippStsStepErr = -14,
  ippStsInterpolationErr = -22,
  ippStsResizeFactorErr = -23,
  ippStsMaskSizeErr = -33,
  ippStsAnchorErr = -34,
  ippStsResizeNoOperationErr = -37,
  ippStsAlphaTypeErr = -59,
  ippStsRoundModeNotSupportedErr = -213,

  ippStsNoOperation = 1,
  ippStsOverflow = 12,
  ippStsUnderflow = 17,
  ippStsDomain = 19,
};

// Rounding of the float to integer conversions.
typedef int IppRoundMode;
enum : IppRoundMode {
  ippRndZero = 0,       // toward zero
  ippRndNear = 1,       // to nearest, ties to even
  ippRndFinancial = 2,  // to nearest, ties away from zero
};

// Operations of the alpha composition primitives; the *Premul forms take
// premultiplied sources.
typedef int IppiAlphaType;
enum : IppiAlphaType {
  ippAlphaOver = 0,
  ippAlphaIn = 1,
  ippAlphaOut = 2,
  ippAlphaATop = 3,
  ippAlphaXor = 4,
  ippAlphaPlus = 5,
  ippAlphaOverPremul = 6,
  ippAlphaInPremul = 7,
  ippAlphaOutPremul = 8,
  ippAlphaATopPremul = 9,
  ippAlphaXorPremul = 10,
  ippAlphaPlusPremul = 11,
};

// Interpolation modes of the resizing primitives.
enum : int {
  IPPI_INTER_NN = 1,
  IPPI_INTER_LINEAR = 2,
  IPPI_INTER_CUBIC = 4,
  IPPI_INTER_SUPER = 8,
  IPPI_INTER_LANCZOS = 16,
  IPPI_ANTIALIASING = 1 << 29,
  IPPI_SUBPIXEL_EDGE = 1 << 30,
};

// Flags of ippiCopyManaged: cache hints only, the copy is the same.
enum : int {
  IPP_TEMPORAL_COPY = 0,
  IPP_NONTEMPORAL_STORE = 1,
  IPP_NONTEMPORAL_LOAD = 2,
};

struct IppLibraryVersion {
  int major;
  int minor;
  int majorBuild;
  int build;
  char targetCpu[4];
  const char* Name;
  const char* Version;
  const char* BuildDate;
};

#define IPP_CALL KP_STDCALL
