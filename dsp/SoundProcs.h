// Level measurement, the audio renderer object and the percent text.
#pragma once
#include <string>
#include <vector>

namespace kp {

// Largest absolute left and right sample of Frames interleaved stereo frames.
// Both 0 when Frames <= 0. -0.0 counts as 0.
void GetStereoPeak(const float* Samples, int Frames, float& PeakLeft, float& PeakRight);
// The same peak, and the 2 * Frames floats copied to Dest in the same pass
// where the chosen kernel can (the blocks apart); otherwise the peak, then
// the primitive copy.
void GetStereoPeakAndCopy(const float* Samples, float* Dest, int Frames, float& PeakLeft, float& PeakRight);

// Holds the sample rate and the constants derived from it.
class TAudioRenderer {
 public:
  explicit TAudioRenderer(const TAudioRenderer* Source = nullptr);
  // A copy would free the same memory blocks twice.
  TAudioRenderer(const TAudioRenderer&) = delete;
  TAudioRenderer& operator=(const TAudioRenderer&) = delete;
  virtual ~TAudioRenderer();
  virtual void SetSampleRate(int R);
  double MsToSamples(double Ms) const;

  int SampleRate = 0;
  std::vector<void*> MemoryBlocks;  // released on destruction
  double InvSampleRate = 0;
  double RateRatio = 0;
  double RadPerSample = 0;
  float NyquistLimit = 0;
  float MsScale = 0;
  float MsScale10 = 0;
  float MsScale32K = 0;
  float Decay15ms = 0;
};

// Round(x * 100), ties to even, followed by "%".
std::u16string FormatPercent(double x);

}  // namespace kp
