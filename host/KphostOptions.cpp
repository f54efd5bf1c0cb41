/*
 * Turns kphost's arguments into a TKphostOptions, or throws TUsageError with a message for the
 * user. One pass over the arguments fills the fields and checks each number's form and range as it
 * is read. The rules that involve several options are checked after that pass, so they do not
 * depend on the order of the options. They tell a given option from an absent one mostly by its
 * default, such as an empty path or 0.
 */
#include "host/KphostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>

namespace kp {

namespace {

// %g keeps the bounds in messages short: 36000 prints as such, where std::to_string would give
// 36000.000000.
std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// The whole text must be one decimal number: for "12x" end stops at the x and the text is refused.
// Empty text needs its own test, because end then already points at the terminating zero. The
// final cast loses nothing as long as Lo and Hi lie within int32_t, as they do in the calls below.
int32_t ParseInt(const std::string& Opt, const std::string& Text, int64_t Lo, int64_t Hi) {
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(Text.c_str(), &end, 10);
  if (Text.empty() || *end != 0 || errno == ERANGE || v < Lo || v > Hi)
    throw TUsageError(Opt + " needs an integer in " + std::to_string(Lo) + ".." + std::to_string(Hi) +
                      ", not '" + Text + "'");
  return int32_t(v);
}

// Works like ParseInt, plus a test for finite values: strtod accepts "nan", which compares false
// with both bounds, so the range test alone would let it through.
double ParseReal(const std::string& Opt, const std::string& Text, double Lo, double Hi) {
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(Text.c_str(), &end);
  if (Text.empty() || *end != 0 || errno == ERANGE || !std::isfinite(v) || v < Lo || v > Hi)
    throw TUsageError(Opt + " needs a number in " + Num(Lo) + ".." + Num(Hi) + ", not '" + Text + "'");
  return v;
}

}  // namespace

const char* KphostUsage() {
  return "usage: kphost [--dll PATH] (--wav FILE | --synth SECONDS | --stress SECONDS) [options]\n"
         "  --dll PATH         plugin to load (default: KestroPlug.dll next to kphost.exe)\n"
         "  --wav FILE         input: 8/16/24/32-bit PCM or 32/64-bit float WAV, mono or stereo\n"
         "  --synth SECONDS    input: a synthesised drum pattern at the tempo\n"
         "  --bpm N            tempo (default 120)\n"
         "  --ppq N            ticks per beat (default 96)\n"
         "  --block N          frames per audio block (default 512)\n"
         "  --rate N           sample rate (default 44100, or the WAV's own)\n"
         "  --set INDEX=VALUE  store a parameter before rendering (repeatable)\n"
         "  --unmute           clear Mute through the saved state\n"
         "  --ramp             set Ramp through the saved state\n"
         "  --state-in FILE    restore the plugin state from FILE\n"
         "  --state-out FILE   save the plugin state (42 bytes) to FILE at the end\n"
         "  --csv FILE         one row per tick: time, tick, position, controllers 0..2\n"
         "  --png FILE         plot of the run: input peak and controllers per tick\n"
         "  --out-wav FILE     the processed audio\n"
         "  --window           answer request 46 with a hidden main window (needs a display)\n"
         "  --editor           show the editor in a host window and play the input in real time,\n"
         "                     looping, until the window is closed\n"
         "  --snapshot FILE    with --editor: save the editor window's pixels as shown as PNG, then exit\n"
         "  --preview FILE     with --editor: save the preview the plugin hands over (request 35)\n"
         "                     as PNG, then exit\n"
         "  --after SECONDS    when to take the snapshot or preview (default 3)\n"
         "  --run SECONDS      with --editor: close the window after SECONDS\n"
         "  --ui-cpu-row FILE  with --editor: append the UI thread's CPU share of the run to FILE\n"
         "                     as a benchmark row (goal: 1.5 % of one core at 96 PPI, 3 % at 384)\n"
         "  --ppi N            with --editor: the display's PPI the run expects (a Wine prefix\n"
         "                     with LogPixels N, see host/wine-ppi-prefix.sh)\n"
         "  --stress SECONDS   alternate Peak settings while audio runs; fail on torn values\n";
}

TKphostOptions ParseKphostOptions(const std::vector<std::string>& Args) {
  TKphostOptions o;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& a = Args[i];
    // Takes the next argument and moves i onto it, so the loop does not read it as an option. It
    // is taken whatever it looks like: "--csv --png" makes "--png" the CSV path.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= Args.size()) throw TUsageError(a + " needs a value");
      return Args[++i];
    };
    if (a == "--help" || a == "-h") o.Help = true;
    else if (a == "--dll") o.DllPath = value();
    else if (a == "--wav") o.WavPath = value();
    else if (a == "--synth") o.SynthSeconds = ParseReal(a, value(), 0.001, 36000);
    else if (a == "--stress") o.StressSeconds = ParseReal(a, value(), 0.001, 36000);
    else if (a == "--bpm") o.Bpm = ParseReal(a, value(), 1, 1000);
    else if (a == "--ppq") o.Ppq = ParseInt(a, value(), 1, 10000);
    else if (a == "--block") o.Block = ParseInt(a, value(), 1, 65536);
    else if (a == "--rate") {
      o.Rate = ParseInt(a, value(), 1000, 768000);
      // A Rate of 44100 may be the default or the user's choice; this flag tells them apart.
      o.RateGiven = true;
    } else if (a == "--set") {
      const std::string& v = value();
      // Splits at the first '=': "3=-5" gives the pair 3 and -5, while "3=4=5" leaves "4=5", which
      // ParseInt refuses, as it does the empty index of "=5".
      size_t eq = v.find('=');
      if (eq == std::string::npos) throw TUsageError("--set needs INDEX=VALUE, not '" + v + "'");
      o.Sets.emplace_back(ParseInt("--set INDEX", v.substr(0, eq), INT32_MIN, INT32_MAX),
                          ParseInt("--set VALUE", v.substr(eq + 1), INT32_MIN, INT32_MAX));
    } else if (a == "--unmute") o.Unmute = true;
    else if (a == "--ramp") o.Ramp = true;
    else if (a == "--window") o.Window = true;
    else if (a == "--editor") o.Editor = true;
    else if (a == "--snapshot") o.SnapshotPath = value();
    else if (a == "--preview") o.PreviewPath = value();
    else if (a == "--after") o.SnapshotAfter = ParseReal(a, value(), 0, 3600);
    else if (a == "--run") o.RunSeconds = ParseReal(a, value(), 0.001, 36000);
    else if (a == "--ui-cpu-row") o.UiCpuRowPath = value();
    else if (a == "--ppi") o.Ppi = ParseInt(a, value(), 48, 960);
    else if (a == "--state-in") o.StateIn = value();
    else if (a == "--state-out") o.StateOut = value();
    else if (a == "--csv") o.CsvPath = value();
    else if (a == "--png") o.PngPath = value();
    else if (a == "--out-wav") o.OutWavPath = value();
    else throw TUsageError("unknown option '" + a + "'");
  }
  // Help skips the checks below, so --help works without an input. An unknown option or bad value
  // has already thrown by now, even beside --help.
  if (o.Help) return o;
  // Each test is 0 or 1, so the sum counts the inputs. The lower limit of 0.001 makes a given
  // --synth or --stress greater than 0.
  int inputs = !o.WavPath.empty() + (o.SynthSeconds > 0) + (o.StressSeconds > 0);
  if (inputs == 0) throw TUsageError("give one of --wav FILE, --synth SECONDS or --stress SECONDS");
  if (inputs > 1) throw TUsageError("--wav, --synth and --stress exclude each other");
  // A stress run records no ticks, so there would be nothing to plot.
  if (!o.PngPath.empty() && o.StressSeconds > 0) throw TUsageError("--png needs --wav or --synth");
  // SnapshotAfter starts at 3, so its value cannot show whether --after was given; the arguments
  // are searched instead.
  const bool afterGiven = std::find(Args.begin(), Args.end(), "--after") != Args.end();
  // In Ppi and RunSeconds 0 can mean "not given", because parsing refuses values below 48 and
  // 0.001.
  if (!o.Editor && (!o.SnapshotPath.empty() || !o.PreviewPath.empty() || afterGiven || o.Ppi || o.RunSeconds > 0 ||
                    !o.UiCpuRowPath.empty()))
    throw TUsageError("--snapshot, --preview, --after, --run, --ui-cpu-row and --ppi need --editor");
  if (o.Editor && o.StressSeconds > 0) throw TUsageError("--editor needs --wav or --synth");
  // A live run goes on until the window closes: it has no end to write at.
  if (o.Editor && (!o.CsvPath.empty() || !o.PngPath.empty() || !o.OutWavPath.empty()))
    throw TUsageError("--csv, --png and --out-wav need a run without --editor");
  if (afterGiven && o.SnapshotPath.empty() && o.PreviewPath.empty())
    throw TUsageError("--after needs --snapshot or --preview");
  return o;
}

}  // namespace kp
