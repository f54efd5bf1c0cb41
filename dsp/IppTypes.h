// The element and status types of the vector primitives, under IPP's names.
#pragma once
#include <cstdint>
#include "plugin/KP_Types.h"

typedef uint8_t Ipp8u;
typedef int8_t Ipp8s;
typedef uint16_t Ipp16u;
typedef int16_t Ipp16s;
typedef uint32_t Ipp32u;
typedef int32_t Ipp32s;
typedef int64_t Ipp64s;
typedef float Ipp32f;
typedef double Ipp64f;
typedef int IppStatus;

struct IppiSize {
  int width;
  int height;
};

enum : IppStatus {
  ippStsNoErr = 0,
  ippStsSizeErr = -6,
  ippStsNullPtrErr = -8,
};

#define IPP_CALL KP_STDCALL
