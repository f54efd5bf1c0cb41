/*
 * Turns a WAV image, given in memory or read whole from a file, into interleaved stereo floats.
 * FindChunks notes where the format and sample bytes lie, ReadFormat checks the format and settles
 * on one sample type, and DecodeWav converts frame by frame through SampleAt, which relies on
 * those checks. The chunk pointers refer into the caller's buffer, so it has to outlive the
 * decoding. Bad input and file errors are raised as TWavError.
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

// Assembling single bytes works at odd addresses and on hosts of either byte order.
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

// Where the two chunks we read lie in the file image.
struct TChunks {
  // Null means the chunk has not been found; otherwise the pointer borrows from the file image.
  const uint8_t* Fmt = nullptr;
  size_t FmtSize = 0;
  const uint8_t* Data = nullptr;
  size_t DataSize = 0;       // what the file holds of it
  size_t DeclaredData = 0;   // what its header says, when more than that
  bool DataTruncated = false;
};

// Walks the chunks. The RIFF size is not trusted: the file's own length is.
TChunks FindChunks(const uint8_t* Data, size_t Size) {
  // The size test comes first: it keeps both compares in bounds and Size - pos below from wrapping
  // at the start.
  if (Size < 12 || std::memcmp(Data, "RIFF", 4) != 0 || std::memcmp(Data + 8, "WAVE", 4) != 0)
    throw TWavError("not a RIFF/WAVE file");
  TChunks c;
  size_t pos = 12;
  while (Size - pos >= 8) {
    const uint8_t* id = Data + pos;
    size_t size = Le32(Data + pos + 4);
    size_t body = pos + 8;
    size_t avail = Size - body;
    // The first chunk of each kind wins, and fmt may come before or after data. A short fmt throws
    // at once, while a short data chunk is only recorded, so that DecodeWav can report format
    // errors first.
    if (std::memcmp(id, "fmt ", 4) == 0 && !c.Fmt) {
      if (size > avail) throw TWavError("truncated fmt chunk");
      c.Fmt = Data + body;
      c.FmtSize = size;
    } else if (std::memcmp(id, "data", 4) == 0 && !c.Data) {
      c.Data = Data + body;
      if (size > avail) {
        c.DataTruncated = true;
        c.DeclaredData = size;
        c.DataSize = avail;
      } else {
        c.DataSize = size;
      }
    }
    if (size > avail) break;  // a chunk running past the end ends the walk
    pos = body + size + (size & 1);  // chunks are padded to even sizes
    // An odd last chunk without its pad byte puts pos at Size + 1; without this test Size - pos
    // would wrap to a huge number and the walk would read past the end.
    if (pos > Size) break;
  }
  return c;
}

// The fmt chunk: the sample format, channels and rate, all checked.
struct TFormat {
  TWavSampleFormat Format = wsfPcm16;
  uint16_t Channels = 0;
  uint32_t Rate = 0;
  uint16_t Bits = 0;
};

TFormat ReadFormat(const uint8_t* fmt, size_t fmtSize) {
  if (!fmt) throw TWavError("no fmt chunk");
  if (fmtSize < 16) throw TWavError("truncated fmt chunk");
  TFormat f;
  uint16_t tag = Le16(fmt);
  f.Channels = Le16(fmt + 2);
  // The byte rate and block align fields that follow are not read; DecodeWav derives the frame
  // size from channels and bits.
  f.Rate = Le32(fmt + 4);
  f.Bits = Le16(fmt + 14);
  // The 16-byte subtype GUID starts at offset 24, hence the minimum of 40. Its first two bytes
  // hold the real format tag and the other 14 must match the shared tail; the tag then goes
  // through the same checks as a plain one.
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
  if (f.Channels == 0) throw TWavError("no channels");
  if (f.Channels > 2)
    throw TWavError("more than 2 channels (" + std::to_string(f.Channels) + ")");
  if (f.Rate < kWavMinRate || f.Rate > kWavMaxRate)
    throw TWavError("sample rate " + std::to_string(f.Rate) + " Hz is outside 1 Hz..768 kHz");
  const uint16_t bits = f.Bits;
  if (tag == kTagPcm && bits == 8) f.Format = wsfPcm8;
  else if (tag == kTagPcm && bits == 16) f.Format = wsfPcm16;
  else if (tag == kTagPcm && bits == 24) f.Format = wsfPcm24;
  else if (tag == kTagPcm && bits == 32) f.Format = wsfPcm32;
  else if (tag == kTagFloat && bits == 32) f.Format = wsfFloat32;
  else if (tag == kTagFloat && bits == 64) f.Format = wsfFloat64;
  else
    throw TWavError("unsupported bit depth " + std::to_string(bits) + " for " +
                    (tag == kTagPcm ? "PCM (8, 16, 24 and 32 only)" : "float (32 and 64 only)"));
  return f;
}

// One stored sample as a single float in -1..1 (damaged floats read as 0).
float SampleAt(const uint8_t* p, TWavSampleFormat Format) {
  switch (Format) {
    // Byte 0 gives -1.0 and byte 255 gives 127/128.
    case wsfPcm8: return float(int(p[0]) - 128) / 128.0f;  // unsigned, 128 is silence
    case wsfPcm16: return float(int16_t(Le16(p))) / 32768.0f;
    case wsfPcm24: {
      // The three bytes fill the top of the word so that the shift back down extends the sign: FF
      // FF FF becomes 0xFFFFFF00, which is -256, and then -1.
      int32_t s = int32_t((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24)) >> 8;
      return float(s) / 8388608.0f;
    }
    // Float samples are neither scaled nor clamped, so finite values beyond 1 pass through.
    case wsfFloat32: {
      uint32_t u = Le32(p);
      float x;
      std::memcpy(&x, &u, 4);
      return Finite(x);
    }
    // A double holds every 32-bit integer exactly, so rounding happens only in the final
    // conversion; 2147483647 comes out as 1.0.
    case wsfPcm32: return float(double(int32_t(Le32(p))) / 2147483648.0);
    case wsfFloat64: {
      const uint64_t u = uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32);
      double x;
      std::memcpy(&x, &u, 8);
      // Beyond the float range counts as damage, like infinities and NaNs.
      return std::fabs(x) <= double(FLT_MAX) ? float(x) : 0.0f;
    }
  }
  return 0.0f;
}

}  // namespace

TWavAudio DecodeWav(const uint8_t* Data, size_t Size) {
  const TChunks c = FindChunks(Data, Size);
  const TFormat f = ReadFormat(c.Fmt, c.FmtSize);
  if (!c.Data) throw TWavError("no data chunk");
  if (c.DataTruncated)
    throw TWavError("truncated data chunk (declares " + std::to_string(c.DeclaredData) +
                    " bytes, " + std::to_string(c.DataSize) + " present)");

  TWavAudio out;
  out.Format = f.Format;
  out.SampleRate = int32_t(f.Rate);
  out.Channels = f.Channels;
  const size_t bytesPerSample = f.Bits / 8;
  const size_t frameBytes = bytesPerSample * f.Channels;
  // ReadFormat admits 1 or 2 channels and at least 8 bits, so the divisor is not zero. Ten bytes
  // of 16-bit stereo make 10 / 4 = 2 frames.
  const size_t frames = c.DataSize / frameBytes;  // a partial last frame is dropped
  out.Samples.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* frame = c.Data + i * frameBytes;
    const float left = SampleAt(frame, f.Format);
    out.Samples[2 * i] = left;
    // Mono is copied to both sides, so the output is stereo whatever Channels says.
    out.Samples[2 * i + 1] = f.Channels == 2 ? SampleAt(frame + bytesPerSample, f.Format) : left;
  }
  return out;
}

std::vector<uint8_t> ReadFileBytes(const std::string& Path) {
  FILE* f = std::fopen(Path.c_str(), "rb");
  if (!f) throw TWavError("cannot open '" + Path + "': " + std::strerror(errno));
  std::vector<uint8_t> bytes;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  bool failed = std::ferror(f) != 0;
  // Saved before fclose, which may overwrite errno.
  int err = errno;
  std::fclose(f);
  if (failed) throw TWavError("cannot open '" + Path + "': " + std::strerror(err));
  return bytes;
}

TWavAudio ReadWavFile(const std::string& Path) {
  // Stays outside the try block because its errors already name the path.
  std::vector<uint8_t> bytes = ReadFileBytes(Path);
  try {
    // An empty file arrives with size 0 and fails the header's length test before a byte is read.
    return DecodeWav(bytes.data(), bytes.size());
  } catch (const TWavError& e) {
    throw TWavError("cannot read '" + Path + "': " + e.what());
  }
}

}  // namespace kp
