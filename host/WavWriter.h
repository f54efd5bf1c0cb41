// Writes interleaved stereo single floats as a WAV file.
#pragma once
#include <string>
#include <vector>

#include "host/WavReader.h"

namespace kp {

// Encodes stereo frames in the given sample format (PCM is rounded and clipped).
std::vector<uint8_t> EncodeWav(const float* Samples, size_t Frames, int32_t SampleRate,
                               TWavSampleFormat Format);

// Throws std::runtime_error "cannot write 'x': ..." on failure.
void WriteFileBytes(const std::string& Path, const std::vector<uint8_t>& Bytes);

}  // namespace kp
