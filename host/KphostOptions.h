// Command line of kphost.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kp {

// A command line we cannot run; what() is the message for the user.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TKphostOptions {
  std::string DllPath;        // empty: KestroPlug.dll next to kphost.exe
  std::string WavPath;        // --wav
  double SynthSeconds = 0;    // --synth (> 0 when given)
  double StressSeconds = 0;   // --stress (> 0 when given)
  double Bpm = 120;
  int32_t Ppq = 96;
  int32_t Block = 512;
  int32_t Rate = 44100;
  bool RateGiven = false;     // a WAV's own rate is used unless --rate is given
  std::vector<std::pair<int32_t, int32_t>> Sets;  // --set INDEX=VALUE, in order
  bool Unmute = false;
  bool Ramp = false;
  bool Window = false;        // a hidden main window for request 46 (needs a display)
  std::string StateIn, StateOut, CsvPath, OutWavPath;
  std::string PngPath;        // --png: the plot of the run
  bool Editor = false;        // --editor: a live editor in a host window, audio in real time
  std::string SnapshotPath;   // --snapshot: the editor window's pixels as shown, as PNG, then exit
  std::string PreviewPath;    // --preview: the editor preview the plugin hands over (request 35), as PNG
  double SnapshotAfter = 3;   // --after: seconds before the snapshot or preview
  double RunSeconds = 0;      // --run: the live run closes its window after this long (0: never)
  std::string UiCpuRowPath;   // --ui-cpu-row: append the UI thread's CPU share as a benchmark row
  int32_t Ppi = 0;            // --ppi: the display scale the run expects (0: any)
  bool Help = false;
};

// Throws TUsageError. Args excludes the program name.
TKphostOptions ParseKphostOptions(const std::vector<std::string>& Args);

const char* KphostUsage();

}  // namespace kp
