/*
 * Builds WAV files byte by byte in memory, decodes them and compares the result with exact
 * expected samples or error texts. The small writers make sample data, Fmt and Chunk wrap it, and
 * Riff puts the file header in front. The good cases serve twice: once decoded as they are, once
 * as the starting point for random damage. The encoder is tested by decoding its output again, so
 * those tests depend on both directions agreeing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/WavReader.h"
#include "host/WavWriter.h"

using namespace kp;

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, const char* Id) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(Id[i]));
}
void Put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// Low half first, giving little-endian order as RIFF needs: 0x7FFFFFF0 becomes F0 FF FF 7F.
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// A DeclaredSize of 0 or more replaces the true size in the header only, which lets a test claim
// more bytes than it stores. The pad byte after an odd body is not counted in the size.
void Chunk(Bytes& b, const char* Id, const Bytes& Body, int64_t DeclaredSize = -1) {
  Put(b, Id);
  Put32(b, uint32_t(DeclaredSize < 0 ? Body.size() : DeclaredSize));
  b.insert(b.end(), Body.begin(), Body.end());
  if (Body.size() & 1) b.push_back(0);
}

// The fmt body: plain (16 bytes) or extensible (40 bytes) with SubTag.
Bytes Fmt(uint16_t Tag, uint16_t Channels, uint32_t Rate, uint16_t Bits, int SubTag = -1) {
  Bytes f;
  Put16(f, Tag);
  Put16(f, Channels);
  Put32(f, Rate);
  // Unsigned arithmetic wraps for the 4 GHz case, which is harmless here because that file is
  // expected to be refused for its rate.
  Put32(f, Rate * Channels * Bits / 8);
  Put16(f, Channels * Bits / 8);
  Put16(f, Bits);
  if (SubTag >= 0) {
    // The extension's length counts what follows it: 2 bytes of valid bits, 4 of channel mask and
    // a 16-byte subformat. With its own 2 bytes and the plain 16 this makes 40.
    Put16(f, 22);
    Put16(f, Bits);
    Put32(f, Channels == 1 ? 4 : 3);
    // The format tag takes the first two bytes of the subformat identifier; the fixed tail
    // completes it.
    Put16(f, uint16_t(SubTag));
    const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    f.insert(f.end(), tail, tail + 14);
  }
  return f;
}

Bytes Riff(const Bytes& Chunks) {
  Bytes b;
  Put(b, "RIFF");
  // The RIFF size covers the "WAVE" mark and the chunks, but not the 8 bytes of id and size before
  // them.
  Put32(b, uint32_t(4 + Chunks.size()));
  Put(b, "WAVE");
  b.insert(b.end(), Chunks.begin(), Chunks.end());
  return b;
}

Bytes Wav(const Bytes& FmtBody, const Bytes& Data) {
  Bytes c;
  Chunk(c, "fmt ", FmtBody);
  Chunk(c, "data", Data);
  return Riff(c);
}

Bytes Pcm16(std::initializer_list<int16_t> S) {
  Bytes b;
  for (int16_t v : S) Put16(b, uint16_t(v));
  return b;
}
Bytes Pcm24(std::initializer_list<int32_t> S) {
  Bytes b;
  for (int32_t v : S) {
    // The low three bytes keep the two's complement sign: -1 becomes FF FF FF and -8388608 becomes
    // 00 00 80.
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v >> 16));
  }
  return b;
}
Bytes Float32(std::initializer_list<float> S) {
  Bytes b;
  for (float v : S) {
    uint32_t u;
    // Copies the bit pattern, so NaN and infinity reach the file unchanged.
    std::memcpy(&u, &v, 4);
    Put32(b, u);
  }
  return b;
}

Bytes Pcm8(std::initializer_list<int> S) {
  Bytes b;
  for (int v : S) b.push_back(uint8_t(v));
  return b;
}
Bytes Pcm32(std::initializer_list<int64_t> S) {
  Bytes b;
  for (int64_t v : S) Put32(b, uint32_t(v));
  return b;
}
Bytes Float64(std::initializer_list<double> S) {
  Bytes b;
  for (double v : S) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    // The low word goes first, keeping all eight bytes little-endian.
    Put32(b, uint32_t(u));
    Put32(b, uint32_t(u >> 32));
  }
  return b;
}

// Channels is the count in the file, while Stereo holds the interleaved left and right samples
// expected after decoding, two per frame even for mono.
struct TGoodCase {
  const char* Name;
  Bytes File;
  int32_t Rate;
  int32_t Channels;
  TWavSampleFormat Format;
  std::vector<float> Stereo;
};

std::vector<TGoodCase> GoodCases() {
  std::vector<TGoodCase> c;
  c.push_back({"pcm16_stereo", Wav(Fmt(1, 2, 44100, 16), Pcm16({16384, -32768, 32767, 0})), 44100, 2, wsfPcm16,
               {0.5f, -1.0f, 32767 / 32768.0f, 0}});
  c.push_back({"pcm16_mono_duplicated", Wav(Fmt(1, 1, 22050, 16), Pcm16({-16384, 8192})), 22050, 1, wsfPcm16,
               {-0.5f, -0.5f, 0.25f, 0.25f}});
  c.push_back({"pcm24_stereo_negative", Wav(Fmt(1, 2, 48000, 24), Pcm24({-8388608, 4194304, 1, -1})), 48000, 2,
               wsfPcm24, {-1.0f, 0.5f, 1 / 8388608.0f, -1 / 8388608.0f}});
  c.push_back({"float32_stereo", Wav(Fmt(3, 2, 96000, 32), Float32({0.25f, -0.75f})), 96000, 2, wsfFloat32,
               {0.25f, -0.75f}});
  // The expected values are zeros because NaN compares unequal even to itself, so a NaN let
  // through would fail the comparison.
  c.push_back({"float32_nonfinite_zeroed", Wav(Fmt(3, 1, 44100, 32), Float32({NAN, INFINITY})), 44100, 1,
               wsfFloat32, {0, 0, 0, 0}});
  // 8-bit samples are unsigned with silence at 128: (192 - 128) / 128 = 0.5, and 0 gives -1.
  c.push_back({"pcm8_unsigned_stereo", Wav(Fmt(1, 2, 8000, 8), Pcm8({128, 0, 255, 192})), 8000, 2, wsfPcm8,
               {0, -1.0f, 127 / 128.0f, 0.5f}});
  // 0x7FFFFFFF / 2^31 is just below 1, but a float has 24 significant bits and rounds it to
  // exactly 1.0.
  c.push_back({"pcm32_stereo", Wav(Fmt(1, 2, 44100, 32), Pcm32({INT32_MIN, 1 << 30, 0x7FFFFFFF, -(1 << 29)})), 44100,
               2, wsfPcm32, {-1.0f, 0.5f, 1.0f, -0.25f}});
  // -1e300 is finite as a double but beyond the range of float, and is expected as 0 just like
  // NaN.
  c.push_back({"float64_mono", Wav(Fmt(3, 1, 48000, 64), Float64({0.375, -1e300, NAN})), 48000, 1, wsfFloat64,
               {0.375f, 0.375f, 0, 0, 0, 0}});
  c.push_back({"extensible_pcm8", Wav(Fmt(0xFFFE, 1, 22050, 8, 1), Pcm8({64})), 22050, 1, wsfPcm8, {-0.5f, -0.5f}});
  c.push_back({"extensible_pcm32", Wav(Fmt(0xFFFE, 2, 44100, 32, 1), Pcm32({1 << 30, -(1 << 30)})), 44100, 2,
               wsfPcm32, {0.5f, -0.5f}});
  c.push_back({"extensible_float64", Wav(Fmt(0xFFFE, 2, 96000, 64, 3), Float64({-0.125, 0.0625})), 96000, 2,
               wsfFloat64, {-0.125f, 0.0625f}});
  c.push_back({"rate_limits_1hz", Wav(Fmt(1, 1, 1, 16), Pcm16({0})), 1, 1, wsfPcm16, {0, 0}});
  c.push_back({"rate_limits_768k", Wav(Fmt(1, 1, 768000, 16), Pcm16({0})), 768000, 1, wsfPcm16, {0, 0}});
  c.push_back({"extensible_pcm24", Wav(Fmt(0xFFFE, 2, 44100, 24, 1), Pcm24({4194304, -4194304})), 44100, 2,
               wsfPcm24, {0.5f, -0.5f}});
  c.push_back({"extensible_float_mono", Wav(Fmt(0xFFFE, 1, 44100, 32, 3), Float32({0.125f})), 44100, 1,
               wsfFloat32, {0.125f, 0.125f}});
  {
    // Unknown chunks with odd sizes before and after fmt, data before a LIST.
    Bytes ch;
    // Three bytes plus one pad byte: a reader that skipped only the declared 3 would look for the
    // next id one byte too early and miss fmt.
    Chunk(ch, "junk", Bytes{1, 2, 3});
    Chunk(ch, "fmt ", Fmt(1, 2, 44100, 16));
    Chunk(ch, "fact", Bytes{9});
    Chunk(ch, "data", Pcm16({8192, -8192}));
    Chunk(ch, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});
    c.push_back({"odd_unknown_chunks", Riff(ch), 44100, 2, wsfPcm16, {0.25f, -0.25f}});
  }
  {
    // fmt after data, and a trailing chunk whose size runs past the end.
    Bytes ch;
    Chunk(ch, "data", Pcm16({-8192, 8192}));
    Chunk(ch, "fmt ", Fmt(1, 2, 44100, 16));
    Put(ch, "id3 ");
    // Only one body byte follows this huge size. The file still has to decode, since fmt and data
    // are both complete before it; an oversized data chunk is refused instead.
    Put32(ch, 0x7FFFFFF0u);
    ch.push_back(0);
    c.push_back({"fmt_after_data_trailing_oversize", Riff(ch), 44100, 2, wsfPcm16, {-0.25f, 0.25f}});
  }
  // Three 16-bit samples are 6 bytes and a stereo frame takes 4, so the last 2 bytes form no
  // frame.
  c.push_back({"partial_last_frame_dropped", Wav(Fmt(1, 2, 44100, 16), Pcm16({16384, 16384, 99})), 44100, 2,
               wsfPcm16, {0.5f, 0.5f}});
  c.push_back({"empty_data", Wav(Fmt(1, 2, 44100, 16), Bytes{}), 44100, 2, wsfPcm16, {}});
  {
    Bytes f = Wav(Fmt(1, 2, 44100, 16), Pcm16({16384, 16384}));
    f[4] = f[5] = f[6] = f[7] = 0xFF;  // RIFF size is not trusted
    c.push_back({"bogus_riff_size", f, 44100, 2, wsfPcm16, {0.5f, 0.5f}});
  }
  return c;
}

}  // namespace

TEST(WavReader, DecodesEveryFormat) {
  for (const TGoodCase& c : GoodCases()) {
    SCOPED_TRACE(c.Name);
    TWavAudio a = DecodeWav(c.File.data(), c.File.size());
    EXPECT_EQ(a.SampleRate, c.Rate);
    EXPECT_EQ(a.Channels, c.Channels);
    EXPECT_EQ(a.Format, c.Format);
    // Exact equality works because the expected values are written as the very floats the scaling
    // yields.
    EXPECT_EQ(a.Samples, c.Stereo);
  }
}

TEST(WavReader, SaysWhyItCannotRead) {
  struct TCase {
    const char* Name;
    Bytes File;
    const char* Reason;
  };
  Bytes noWave = Wav(Fmt(1, 2, 44100, 16), Pcm16({0, 0}));
  // Offset 8 holds the form type, after the "RIFF" id and its size.
  std::memcpy(noWave.data() + 8, "AVI ", 4);
  Bytes onlyFmt, onlyData, shortFmt, pastEnd;
  Chunk(onlyFmt, "fmt ", Fmt(1, 2, 44100, 16));
  Chunk(onlyData, "data", Pcm16({0, 0}));
  Chunk(shortFmt, "fmt ", Bytes(14, 0));
  Chunk(shortFmt, "data", Pcm16({0, 0}));
  Chunk(pastEnd, "fmt ", Fmt(1, 2, 44100, 16));
  Chunk(pastEnd, "data", Pcm16({0, 0, 0, 0}), 4000);
  Bytes fmtPastEnd;
  Put(fmtPastEnd, "fmt ");
  Put32(fmtPastEnd, 16);
  // Leaves 10 zero bytes where the header declares 16.
  fmtPastEnd.resize(fmtPastEnd.size() + 10);
  const TCase cases[] = {
      {"empty", Bytes{}, "not a RIFF/WAVE file"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a RIFF/WAVE file"},
      {"riff_not_wave", noWave, "not a RIFF/WAVE file"},
      {"no_fmt", Riff(onlyData), "no fmt chunk"},
      {"no_data", Riff(onlyFmt), "no data chunk"},
      {"short_fmt", Riff(shortFmt), "truncated fmt chunk"},
      {"fmt_past_end", Riff(fmtPastEnd), "truncated fmt chunk"},
      {"short_extensible", Wav(Fmt(0xFFFE, 2, 44100, 16), Pcm16({0, 0})), "truncated fmt chunk"},
      {"adpcm", Wav(Fmt(2, 2, 44100, 4), Bytes(8, 0)), "unsupported format tag 0x0002"},
      {"alaw", Wav(Fmt(6, 1, 8000, 8), Bytes(8, 0)), "unsupported format tag 0x0006"},
      {"extensible_alaw", Wav(Fmt(0xFFFE, 2, 44100, 8, 6), Bytes(8, 0)), "unsupported extensible subformat 0x0006"},
      {"pcm12", Wav(Fmt(1, 2, 44100, 12), Bytes(8, 0)), "unsupported bit depth 12 for PCM (8, 16, 24 and 32 only)"},
      {"float16", Wav(Fmt(3, 2, 44100, 16), Bytes(8, 0)), "unsupported bit depth 16 for float (32 and 64 only)"},
      {"rate_4ghz", Wav(Fmt(1, 2, 4000000000u, 16), Bytes(4, 0)), "sample rate 4000000000 Hz is outside 1 Hz..768 kHz"},
      {"rate_above_768k", Wav(Fmt(1, 2, 768001, 16), Bytes(4, 0)), "sample rate 768001 Hz is outside 1 Hz..768 kHz"},
      {"three_channels", Wav(Fmt(1, 3, 44100, 16), Bytes(6, 0)), "more than 2 channels (3)"},
      {"no_channels", Wav(Fmt(1, 0, 44100, 16), Bytes(6, 0)), "no channels"},
      {"rate_zero", Wav(Fmt(1, 2, 0, 16), Bytes(4, 0)), "sample rate 0 Hz is outside 1 Hz..768 kHz"},
      {"truncated_data", Riff(pastEnd), "truncated data chunk (declares 4000 bytes, 8 present)"},
  };
  // Some files have more than one fault, and the expected reason fixes which is reported: the
  // adpcm file also has an unlisted depth of 4 bits, yet its format tag must be named.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      DecodeWav(c.File.data(), c.File.size());
      ADD_FAILURE() << "decoded";
    } catch (const TWavError& e) {
      // Compares only the beginning, so a message may add detail after the reason.
      EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.Reason)), c.Reason) << e.what();
    }
  }
}

TEST(WavReader, FileErrorsNameTheFile) {
  // The process id keeps test runs going on at the same time from sharing files.
  const std::string tag = std::to_string(getpid());
  const std::string missing = testing::TempDir() + "kphost_no_such_file_" + tag + ".wav";
  std::remove(missing.c_str());
  try {
    ReadWavFile(missing);
    ADD_FAILURE();
  } catch (const TWavError& e) {
    // rfind with position 0 tests for a prefix; the text after the colon is left open.
    EXPECT_EQ(std::string(e.what()).rfind("cannot open '" + missing + "': ", 0), 0u) << e.what();
  }
  const std::string bad = testing::TempDir() + "kphost_bad_" + tag + ".wav";
  WriteFileBytes(bad, Bytes{'R', 'I', 'F', 'F'});
  try {
    ReadWavFile(bad);
    ADD_FAILURE();
  } catch (const TWavError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot read '" + bad + "': not a RIFF/WAVE file");
  }
  std::remove(bad.c_str());
}

TEST(WavWriter, RoundTripsEachFormat) {
  const std::vector<float> fine = {0.5f, -0.5f, -1.0f, 0.25f, 0.0f, 32767 / 32768.0f};
  // 8 bits step by 1/128, so 32767/32768 could not come back exactly; 127/128 is the largest value
  // that can.
  const std::vector<float> coarse = {0.5f, -0.5f, -1.0f, 0.25f, 0.0f, 127 / 128.0f};  // what 8 bits hold
  for (TWavSampleFormat f : {wsfPcm16, wsfPcm24, wsfFloat32, wsfPcm8, wsfPcm32, wsfFloat64}) {
    SCOPED_TRACE(int(f));
    const std::vector<float>& s = f == wsfPcm8 ? coarse : fine;
    Bytes b = EncodeWav(s.data(), 3, 48000, f);
    TWavAudio a = DecodeWav(b.data(), b.size());
    EXPECT_EQ(a.Format, f);
    EXPECT_EQ(a.SampleRate, 48000);
    EXPECT_EQ(a.Samples, s);
  }
  // PCM clips instead of wrapping.
  const std::vector<float> loud = {1.5f, -2.0f};
  Bytes b = EncodeWav(loud.data(), 1, 44100, wsfPcm16);
  TWavAudio a = DecodeWav(b.data(), b.size());
  EXPECT_EQ(a.Samples, (std::vector<float>{32767 / 32768.0f, -1.0f}));
  for (TWavSampleFormat f : {wsfPcm8, wsfPcm32}) {
    SCOPED_TRACE(int(f));
    Bytes c = EncodeWav(loud.data(), 1, 44100, f);
    TWavAudio l = DecodeWav(c.data(), c.size());
    EXPECT_EQ(l.Samples[1], -1.0f);
    // Full scale differs by format: 127/128 = 0.992 for 8 bits and about 1 for 32 bits, so one
    // lower bound serves both.
    EXPECT_GT(l.Samples[0], 0.99f);
  }
}

TEST(WavReader, DamagedFilesNeverCrash) {
  // Fixed-seed byte damage to every good case: each result is a decode or a TWavError.
  uint32_t seed = 12345;
  // Unsigned overflow wraps modulo 2^32, so the sequence repeats on every run and a failure can be
  // reproduced.
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  int decoded = 0, refused = 0;
  for (const TGoodCase& c : GoodCases()) {
    for (int round = 0; round < 300; ++round) {
      Bytes f = c.File;
      const int hits = 1 + next() % 4;
      for (int h = 0; h < hits && !f.empty(); ++h) f[next() % f.size()] = uint8_t(next() >> 24);
      // About one round in three also cuts the file, to a length from 0 up to its full size.
      if (next() % 3 == 0) f.resize(next() % (f.size() + 1));
      try {
        TWavAudio a = DecodeWav(f.data(), f.size());
        // Damage may change the channel count, but decoded output must still consist of whole
        // stereo pairs.
        ASSERT_EQ(a.Samples.size() % 2, 0u);
        ++decoded;
      } catch (const TWavError&) {
        ++refused;
      }
    }
  }
  // Both outcomes must occur, or the damage was too weak or too strong to exercise both paths.
  EXPECT_GT(decoded, 0);
  EXPECT_GT(refused, 0);
}
