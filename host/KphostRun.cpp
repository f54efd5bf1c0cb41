#include "host/KphostRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "dsp/StereoPeakKernels.h"
#include "host/AudioRun.h"
#include "host/DrumSynth.h"
#include "host/EditorRun.h"
#include "host/HintText.h"
#include "host/KphostHost.h"
#include "host/KphostOptions.h"
#include "host/PlotPng.h"
#include "host/PlugInstance.h"
#include "host/StressRun.h"
#include "host/TickCsv.h"
#include "host/TickSchedule.h"
#include "host/WavReader.h"
#include "host/WavWriter.h"

namespace kp {

namespace {

constexpr int32_t kInstanceTag = 1;
// Renders longer than this (in seconds of audio) report progress.
constexpr double kProgressAbove = 5.0;

// F must hold exactly one conversion for a double; a result of 64 characters or more is cut off.
std::string Fmt(const char* F, double V) {
  char b[64];
  std::snprintf(b, sizeof b, F, V);
  return b;
}

// Full scale 1.0 is 0 dBFS and 0.5 gives -6.02 dBFS. Silence is handled apart because the
// logarithm of 0 is not finite.
std::string Decibels(float Peak) {
  return Peak > 0 ? Fmt("%.2f dBFS", 20.0 * std::log10(double(Peak))) : std::string("-inf dBFS");
}

void WriteText(const std::string& Path, const std::string& Text) {
  WriteFileBytes(Path, std::vector<uint8_t>(Text.begin(), Text.end()));
}

void PrintSummary(std::ostream& Out, const TKphostHost& Host, const TPlugInstance& Plug, const TKphostOptions& O,
                  int32_t Rate, size_t Frames, float InputPeak, const TAudioRunResult& R) {
  Out << "plugin: " << Plug.LongName() << "\n";
  Out << "rendered " << Fmt("%.2f", double(Frames) / Rate) << " s at " << Rate << " Hz, "
      << Fmt("%g", O.Bpm) << " BPM, " << O.Ppq << " PPQ, blocks of " << O.Block << ": " << R.Rows.size()
      << " ticks\n";
  Out << "input peak: " << Decibels(InputPeak) << " (" << Fmt("%.6f", InputPeak) << ")\n";
  Out << "output peak: " << Decibels(R.OutputPeak) << " (" << Fmt("%.6f", R.OutputPeak) << ")\n";
  static const char* const kNames[3] = {"Peak+LFO", "Peak", "LFO"};
  for (int c = 0; c < 3; ++c) {
    // The plugin's own name for the controller comes first; the built-in one fills in when the
    // plugin returns none.
    std::string name = Plug.QueryName(nsControllerName, c);
    if (name.empty()) name = kNames[c];
    if (R.Rows.empty()) {
      Out << "controller " << c << " " << name << ": no ticks\n";
      continue;
    }
    // The range starts from the first row, which is why a run without ticks is dealt with above.
    // Rows of 10, 4 and 7 give min 4 and max 10.
    int32_t lo = R.Rows[0].Controllers[c], hi = lo;
    for (const TTickRow& row : R.Rows) {
      lo = std::min(lo, row.Controllers[c]);
      hi = std::max(hi, row.Controllers[c]);
    }
    Out << "controller " << c << " " << name << ": min " << lo << " max " << hi << "\n";
  }
  Out << "host calls: requests " << Host.RequestSummary() << "; " << Host.ParamChanges().size()
      << " parameter changes, " << Host.Hints().size() << " hints, " << Host.ControllerCalls()
      << " controller changes\n";
}

// The input the options name: a WAV file or the synthesised pattern (a
// stress run makes its own). A bad file is reported before any plugin is
// loaded.
struct TRunInput {
  std::vector<float> Samples;
  int32_t Rate = 44100;
  TWavSampleFormat Format = wsfFloat32;
};

TRunInput ReadRunInput(const TKphostOptions& O) {
  TRunInput in;
  in.Rate = O.Rate;
  if (!O.WavPath.empty()) {
    TWavAudio w = ReadWavFile(O.WavPath);
    if (!O.RateGiven) in.Rate = w.SampleRate;
    in.Format = w.Format;
    in.Samples = std::move(w.Samples);
  } else if (O.SynthSeconds > 0) {
    in.Samples = SynthesizeDrums(O.SynthSeconds, in.Rate, O.Bpm);
  }
  return in;
}

void CheckDisplayScale(const TKphostOptions& O, TKphostPlatform& Platform) {
  if (!O.Ppi) return;
  const int32_t ppi = Platform.ScreenPPI();
  if (ppi != O.Ppi)
    throw std::runtime_error("--ppi " + std::to_string(O.Ppi) + ": the display runs at " + std::to_string(ppi) +
                             " PPI; run kphost in a Wine prefix whose LogPixels is " + std::to_string(O.Ppi) +
                             " (host/wine-ppi-prefix.sh makes one)");
}

// The --set values, each stored as a host does: an index the plugin does
// not have is the user's mistake (a usage error); a value outside the
// parameter's range (the positions 0 and 65536 mapped onto it, which stores
// nothing) or one the plugin reads back otherwise (held in its range) is
// reported.
void ApplySets(const TKphostOptions& O, const TPlugInstance& Plug, std::ostream& Err) {
  const int32_t count = Plug.Info().NumParams;
  for (const auto& [index, value] : O.Sets) {
    const std::string what = "--set " + std::to_string(index) + "=" + std::to_string(value);
    if (index < 0 || index >= count)
      throw TUsageError(what + ": the plugin has " + std::to_string(count) + " parameters, 0.." +
                        std::to_string(count - 1));
    const std::string name = HintDisplayText(Plug.QueryName(nsParamName, index));
    const int32_t lo = Plug.ProcessParam(index, 0, ppMapPosition);
    const int32_t hi = Plug.ProcessParam(index, 65536, ppMapPosition);
    Plug.ProcessParam(index, value, ppStore);
    const int32_t stored = Plug.ProcessParam(index, 0, ppReadStored);
    if (stored != value)
      Err << "kphost: " << what << ": the plugin stores " << stored << " for " << name << "\n";
    else if (lo < hi && (value < lo || value > hi))
      Err << "kphost: " << what << ": outside the range of " << name << ", " << lo << ".." << hi
          << " (the plugin stores it as given)\n";
  }
}

// The plugin's set-up through requests, restored state, parameters and
// the two switches, as a host prepares an instance before playing.
void SetUpPlugin(const TKphostOptions& O, const TPlugInstance& Plug, int32_t Rate,
                 const std::vector<uint8_t>& StateIn, std::ostream& Err) {
  TTimeInfo time;
  time.PPQ = O.StressSeconds > 0 ? 96 : O.Ppq;
  Plug.Request(prTimeInfo, 0, reinterpret_cast<intptr>(&time));
  Plug.Request(prSampleRate, 0, O.StressSeconds > 0 ? 44100 : Rate);
  if (!O.StateIn.empty()) Plug.RestoreState(StateIn);
  ApplySets(O, Plug, Err);
  if (O.Unmute) Plug.SetStateByte(kStateMuteOffset, 0);
  if (O.Ramp) Plug.SetStateByte(kStateRampOffset, 1);
}

// --state-out, whichever way the run went.
void WriteStateOut(const TKphostOptions& O, const TPlugInstance& Plug, std::ostream& Err) {
  if (O.StateOut.empty()) return;
  const std::vector<uint8_t> st = Plug.SaveState();
  if (st.size() != kStateSize)
    Err << "kphost: warning: the plugin saved " << st.size() << " bytes of state, not " << kStateSize << "\n";
  WriteFileBytes(O.StateOut, st);
}

void WarnLockMisuse(const TKphostHost& Host, std::ostream& Err) {
  if (Host.HostLock().Misuse())
    Err << "kphost: the plugin called Unlock without holding the lock " << Host.HostLock().Misuse() << " times\n";
}

int RunStressStage(const TKphostOptions& O, const TPlugInstance& Plug, TKphostHost& Host, std::ostream& Out,
                   std::ostream& Err) {
  TStressSettings ss;
  ss.Seconds = O.StressSeconds;
  TStressResult r = RunStress(Plug, Host, ss);
  Out << DescribeStress(r, ss.Seconds) << "\n";
  if (r.Bad > 0) {
    Err << "kphost: stress: " << r.Bad << " of " << r.PeakValues
        << " Peak values were none of the settings' full amounts (first " << r.FirstBad
        << "): a tick saw a half-updated Peak section\n";
    return keStressFailed;
  }
  return keOk;
}

// The offline render: audio on its thread as fast as it goes, the main
// thread a host's user-interface thread meanwhile; then the outputs.
int RunOfflineStage(const TKphostOptions& O, TKphostPlatform& Platform, const TPlugInstance& Plug,
                    TKphostHost& Host, const TRunInput& In, std::ostream& Out, std::ostream& Err) {
  const int32_t rate = In.Rate;
  TAudioRunSettings rs;
  rs.Rate = rate;
  rs.Bpm = O.Bpm;
  rs.Ppq = O.Ppq;
  rs.Block = O.Block;
  rs.KeepOutput = !O.OutWavPath.empty();
  const size_t frames = In.Samples.size() / 2;
  const bool progress = double(frames) / rate > kProgressAbove;
  auto lastReport = std::chrono::steady_clock::now();
  bool shown = false;
  TAudioRunResult r = RunAudio(Plug, Host, In.Samples, rs, [&](int64_t done, int64_t total) {
    Platform.PumpMessages();
    Plug.HostIdle();
    const auto now = std::chrono::steady_clock::now();
    if (!progress || now - lastReport < std::chrono::milliseconds(500)) return;
    lastReport = now;
    shown = true;
    char b[96];
    std::snprintf(b, sizeof b, "\rkphost: %.1f of %.1f s rendered", double(done) / rate, double(total) / rate);
    Err << b << std::flush;
  });
  if (shown) Err << "\rkphost: " << Fmt("%.1f", double(frames) / rate) << " s rendered            \n";

  if (!O.CsvPath.empty()) WriteText(O.CsvPath, FormatTickCsv(r.Rows, rate));
  if (!O.PngPath.empty()) {
    TPlotSettings ps;
    ps.Rate = rate;
    ps.Bpm = O.Bpm;
    ps.Ppq = O.Ppq;
    ps.Seconds = double(frames) / rate;
    WriteTickPlotPng(O.PngPath, r.Rows, ps);
  }
  if (!O.OutWavPath.empty()) WriteFileBytes(O.OutWavPath, EncodeWav(r.Output.data(), frames, rate, In.Format));
  PrintSummary(Out, Host, Plug, O, rate, frames, PeakOf(In.Samples.data(), In.Samples.size()), r);
  return keOk;
}

int Run(const TKphostOptions& O, TKphostPlatform& Platform, std::ostream& Out, std::ostream& Err) {
  // The plugin makes the same start-up check on the same processor, so this
  // names the kernel its audio path runs.
  Out << "stereo peak kernel: " << ChosenStereoPeakKernel().Name << " (this processor and system: "
      << SimdLevelName(HostSimdLevel()) << ")\n";
  const TRunInput input = ReadRunInput(O);
  std::vector<uint8_t> stateIn;
  if (!O.StateIn.empty()) stateIn = ReadFileBytes(O.StateIn);
  CheckDisplayScale(O, Platform);

  CreatePlugInstanceFn create = Platform.LoadPlugin(O.DllPath);
  TKphostHost host;
  // The live editor's window exists before the instance: it is the main
  // window the plugin asks for at construction.
  std::unique_ptr<TEditorHostWindow> editorWindow;
  if (O.Editor) {
    editorWindow = Platform.CreateEditorWindow();
    host.SetMainWindow(editorWindow->Window());
  } else if (O.Window) {
    host.SetMainWindow(Platform.CreateMainWindow());
  }
  TPlugInstance plug(create, host.Object(), kInstanceTag);
  SetUpPlugin(O, plug, input.Rate, stateIn, Err);

  int status = keOk;
  if (O.StressSeconds > 0)
    status = RunStressStage(O, plug, host, Out, Err);
  else if (editorWindow)
    status = RunEditorSession(O, *editorWindow, host, plug, input.Samples, input.Rate, Out, Err);
  else
    status = RunOfflineStage(O, Platform, plug, host, input, Out, Err);
  // A failed stress run leaves no state worth keeping.
  if (status != keStressFailed) WriteStateOut(O, plug, Err);
  WarnLockMisuse(host, Err);
  return status;
}

}  // namespace

int RunKphost(const std::vector<std::string>& Args, TKphostPlatform& Platform, std::ostream& Out,
              std::ostream& Err) {
  TKphostOptions o;
  try {
    o = ParseKphostOptions(Args);
  } catch (const TUsageError& e) {
    Err << "kphost: " << e.what() << "\n" << KphostUsage();
    return keUsage;
  }
  if (o.Help) {
    Out << KphostUsage();
    return keOk;
  }
  try {
    return Run(o, Platform, Out, Err);
  } catch (const TUsageError& e) {
    // Found out once the plugin could be asked (a parameter it lacks).
    Err << "kphost: " << e.what() << "\n";
    return keUsage;
  } catch (const std::exception& e) {
    Err << "kphost: " << e.what() << "\n";
    return keError;
  }
}

}  // namespace kp
