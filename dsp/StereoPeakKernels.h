// The stereo peak kernels behind GetStereoPeak: one per instruction set,
// all giving the same bits as the plain loop
//   l = max(l, |left|), r = max(r, |right|) from 0, with (a < b ? b : a),
// so a NaN sample leaves the running maximum as it was and -0.0 counts as 0.
// The widest one this machine and its operating system run is chosen once,
// when the library is loaded.
#pragma once
#include "dsp/CpuFeatures.h"

namespace kp {

// Frames <= 0 gives 0 and 0. Samples may have any 4-byte alignment.
using TStereoPeakFn = void (*)(const float* Samples, int Frames, float& PeakLeft, float& PeakRight);
// The same peak, with the frames copied to Dest as they are read (one pass
// over the block instead of two); Dest must not overlap Samples.
using TStereoPeakCopyFn = void (*)(const float* Samples, float* Dest, int Frames, float& PeakLeft,
                                   float& PeakRight);

struct TStereoPeakKernel {
  const char* Name;  // "sse2", "avx2", "avx512"
  TSimdLevel Level;  // the instruction set it needs
  TStereoPeakFn Run;
  TStereoPeakCopyFn RunCopy;  // nullptr: none of its own (the peak, then the primitive copy)
};

// Every kernel compiled in, from the SSE2 floor up (Count receives how many).
// Only those whose Level <= HostSimdLevel() may be run on this machine.
const TStereoPeakKernel* StereoPeakKernels(int& Count);

// The kernel GetStereoPeak runs: the widest one the machine supports.
const TStereoPeakKernel& ChosenStereoPeakKernel();

void StereoPeakSse2(const float* Samples, int Frames, float& PeakLeft, float& PeakRight);
void StereoPeakAvx2(const float* Samples, int Frames, float& PeakLeft, float& PeakRight);
void StereoPeakCopyAvx2(const float* Samples, float* Dest, int Frames, float& PeakLeft, float& PeakRight);
void StereoPeakAvx512(const float* Samples, int Frames, float& PeakLeft, float& PeakRight);

}  // namespace kp
