/*
 * Runs the whole kphost program inside the test process, with the fake plugin in place of a DLL,
 * and checks exit status, both output streams and the files written. RunHost passes arguments to
 * RunKphost, and the tests then read back the CSV, WAV, PNG or state file, or ask fakeplug::Seen()
 * what the plugin saw. Seen() describes the latest instance only, so it has to be read before the
 * next run. The torn flag is shared by the process too and must be set before the run it is meant
 * for. Temporary files are listed as they are named and removed after the last test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/GraphicsStreams.h"
#include "graphics/surface/DIBmp.h"
#include "host/KphostRun.h"
#include "host/TickSchedule.h"
#include "host/WavReader.h"
#include "host/WavWriter.h"
#include "dsp/StereoPeakKernels.h"
#include "tests/host/FakePlug.h"

using namespace kp;

namespace {

// Exit is 0 for success, 1 for a run that failed, 2 for a usage mistake and 3 when the stress
// check saw a half-updated section.
struct TRun {
  int Exit;
  std::string Out, Err;
};

// The platform of these runs: the fake plugin in this process, no windows,
// a display at 96 PPI.
class TFakeKphostPlatform : public TKphostPlatform {
 public:
  // The path is ignored, which is why these runs need no --dll.
  CreatePlugInstanceFn LoadPlugin(const std::string&) override { return &fakeplug::Create; }
  THandle CreateMainWindow() override { throw std::runtime_error("--window: no windows on this platform"); }
  void PumpMessages() override {}
  std::unique_ptr<TEditorHostWindow> CreateEditorWindow() override {
    throw std::runtime_error("--editor: no windows on this platform");
  }
  int32_t ScreenPPI() override { return 96; }
};

TRun RunHost(std::vector<std::string> Args) {
  std::ostringstream out, err;
  TFakeKphostPlatform p;
  int rc = RunKphost(Args, p, out, err);
  return {rc, out.str(), err.str()};
}

// A static inside a function is built on first use, so it is ready whenever Temp is first called.
std::vector<std::string>& TempFiles() {
  static std::vector<std::string> files;
  return files;
}

class TRemoveTempFiles : public testing::Environment {
 public:
  // Runs once after all tests. Names that were never written, or were listed twice, just make
  // std::remove fail, and that result is ignored.
  void TearDown() override {
    for (const std::string& f : TempFiles()) std::remove(f.c_str());
  }
};
// Registered during static initialisation, since gtest wants environments added before
// RUN_ALL_TESTS. gtest owns the object and deletes it.
testing::Environment* const gRemoveTempFiles = testing::AddGlobalTestEnvironment(new TRemoveTempFiles);

// Per process, so that test runs of several build trees do not meet.
std::string Temp(const std::string& Name) {
  TempFiles().push_back(testing::TempDir() + "kphost_run_" + std::to_string(getpid()) + "_" + Name);
  return TempFiles().back();
}

std::string ReadText(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Splits off the time, which has a fraction, into Times and returns the whole-number cells. The
// indices in a row are therefore one less than in the header: 0 tick, 1 song position, 2 peak_lfo,
// 3 peak, 4 lfo.
std::vector<std::vector<long long>> CsvRows(const std::string& Text, std::vector<double>* Times = nullptr) {
  std::istringstream in(Text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "time_s,tick,song_position,peak_lfo,peak,lfo");
  std::vector<std::vector<long long>> rows;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string cell;
    std::getline(l, cell, ',');
    if (Times) Times->push_back(std::stod(cell));
    std::vector<long long> r;
    while (std::getline(l, cell, ',')) r.push_back(std::stoll(cell));
    rows.push_back(r);
  }
  return rows;
}

// A stereo 16-bit test file: a 440 Hz sine at the given peak.
std::string SineWav(const std::string& Name, float Peak, double Seconds) {
  // Samples are rounded to whole steps of 1/32768 before encoding, so the 16-bit file holds them
  // without loss and a later comparison can ask for equality.
  const int rate = 44100;
  const size_t frames = size_t(Seconds * rate);
  std::vector<float> s(frames * 2);
  for (size_t i = 0; i < frames; ++i)
    s[2 * i] = s[2 * i + 1] = float(std::nearbyint(Peak * 32767 * std::sin(6.283185307 * 440 * i / rate)) / 32768);
  const std::string path = Temp(Name);
  WriteFileBytes(path, EncodeWav(s.data(), frames, rate, wsfPcm16));
  return path;
}

}  // namespace

TEST(KphostRun, SynthRunWritesOneCsvRowPerTick) {
  const std::string csv = Temp("synth.csv"), png = Temp("synth.png");
  // At 120 bpm and 96 ppq there are 192 ticks a second, 229.6875 samples apart. Blocks of 300
  // frames do not line up with that, so ticks fall inside blocks, and some blocks hold two.
  TRun r = RunHost({"--synth", "2", "--csv", csv, "--png", png, "--unmute", "--block", "300"});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(fakeplug::Seen().Ppq, 96);
  EXPECT_EQ(fakeplug::Seen().Rate, 44100);
  EXPECT_EQ(fakeplug::Seen().HostText, "kphost");
  EXPECT_EQ(fakeplug::Seen().MainWindow, 0);
  EXPECT_NE(fakeplug::Seen().PathManager, 0);
  EXPECT_EQ(fakeplug::Seen().SameBufferRenders, 0);
  EXPECT_EQ(fakeplug::Seen().TicksInsideUpdate, 0);
  std::vector<double> times;
  auto rows = CsvRows(ReadText(csv), &times);
  TTickSchedule sched(44100, 120, 96);
  ASSERT_EQ(int64_t(rows.size()), sched.CountIn(88200));
  for (size_t k = 0; k < rows.size(); ++k) {
    ASSERT_EQ(rows[k].size(), 5u);
    EXPECT_EQ(rows[k][0], (long long)k);
    EXPECT_EQ(rows[k][1], (long long)k);
    // One sample lasts about 22.7 microseconds, so this tolerance catches a tick that is off by a
    // single sample.
    EXPECT_NEAR(times[k], double(sched.SampleOf(k)) / 44100, 1e-6);
  }
  EXPECT_EQ(fakeplug::Seen().LastSongPosition, int32_t(rows.size() - 1));
  // The drum pattern drives the Peak controller: it moves, and the summary says so.
  long long lo = rows[0][3], hi = lo;
  for (auto& row : rows) lo = std::min(lo, row[3]), hi = std::max(hi, row[3]);
  EXPECT_GT(hi, 30000);
  EXPECT_LT(lo, hi / 2);
  EXPECT_NE(r.Out.find("controller 1 Peak: min " + std::to_string(lo) + " max " + std::to_string(hi)),
            std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find("input peak: "), std::string::npos);
  EXPECT_NE(r.Out.find("host calls: requests 13:1 29:1 33:1 46:1 71:1; 0 parameter changes, 0 hints, "),
            std::string::npos)
      << r.Out;
  // The plot of the same run.
  const std::vector<uint8_t> bytes = ReadFileBytes(png);
  TMemoryStream m(bytes.data(), int64_t(bytes.size()));
  TDIB plot;
  plot.LoadFromPNG(m);
  EXPECT_EQ(plot.Width(), 1200);
  EXPECT_EQ(plot.Height(), 400);
}

TEST(KphostRun, PeakFollowsTheInputAndAudioPassesOrMutes) {
  const std::string in = SineWav("sine.wav", 0.6f, 1.0);
  const TWavAudio src = ReadWavFile(in);
  float peak = 0;
  for (float v : src.Samples) peak = std::max(peak, std::fabs(v));
  // Muting silences the output only: the checks of the controller and of the reported input peak
  // below apply to both passes.
  for (bool unmute : {true, false}) {
    SCOPED_TRACE(unmute);
    const std::string out = Temp(unmute ? "open.wav" : "muted.wav"), csv = Temp("sine.csv");
    std::vector<std::string> args = {"--wav", in, "--out-wav", out, "--csv", csv, "--set", "1=179"};
    if (unmute) args.push_back("--unmute");
    TRun r = RunHost(args);
    ASSERT_EQ(r.Exit, 0) << r.Err;
    TWavAudio o = ReadWavFile(out);
    EXPECT_EQ(o.Format, wsfPcm16);
    ASSERT_EQ(o.Samples.size(), src.Samples.size());
    if (unmute) {
      EXPECT_EQ(o.Samples, src.Samples);
    } else {
      for (float v : o.Samples) ASSERT_EQ(v, 0.0f);
    }
    long long hi = 0;
    for (auto& row : CsvRows(ReadText(csv))) hi = std::max(hi, row[3]);
    // Amount 179 fits the formula in the stress test: 6^(179/256) - 1 is about 2.5, times 26214.4
    // gives about 65542. The controller therefore reads close to 65536 times the input peak, here
    // about 39320 for 0.6.
    EXPECT_NEAR(double(hi), 65536.0 * peak, 65536.0 * peak * 0.001);
    char want[64];
    std::snprintf(want, sizeof want, "input peak: %.2f dBFS (%.6f)", 20 * std::log10(peak), peak);
    EXPECT_NE(r.Out.find(want), std::string::npos) << r.Out;
  }
}

TEST(KphostRun, StateRoundTrip) {
  const std::string s1 = Temp("state1.bin"), s2 = Temp("state2.bin"), c1 = Temp("c1.csv"), c2 = Temp("c2.csv");
  TRun a = RunHost({"--synth", "1", "--set", "1=200", "--set", "2=-40", "--set", "0=1000", "--ramp", "--unmute",
                "--state-out", s1, "--csv", c1});
  ASSERT_EQ(a.Exit, 0) << a.Err;
  const std::string st = ReadText(s1);
  ASSERT_EQ(st.size(), 42u);
  EXPECT_EQ(uint8_t(st[kStateMuteOffset]), 0);  // Mute cleared
  EXPECT_EQ(uint8_t(st[kStateRampOffset]), 1);  // Ramp set
  int32_t p1;
  // Parameter 1 is the second 4-byte integer of the state. Copying it out avoids a cast to a
  // pointer that may be misaligned.
  std::memcpy(&p1, st.data() + 4, 4);
  EXPECT_EQ(p1, 200);
  // No --set, --ramp or --unmute this time: the settings can come only from the state file, so
  // equal CSV and state files show that it carries them.
  TRun b = RunHost({"--synth", "1", "--state-in", s1, "--state-out", s2, "--csv", c2});
  ASSERT_EQ(b.Exit, 0) << b.Err;
  EXPECT_EQ(ReadText(s2), st);
  EXPECT_EQ(ReadText(c2), ReadText(c1));
}

TEST(KphostRun, ReportsErrors) {
  const std::string missing = Temp("missing.wav");
  // The name must not exist, or the "cannot open" cases would test something else.
  std::remove(missing.c_str());
  const std::string notWav = Temp("not.wav");
  WriteFileBytes(notWav, std::vector<uint8_t>(100, 'x'));
  struct TCase {
    std::vector<std::string> Args;
    int Exit;
    std::string Err;
  } cases[] = {
      {{"--wav", missing}, 1, "kphost: cannot open '" + missing + "': "},
      {{"--wav", notWav}, 1, "kphost: cannot read '" + notWav + "': not a RIFF/WAVE file\n"},
      {{"--synth", "1", "--state-in", missing}, 1, "kphost: cannot open '" + missing + "': "},
      {{"--bogus"}, 2, "kphost: unknown option '--bogus'\nusage: "},
      // The plugin has ten parameters: an index past them is the user's mistake.
      {{"--synth", "1", "--set", "10=5"}, 2, "kphost: --set 10=5: the plugin has 10 parameters, 0..9\n"},
      {{"--synth", "1", "--set", "-1=5"}, 2, "kphost: --set -1=5: the plugin has 10 parameters, 0..9\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Err);
    TRun r = RunHost(c.Args);
    EXPECT_EQ(r.Exit, c.Exit);
    // Only the start is compared, because some messages go on with the system's own wording or the
    // usage text. If Err is shorter than expected, substr returns what there is and the check
    // fails.
    EXPECT_EQ(r.Err.substr(0, c.Err.size()), c.Err);
  }
  std::ostringstream out, err;
  // Replaces only the loading step. The exception's text must reach the user unchanged behind
  // "kphost: ", with status 1.
  struct TNoExport : TFakeKphostPlatform {
    CreatePlugInstanceFn LoadPlugin(const std::string&) override {
      throw std::runtime_error("'x.dll' has no export \"CreatePlugInstance\"");
    }
  } p;
  int rc = RunKphost({"--synth", "1"}, p, out, err);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(err.str(), "kphost: 'x.dll' has no export \"CreatePlugInstance\"\n");
}

TEST(KphostRun, AValueOutsideTheParametersRangeOrStoredOtherwiseIsReported) {
  // Three outcomes: 999 is stored as 256 and reported, -40 is kept and passes silently, and -500
  // is stored as given but still reported as out of range. These are notes, so the exit status
  // stays 0.
  TRun r = RunHost({"--synth", "0.1", "--set", "1=999", "--set", "2=-40", "--set", "2=-500"});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_NE(r.Err.find("kphost: --set 1=999: the plugin stores 256 for Param 1\n"), std::string::npos) << r.Err;
  EXPECT_EQ(r.Err.find("--set 2=-40"), std::string::npos) << "a value in range, kept as given\n" << r.Err;
  EXPECT_NE(r.Err.find("kphost: --set 2=-500: outside the range of Param 2, -128..128 (the plugin stores it as "
                       "given)\n"),
            std::string::npos)
      << r.Err;
}

TEST(KphostRun, StressPassesWithALockingPlugin) {
  fakeplug::SetTorn(false);
  TRun r = RunHost({"--stress", "0.3"});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  // The allowed values are the full amounts of A (100) and B (150), whatever the tension.
  const size_t at = r.Out.find("Peak values checked against {");
  // Has to be an ASSERT: the offset is added to a pointer below, which npos would send out of
  // bounds.
  ASSERT_NE(at, std::string::npos) << r.Out;
  long a = 0, b = 0;
  ASSERT_EQ(std::sscanf(r.Out.c_str() + at, "Peak values checked against {%ld, %ld}", &a, &b), 2) << r.Out;
  // Gives about 26570 for amount 100 and 48687 for 150. The printed values are whole numbers,
  // hence the tolerance of 1.
  auto full = [](int p) { return (std::exp(std::log(6.0) * p / 256.0) - 1) * 26214.4; };
  EXPECT_NEAR(a, full(100), 1.0);
  EXPECT_NEAR(b, full(150), 1.0);
  EXPECT_EQ(fakeplug::Seen().TicksInsideUpdate, 0);
}

TEST(KphostRun, StressCatchesAHalfUpdatedSection) {
  fakeplug::SetTorn(true);
  TRun r = RunHost({"--stress", "0.3"});
  // The flag would otherwise stay set for plugins created by later tests.
  fakeplug::SetTorn(false);
  EXPECT_EQ(r.Exit, 3);
  EXPECT_NE(r.Err.find("a tick saw a half-updated Peak section"), std::string::npos) << r.Err;
}

// Every format kphost reads renders like its 16-bit twin: the same input
// peak and the same Peak controller, within the format's resolution.
TEST(KphostRun, EveryWavFormatRendersLikeItsSixteenBitTwin) {
  const int rate = 44100;
  const size_t frames = rate / 2;
  std::vector<float> s(frames * 2);
  // The left channel alone decides the peak of 0.6. The right one differs in level and frequency,
  // so the file is truly stereo.
  for (size_t i = 0; i < frames; ++i) {
    s[2 * i] = float(0.6 * std::sin(6.283185307 * 330 * double(i) / rate));
    s[2 * i + 1] = float(0.3 * std::sin(6.283185307 * 550 * double(i) / rate));
  }
  // Resolution is the step a sample can be off by. pcm32 gets the 24-bit step because the source
  // samples are floats, whose significand has 24 bits.
  struct TFormat {
    const char* Name;
    TWavSampleFormat Format;
    double Resolution;
  } formats[] = {{"pcm16", wsfPcm16, 1.0 / 32768},  {"pcm8", wsfPcm8, 1.0 / 128},
                 {"pcm24", wsfPcm24, 1.0 / 8388608}, {"pcm32", wsfPcm32, 1.0 / 8388608},
                 {"float32", wsfFloat32, 1e-7},     {"float64", wsfFloat64, 1e-7}};
  // Negative means no reference yet. The first format in the table becomes it, so pcm16 must stay
  // first.
  double twinPeak = -1;
  long long twinTop = -1;
  for (const TFormat& f : formats) {
    SCOPED_TRACE(f.Name);
    const std::string in = Temp(std::string(f.Name) + "_twin.wav"), csv = Temp(std::string(f.Name) + "_twin.csv");
    WriteFileBytes(in, EncodeWav(s.data(), frames, rate, f.Format));
    TRun r = RunHost({"--wav", in, "--csv", csv, "--unmute", "--set", "1=179"});
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const size_t at = r.Out.find("input peak: ");
    ASSERT_NE(at, std::string::npos) << r.Out;
    // The line looks like "input peak: -4.44 dBFS (0.600000)". Parsing starts after the
    // parenthesis, and stod stops at the closing one.
    const double peak = std::stod(r.Out.substr(r.Out.find('(', at) + 1));
    long long top = 0;
    for (auto& row : CsvRows(ReadText(csv))) top = std::max(top, row[3]);  // the Peak controller
    if (twinPeak < 0) {
      twinPeak = peak;
      twinTop = top;
      EXPECT_NEAR(peak, 0.6, 1e-4);
      EXPECT_GT(top, 30000);
      continue;
    }
    // The summary prints six decimals.
    EXPECT_NEAR(peak, twinPeak, f.Resolution + 1.0 / 32768 + 1e-6);
    // The controller magnifies sample errors by 65536. For pcm8 that allows 512 + 2 + 2 = 516, for
    // pcm24 only about 4.
    EXPECT_NEAR(double(top), double(twinTop), 65536 * (f.Resolution + 1.0 / 32768) + 2);
  }
}

// A broken file is refused with its reason on one line, exit status 1, and
// nothing is written.
TEST(KphostRun, BrokenWavHeadersAreRefusedWithoutOutput) {
  // Builds a WAV file with a 44-byte header. The declared and the present data size are separate
  // arguments, so that a header can promise more than the file holds.
  auto wav = [](uint16_t Tag, uint16_t Channels, uint32_t Rate, uint16_t Bits, uint32_t DataDeclared,
                uint32_t DataPresent) {
    std::vector<uint8_t> b;
    // Appends the low n bytes of v, least significant first, as RIFF stores numbers.
    auto put = [&b](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto id = [&b](const char* s) { b.insert(b.end(), s, s + 4); };
    id("RIFF");
    // 36 is what follows this field before the data: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data chunk's header.
    put(36 + DataPresent, 4);
    id("WAVE");
    id("fmt ");
    put(16, 4);
    put(Tag, 2);
    put(Channels, 2);
    put(Rate, 4);
    // With the 4 GHz case this product wraps, which is defined for unsigned numbers; that case is
    // about the rate field.
    put(Rate * Channels * Bits / 8, 4);
    put(Channels * Bits / 8, 2);
    put(Bits, 2);
    id("data");
    put(DataDeclared, 4);
    b.resize(b.size() + DataPresent);
    return b;
  };
  // 52 bytes in all. Cutting it to 30 leaves the 12-byte RIFF header, the 8-byte fmt header and 10
  // of the 16 bytes promised there.
  std::vector<uint8_t> good = wav(1, 2, 44100, 16, 8, 8);
  struct TCase {
    const char* Name;
    std::vector<uint8_t> File;
    const char* Reason;
  } cases[] = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 30), "truncated fmt chunk"},
      {"no_channels", wav(1, 0, 44100, 16, 8, 8), "no channels"},
      {"rate_zero", wav(1, 2, 0, 16, 8, 8), "sample rate 0 Hz is outside 1 Hz..768 kHz"},
      {"rate_4ghz", wav(1, 2, 4000000000u, 16, 8, 8), "sample rate 4000000000 Hz is outside 1 Hz..768 kHz"},
      {"data_past_end", wav(1, 2, 44100, 16, 4000, 8), "truncated data chunk (declares 4000 bytes, 8 present)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string in = Temp(std::string(c.Name) + "_broken.wav");
    const std::string out = Temp(std::string(c.Name) + "_broken_out.wav"), csv = Temp(std::string(c.Name) + ".csv");
    WriteFileBytes(in, c.File);
    // Clears the output paths first, so that a file found after the run could only have come from
    // it.
    std::remove(out.c_str());
    std::remove(csv.c_str());
    TRun r = RunHost({"--wav", in, "--out-wav", out, "--csv", csv});
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Err, "kphost: cannot read '" + in + "': " + c.Reason + "\n");
    EXPECT_FALSE(std::ifstream(out).good());
    EXPECT_FALSE(std::ifstream(csv).good());
  }
}

TEST(KphostRun, NamesTheStereoPeakKernelAtStartUp) {
  TRun r = RunHost({"--synth", "1"});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  // rfind with position 0 can match only at the very start, so this checks that the kernel line
  // comes first in the output.
  EXPECT_EQ(r.Out.rfind(std::string("stereo peak kernel: ") + ChosenStereoPeakKernel().Name + " (", 0), 0u)
      << r.Out;
}
