/*
 * Moves the calling thread's x87 and SSE control state between variables and registers.
 */
#include "dsp/FpControl.h"

#include <xmmintrin.h>

namespace kp {

void LoadFpControl(uint16_t X87, int64_t Sse) {
  // fnclex goes first: a pending exception that the new word unmasks would fault at a later x87
  // instruction.
  asm volatile("fnclex\n\tfldcw %0" : : "m"(X87));
  if (Sse != -1) _mm_setcsr(static_cast<unsigned>(Sse));
}

uint16_t ReadX87ControlWord() {
  uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

uint32_t ReadSseControlWord() { return _mm_getcsr(); }

}  // namespace kp
