// Reads WAV files into interleaved stereo single floats: 8-, 16-, 24- and
// 32-bit PCM and 32- and 64-bit float, plain or WAVE_FORMAT_EXTENSIBLE, mono
// or stereo, at 1 Hz to 768 kHz.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kp {

// A file we cannot use; what() says why, in words a user understands.
class TWavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum TWavSampleFormat : int { wsfPcm16, wsfPcm24, wsfFloat32, wsfPcm8, wsfPcm32, wsfFloat64 };

// The sample rates a file may declare.
constexpr uint32_t kWavMinRate = 1;
constexpr uint32_t kWavMaxRate = 768000;

struct TWavAudio {
  int32_t SampleRate = 0;
  int32_t Channels = 0;                 // as stored in the file (1 or 2)
  TWavSampleFormat Format = wsfPcm16;
  std::vector<float> Samples;           // stereo interleaved; mono is duplicated
  size_t Frames() const { return Samples.size() / 2; }
};

// Decodes a whole file image. Throws TWavError with the reason.
TWavAudio DecodeWav(const uint8_t* Data, size_t Size);

// Reads and decodes a file. Throws TWavError "cannot open 'x': ..." when the
// file cannot be read, or "cannot read 'x': <reason>" when it is no WAV we take.
TWavAudio ReadWavFile(const std::string& Path);

// Reads a whole file into memory; throws TWavError "cannot open 'x': ...".
std::vector<uint8_t> ReadFileBytes(const std::string& Path);

}  // namespace kp
