/*
 * Decodes WAV bytes in three stages: a walk that finds the fmt and data chunks, checks of the
 * format, and conversion of each frame to two floats. ReadWavFile feeds it with the bytes from
 * ReadFileBytes and adds the path to its errors. The chunk pointers point into the caller's
 * buffer, so nothing is copied until the samples are converted.
 */
#include "host/WavReader.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace kp {

namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;

// The tail shared by the KSDATAFORMAT subtype GUIDs of PCM and IEEE float.
constexpr uint8_t kSubtypeTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Reading byte by byte works at any alignment and on any byte order.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

std::string Hex4(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%04X", unsigned(v));
  return b;
}

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

TWavAudio DecodeWav(const uint8_t* Data, size_t Size) {
  // The size test comes first, so the compares never read past a short or empty buffer.
  if (Size < 12 || std::memcmp(Data, "RIFF", 4) != 0 || std::memcmp(Data + 8, "WAVE", 4) != 0)
    throw TWavError("not a RIFF/WAVE file");

  const uint8_t* fmt = nullptr;
  size_t fmtSize = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  bool dataTruncated = false;
  size_t declaredData = 0;

  // Walk the chunks. The RIFF size is not trusted: the file's own length is.
  size_t pos = 12;
  // pos never exceeds Size here, so the unsigned subtraction cannot wrap.
  while (Size - pos >= 8) {
    const uint8_t* id = Data + pos;
    size_t size = Le32(Data + pos + 4);
    size_t body = pos + 8;
    size_t avail = Size - body;
    // Only the first fmt and the first data chunk count; later ones are stepped over.
    if (std::memcmp(id, "fmt ", 4) == 0 && !fmt) {
      if (size > avail) throw TWavError("truncated fmt chunk");
      fmt = Data + body;
      fmtSize = size;
    } else if (std::memcmp(id, "data", 4) == 0 && !data) {
      data = Data + body;
      // Only noted here, so that a bad format is reported ahead of the missing bytes.
      if (size > avail) {
        dataTruncated = true;
        declaredData = size;
        dataSize = avail;
      } else {
        dataSize = size;
      }
    }
    if (size > avail) break;  // a chunk running past the end ends the walk
    // A chunk of 5 bytes with its body at 100 puts the next header at 106.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
    // An odd last chunk without its pad byte leaves pos at Size + 1, which would wrap the loop's
    // subtraction.
    if (pos > Size) break;
  }

  if (!fmt) throw TWavError("no fmt chunk");
  // 16 bytes cover the fields read below, the last being the bit depth at offset 14.
  if (fmtSize < 16) throw TWavError("truncated fmt chunk");
  uint16_t tag = Le16(fmt);
  uint16_t channels = Le16(fmt + 2);
  uint32_t rate = Le32(fmt + 4);
  uint16_t bits = Le16(fmt + 14);
  // The extensible form keeps the real tag in the first two bytes of a 16-byte GUID at offset 24,
  // hence the 40 bytes. From here on the file is handled as if it had the plain tag.
  if (tag == kTagExtensible) {
    if (fmtSize < 40) throw TWavError("truncated fmt chunk (extensible format needs 40 bytes)");
    const uint8_t* sub = fmt + 24;
    uint16_t subTag = Le16(sub);
    if (std::memcmp(sub + 2, kSubtypeTail, 14) != 0 ||
        (subTag != kTagPcm && subTag != kTagFloat))
      throw TWavError("unsupported extensible subformat " + Hex4(subTag));
    tag = subTag;
  }
  if (tag != kTagPcm && tag != kTagFloat)
    throw TWavError("unsupported format tag " + Hex4(tag) + " (PCM and IEEE float only)");
  if (channels == 0) throw TWavError("no channels");
  // The frame loop's v has room for two channels.
  if (channels > 2)
    throw TWavError("more than 2 channels (" + std::to_string(channels) + ")");
  // The upper limit also keeps the rate within int32_t for the cast below.
  if (rate < kWavMinRate || rate > kWavMaxRate)
    throw TWavError("sample rate " + std::to_string(rate) + " Hz is outside 1 Hz..768 kHz");

  TWavAudio out;
  // Only exact pairs of tag and depth pass, so bits / 8 below is whole and never 0.
  if (tag == kTagPcm && bits == 8) out.Format = wsfPcm8;
  else if (tag == kTagPcm && bits == 16) out.Format = wsfPcm16;
  else if (tag == kTagPcm && bits == 24) out.Format = wsfPcm24;
  else if (tag == kTagPcm && bits == 32) out.Format = wsfPcm32;
  else if (tag == kTagFloat && bits == 32) out.Format = wsfFloat32;
  else if (tag == kTagFloat && bits == 64) out.Format = wsfFloat64;
  else
    throw TWavError("unsupported bit depth " + std::to_string(bits) + " for " +
                    (tag == kTagPcm ? "PCM (8, 16, 24 and 32 only)" : "float (32 and 64 only)"));

  if (!data) throw TWavError("no data chunk");
  if (dataTruncated)
    throw TWavError("truncated data chunk (declares " + std::to_string(declaredData) +
                    " bytes, " + std::to_string(dataSize) + " present)");

  out.SampleRate = int32_t(rate);
  out.Channels = channels;
  const size_t bytesPerSample = bits / 8;
  const size_t frameBytes = bytesPerSample * channels;
  // 10 bytes of 16-bit stereo at 4 bytes a frame give 2 frames.
  const size_t frames = dataSize / frameBytes;  // a partial last frame is dropped
  out.Samples.resize(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    float v[2];
    for (size_t c = 0; c < channels; ++c) {
      const uint8_t* p = data + f * frameBytes + c * bytesPerSample;
      switch (out.Format) {
        case wsfPcm8: v[c] = float(int(p[0]) - 128) / 128.0f; break;  // unsigned, 128 is silence
        case wsfPcm16: v[c] = float(int16_t(Le16(p))) / 32768.0f; break;
        // The bytes go to the top of the word and the shift back down extends the sign: FF FF FF
        // becomes 0xFFFFFF00, then -1.
        case wsfPcm24: {
          int32_t s = int32_t((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24)) >> 8;
          v[c] = float(s) / 8388608.0f;
          break;
        }
        case wsfFloat32: {
          uint32_t u = Le32(p);
          float x;
          std::memcpy(&x, &u, 4);
          v[c] = Finite(x);
          break;
        }
        // A double holds each 32-bit value exactly, so rounding happens once, in the cast to
        // float; 2147483647 becomes 1.0.
        case wsfPcm32: v[c] = float(double(int32_t(Le32(p))) / 2147483648.0); break;
        // The range test is false for NaN too, so one comparison covers all three cases.
        case wsfFloat64: {
          const uint64_t u = uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32);
          double x;
          std::memcpy(&x, &u, 8);
          // Beyond the float range counts as damage, like infinities and NaNs.
          v[c] = std::fabs(x) <= double(FLT_MAX) ? float(x) : 0.0f;
          break;
        }
      }
    }
    out.Samples[2 * f] = v[0];
    out.Samples[2 * f + 1] = channels == 2 ? v[1] : v[0];
  }
  return out;
}

// An empty file gives an empty vector, not an error; DecodeWav then rejects it by size.
std::vector<uint8_t> ReadFileBytes(const std::string& Path) {
  FILE* f = std::fopen(Path.c_str(), "rb");
  if (!f) throw TWavError("cannot open '" + Path + "': " + std::strerror(errno));
  std::vector<uint8_t> bytes;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  bool failed = std::ferror(f) != 0;
  // Saved before fclose, which may change errno.
  int err = errno;
  std::fclose(f);
  if (failed) throw TWavError("cannot open '" + Path + "': " + std::strerror(err));
  return bytes;
}

TWavAudio ReadWavFile(const std::string& Path) {
  // Outside the try, because these errors already name the path.
  std::vector<uint8_t> bytes = ReadFileBytes(Path);
  try {
    return DecodeWav(bytes.data(), bytes.size());
  } catch (const TWavError& e) {
    throw TWavError("cannot read '" + Path + "': " + e.what());
  }
}

}  // namespace kp
