/*
 * EncodeWav builds a complete WAV image in memory, a 44-byte header and then the converted
 * samples, and WriteFileBytes puts such bytes on disk. Put16 and Put32 write low byte first
 * whatever the machine's byte order. The output has two channels, so Samples must hold Frames * 2
 * floats.
 */
#include "host/WavWriter.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kp {

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Rounds to the nearest step before clipping: 1.0 at scale 32768 gives 32768, one too many, and
// becomes 32767. The limits used here, up to 24 bits, are exact as floats.
int32_t Quantise(float v, float scale, int32_t lo, int32_t hi) {
  float x = std::nearbyint(v * scale);
  if (!(x >= float(lo))) return lo;  // also NaN
  if (x > float(hi)) return hi;
  return int32_t(x);
}

}  // namespace

std::vector<uint8_t> EncodeWav(const float* Samples, size_t Frames, int32_t SampleRate,
                               TWavSampleFormat Format) {
  const uint32_t bytesPerSample = Format == wsfPcm8    ? 1
                                  : Format == wsfPcm16 ? 2
                                  : Format == wsfPcm24 ? 3
                                  : Format == wsfFloat64 ? 8
                                                       : 4;
  const uint32_t blockAlign = 2 * bytesPerSample;
  const uint32_t dataSize = uint32_t(Frames * blockAlign);
  std::vector<uint8_t> b;
  b.reserve(44 + dataSize + 1);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  Put32(b, 36 + dataSize + (dataSize & 1));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, Format == wsfFloat32 || Format == wsfFloat64 ? 3 : 1);
  Put16(b, 2);
  Put32(b, uint32_t(SampleRate));
  // Bytes per second: 44100 Hz in 16 bits gives 44100 * 4 = 176400.
  Put32(b, uint32_t(SampleRate) * blockAlign);
  Put16(b, blockAlign);
  Put16(b, bytesPerSample * 8);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataSize);
  for (size_t i = 0; i < Frames * 2; ++i) {
    float v = Samples[i];
    switch (Format) {
      // 8-bit WAV is unsigned, so -128..127 moves to 0..255 and silence is 128.
      case wsfPcm8: b.push_back(uint8_t(Quantise(v, 128.0f, -128, 127) + 128)); break;
      case wsfPcm32: {
        // Rounded in double: a single float cannot hold 31 bits.
        const double x = std::nearbyint(double(v) * 2147483648.0);
        // The first test is negated because any comparison with NaN is false. 1.0 scales to
        // 2147483648, which int32_t cannot hold, so it is clipped before the cast.
        const int32_t q = !(x > -2147483648.0) ? INT32_MIN : x >= 2147483647.0 ? INT32_MAX : int32_t(x);  // NaN: low
        Put32(b, uint32_t(q));
        break;
      }
      case wsfFloat64: {
        const double x = v;
        uint64_t u;
        std::memcpy(&u, &x, 8);
        Put32(b, uint32_t(u));
        Put32(b, uint32_t(u >> 32));
        break;
      }
      // The mask keeps the low 16 bits of the two's complement value: -1 is written as FF FF.
      case wsfPcm16: Put16(b, uint32_t(Quantise(v, 32768.0f, -32768, 32767)) & 0xFFFF); break;
      case wsfPcm24: {
        uint32_t s = uint32_t(Quantise(v, 8388608.0f, -8388608, 8388607));
        b.push_back(uint8_t(s));
        b.push_back(uint8_t(s >> 8));
        b.push_back(uint8_t(s >> 16));
        break;
      }
      case wsfFloat32: {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        Put32(b, u);
        break;
      }
    }
  }
  if (dataSize & 1) b.push_back(0);
  return b;
}

// Mode "wb" empties an existing file on opening, so a failed write does not leave the old
// contents.
void WriteFileBytes(const std::string& Path, const std::vector<uint8_t>& Bytes) {
  FILE* f = std::fopen(Path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write '" + Path + "': " + std::strerror(errno));
  // An empty vector's data() may be null, so fwrite is skipped.
  size_t n = Bytes.empty() ? 0 : std::fwrite(Bytes.data(), 1, Bytes.size(), f);
  int err = errno;
  bool wrote = n == Bytes.size();
  // fclose writes out what is still buffered, so a full disk may show only here; it also runs
  // after a short write, to release the handle.
  bool closed = std::fclose(f) == 0;
  bool ok = wrote && closed;
  if (!ok) throw std::runtime_error("cannot write '" + Path + "': " + std::strerror(err));
}

}  // namespace kp
