// The library services: aligned memory, the denormal switches, threads and
// the version record.
#include <xmmintrin.h>

#include <cstdint>
#include <cstdlib>

#include "dsp/IppBuiltins.h"
#include "dsp/IppCheck.h"

namespace kp {
namespace builtin {

namespace {
constexpr unsigned kFlushToZero = 0x8000;    // MXCSR FZ
constexpr unsigned kDenormAreZero = 0x0040;  // MXCSR DAZ
constexpr unsigned kUnderflowMask = 0x0800;  // MXCSR UM
constexpr size_t kAlign = 64;

const IppLibraryVersion kVersion = {7, 0, 0, 0, {'k', 'p', 0, 0},
                                    "built-in primitives", "7.0", "built in"};
}  // namespace

// 64-byte aligned blocks; the word before the block holds the address that
// malloc returned.
void* IPP_CALL ippMalloc(int len) {
  if (len <= 0) return nullptr;
  void* raw = std::malloc(static_cast<size_t>(len) + kAlign + sizeof(void*));
  if (!raw) return nullptr;
  uintptr_t p = (reinterpret_cast<uintptr_t>(raw) + sizeof(void*) + kAlign - 1) & ~(kAlign - 1);
  reinterpret_cast<void**>(p)[-1] = raw;
  return reinterpret_cast<void*>(p);
}

void IPP_CALL ippFree(void* ptr) {
  if (ptr) std::free(static_cast<void**>(ptr)[-1]);
}

// Flush-to-zero needs the underflow exception masked. Enabling masks it and
// reports the previous mask bit through pUMask; disabling restores the mask
// bit from pUMask when given.
IppStatus IPP_CALL ippSetFlushToZero(int value, unsigned int* pUMask) {
  unsigned csr = _mm_getcsr();
  if (value) {
    if (pUMask) *pUMask = (csr & kUnderflowMask) ? 1u : 0u;
    csr |= kFlushToZero | kUnderflowMask;
  } else {
    csr &= ~kFlushToZero;
    if (pUMask) csr = *pUMask ? (csr | kUnderflowMask) : (csr & ~kUnderflowMask);
  }
  _mm_setcsr(csr);
  return ippStsNoErr;
}

IppStatus IPP_CALL ippSetDenormAreZeros(int value) {
  unsigned csr = _mm_getcsr();
  _mm_setcsr(value ? (csr | kDenormAreZero) : (csr & ~kDenormAreZero));
  return ippStsNoErr;
}

// The built-ins run on the caller's thread only.
IppStatus IPP_CALL ippSetNumThreads(int numThr) {
  KP_IPP_LEN(numThr);
  return ippStsNoErr;
}

IppStatus IPP_CALL ippGetNumThreads(int* pNumThr) {
  KP_IPP_PTR(pNumThr);
  *pNumThr = 1;
  return ippStsNoErr;
}

const IppLibraryVersion* IPP_CALL ippGetLibVersion() { return &kVersion; }

}  // namespace builtin
}  // namespace kp
