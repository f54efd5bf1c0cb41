#include <cmath>
#include <cstdlib>

#include "dsp/IppPrims.h"
#include "base/KPMath.h"
#include "dsp/SoundProcs.h"

namespace kp {

// The constructor runs this class's SetSampleRate (a derived class that
// needs its own must call it again after construction).
TAudioRenderer::TAudioRenderer(const TAudioRenderer* Source) {
  TAudioRenderer::SetSampleRate(Source ? Source->SampleRate : 44100);
}

TAudioRenderer::~TAudioRenderer() {
  for (void* block : MemoryBlocks) ippFree(block);
}

// The derived constants are computed on extended precision and stored at
// their field's precision. A rate of 0 or less would turn them into
// infinities that the tick and the audio path would spread, so it is ignored.
void TAudioRenderer::SetSampleRate(int R) {
  if (R <= 0) return;
  const Extended r = R;
  SampleRate = R;
  InvSampleRate = static_cast<double>(1.0L / r);
  RateRatio = static_cast<double>(44100.0L / r);
  RadPerSample = static_cast<double>(6.283185307179586L / r);
  NyquistLimit = Single(0.4999L * r);
  MsScale = Single(0.001L * RateRatio);
  MsScale10 = Single(10.0L * MsScale);
  MsScale32K = Single(32768.0L * MsScale);
  Decay15ms = Single(std::exp(std::log(0.01L) / (15.0L * 0.001L * r)));
}

double TAudioRenderer::MsToSamples(double Ms) const { return Ms * 0.001 * SampleRate; }

}  // namespace kp
