#include "host/EditorRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

#include "host/HintText.h"
#include "host/PreviewPng.h"
#include "host/RealtimeAudio.h"
#include "host/ThreadCpuPlatform.h"
#include "host/KphostRun.h"
#include "host/WavWriter.h"

namespace kp {

namespace {

// The largest editor the preview buffer takes.
constexpr int32_t kPreviewMax = 4096;

std::string MenuStatus(const TKphostHost::TMenuChoice& C, const TPlugInstance& Plug) {
  std::string caption = C.Entry >= 0 && C.Entry < TKphostHost::kParamMenuEntries
                            ? TKphostHost::kParamMenu[C.Entry].Caption
                            : "entry " + std::to_string(C.Entry);
  return "host menu: " + caption + " for " + HintDisplayText(Plug.QueryName(nsParamName, C.Param));
}

// --snapshot: the editor window's pixels as the screen shows them;
// --preview: what the plugin hands over for request 35. Either failing
// fails the run.
int SaveEditorPictures(const TKphostOptions& O, const TEditorHostWindow& Window, const TPlugInstance& Plug,
                       THandle Editor, std::ostream& Out, std::ostream& Err) {
  int status = keOk;
  const auto save = [&](const char* What, const std::string& Path, auto&& Take) {
    if (Path.empty()) return;
    try {
      const TPreviewImage img = Take();
      WriteFileBytes(Path, EncodePreviewPng(img));
      Out << What << ": " << img.Width << " x " << img.Height << " to " << Path << "\n";
    } catch (const std::exception& e) {
      Err << "kphost: " << What << ": " << e.what() << "\n";
      status = keError;
    }
  };
  save("snapshot", O.SnapshotPath, [&] { return Window.CaptureWindow(Editor); });
  save("preview", O.PreviewPath, [&] { return TakePreview(Plug, kPreviewMax, kPreviewMax); });
  return status;
}

}  // namespace

std::string DescribeParamChanges(const std::vector<TKphostHost::TParamChange>& Changes) {
  std::map<int32_t, std::pair<int32_t, size_t>> last;  // index -> last value, count
  for (const TKphostHost::TParamChange& c : Changes) {
    auto& e = last[c.Index];
    e.first = c.Value;
    ++e.second;
  }
  std::string s = "param changes: " + std::to_string(Changes.size());
  if (!last.empty()) s += "; last";
  for (const auto& [index, e] : last)
    s += " " + std::to_string(index) + "=" + std::to_string(e.first) + " (" + std::to_string(e.second) +
         (e.second == 1 ? " change)" : " changes)");
  return s;
}

namespace {
constexpr uint16_t kVkNumpad0 = 0x60, kVkNumpad2 = 0x62, kVkNumpad4 = 0x64, kVkNumpad5 = 0x65, kVkNumpad6 = 0x66,
                   kVkNumpad8 = 0x68;
}  // namespace

const std::vector<uint16_t>& HostMenuKeys() {
  static const std::vector<uint16_t> keys = {kVkNumpad8, kVkNumpad2, kVkNumpad4, kVkNumpad6, kVkNumpad5, kVkNumpad0};
  return keys;
}

int32_t MenuCodeForHostKey(uint16_t VirtualKey) {
  switch (VirtualKey) {
    case kVkNumpad8: return 13;  // Up
    case kVkNumpad2: return 14;  // Down
    case kVkNumpad4: return 42;  // Left
    case kVkNumpad6: return 43;  // Right
    case kVkNumpad5: return 10;  // Enter
    case kVkNumpad0: return 11;  // Escape
    default: return -1;
  }
}

double UiCpuGoal(int32_t Ppi) {
  // 1.5 % of one core at 96 PPI, 3 % at 384, in a straight line between
  // (the drawing grows with the scale; the rest of the thread's work not).
  const double t = std::clamp((double(Ppi > 0 ? Ppi : 96) - 96.0) / (384.0 - 96.0), 0.0, 1.0);
  return 0.015 + t * 0.015;
}

void AppendUiCpuRow(const std::string& Path, const TKphostOptions& O, double CpuSeconds, double WallSeconds) {
  // The benchmark files' row: name, ours ns, reference ns, ratio, goal,
  // the three medians (one measurement: the same) and whether it met the goal.
  const double share = WallSeconds > 0 ? CpuSeconds / WallSeconds : 0;
  const double goal = UiCpuGoal(O.Ppi);
  char name[160];
  std::snprintf(name, sizeof name, "win32/editor UI thread CPU over %.0f s with audio at %d PPI (share of one core)",
                WallSeconds, O.Ppi > 0 ? int(O.Ppi) : 96);
  char row[400];
  std::snprintf(row, sizeof row, "%s\t%.1f\t%.1f\t%.4f\t%.4f\t%.1f\t%.1f\t%.4f\t%d\n", name, CpuSeconds * 1e9,
                WallSeconds * 1e9, share, goal, CpuSeconds * 1e9, WallSeconds * 1e9, share, share <= goal ? 1 : 0);
  std::ofstream F(Path, std::ios::app | std::ios::binary);
  if (!F) throw std::runtime_error("cannot append to " + Path);
  F << row;
}

void FitEditorSize(const int32_t Limits[4], int32_t& Width, int32_t& Height) {
  // A plugin that gives no limits (or nonsense) keeps its own size.
  if (Limits[0] > 0 && Limits[2] >= Limits[0]) Width = std::clamp(Width, Limits[0], Limits[2]);
  if (Limits[1] > 0 && Limits[3] >= Limits[1]) Height = std::clamp(Height, Limits[1], Limits[3]);
  Width = std::max(Width, 1);
  Height = std::max(Height, 1);
}

int RunEditorSession(const TKphostOptions& O, TEditorHostWindow& Window, TKphostHost& Host,
                     const TPlugInstance& Plug, const std::vector<float>& Input, int32_t Rate, std::ostream& Out,
                     std::ostream& Err) {
  int32_t limits[4] = {0, 0, 0, 0}, flags[2] = {0, 0};
  Plug.Request(prEditorSizes, reinterpret_cast<intptr>(limits), reinterpret_cast<intptr>(flags));
  Plug.Request(prEditorParent, 0, static_cast<intptr>(Window.EditorParent()));
  const THandle editor = Plug.Header()->EditorHandle;
  if (!editor) throw TPlugError("the plugin gave no editor window");
  Window.AttachEditor(editor, limits);
  int32_t w = 0, h = 0;
  Window.ClientSize(editor, w, h);
  FitEditorSize(limits, w, h);
  Window.FitEditor(w, h);
  Out << "editor: " << w << " x " << h << " (the plugin allows " << limits[0] << ".." << limits[2] << " x "
      << limits[1] << ".." << limits[3] << ")\n";

  TRealtimeSettings rs;
  rs.Rate = Rate;
  rs.Bpm = O.Bpm;
  rs.Ppq = O.Ppq;
  rs.Block = O.Block;
  TRealtimeAudio audio(Plug, Host, Input, rs);
  audio.Start();

  // While the plugin has a menu open (request 23 with an amount of 0 sends
  // nothing and answers whether one is), the host's navigation keys are
  // taken and go to it by request 23. The menu's loop runs on this thread
  // and leaves kphost's loop idle, but the plugin asks for idle time from
  // it: each idle request looks again.
  bool hostKeys = false, keysRefused = false;
  uint32_t keysSent = 0;
  const auto followMenu = [&] {
    const bool open = Plug.Request(prMenuNavigation, 0, 0) != 0;
    if (open == hostKeys) return;
    hostKeys = open;
    if (!Window.SetHostKeys(open) && open && !keysRefused) {
      keysRefused = true;
      Err << "kphost: the system gave no menu navigation keys (another program holds them)\n";
    }
  };
  Window.OnHostKey = [&](uint16_t Vk) {
    const int32_t code = MenuCodeForHostKey(Vk);
    if (code >= 0 && Plug.Request(prMenuNavigation, code, 1) != 0) ++keysSent;
  };
  Host.SetIdleHandler(followMenu);
  struct TKeysOff {
    TEditorHostWindow& W;
    TKphostHost& H;
    ~TKeysOff() {
      H.SetIdleHandler(nullptr);
      W.SetHostKeys(false);
      W.OnHostKey = nullptr;
    }
  } keysOff{Window, Host};

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  // What the user-interface thread (this one: the window, the plugin's
  // timers and paints) costs while the audio plays.
  const double cpuStart = sys::ThreadCpuSeconds();
  size_t hintsShown = 0;
  TKphostHost::TMenuChoice lastChoice;
  bool snapped = false;
  int status = keOk;
  while (!Window.Closed()) {
    // A tenth of a second between looks at the status line and the clock:
    // soon enough for a hint, and no more wake-ups than that besides the
    // editor's own frames.
    Window.Pump(100);
    Plug.HostIdle();
    followMenu();
    // The status line shows the plugin's latest hint, or the host entry it chose.
    const size_t hints = Host.HintCount();
    if (hints != hintsShown) {
      hintsShown = hints;
      Window.SetStatus(HintDisplayText(Host.LastHint()));
    }
    const TKphostHost::TMenuChoice choice = Host.LastMenuChoice();
    if (choice.Param != lastChoice.Param || choice.Entry != lastChoice.Entry) {
      lastChoice = choice;
      Window.SetStatus(MenuStatus(choice, Plug));
    }
    const bool pictures = !O.SnapshotPath.empty() || !O.PreviewPath.empty();
    if (pictures && std::chrono::duration<double>(Clock::now() - start).count() >= O.SnapshotAfter) {
      status = SaveEditorPictures(O, Window, Plug, editor, Out, Err);
      snapped = true;
      break;
    }
    if (O.RunSeconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= O.RunSeconds) break;
  }
  const double cpuUsed = sys::ThreadCpuSeconds() - cpuStart;
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  audio.Stop();
  // The editor leaves the host's window before that window goes.
  Plug.Request(prEditorParent, 0, 0);
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.1f", double(audio.FramesDone()) / Rate);
  Out << "live: " << secs << " s of audio, " << audio.TicksDone() << " ticks, " << Host.HintCount()
      << " hints; " << (snapped ? "pictures taken" : "window closed") << "\n";
  // What a test of the editor by real input checks: the host calls the
  // editor caused, and whether the output is sounding at the end.
  Out << DescribeParamChanges(Host.ParamChanges()) << "\n";
  Out << "menu keys: " << keysSent << " sent by request 23\n";
  std::snprintf(secs, sizeof secs, "%.6f", double(audio.RecentPeak()));
  Out << "output peak at the end: " << secs;
  std::snprintf(secs, sizeof secs, "%.6f", double(audio.OutputPeak()));
  Out << " (whole run " << secs << ")\n";
  const double share = wall > 0 ? cpuUsed / wall : 0;
  char cpu[96];
  std::snprintf(cpu, sizeof cpu, "ui thread: %.1f ms of CPU in %.1f s (%.2f %% of one core)\n", cpuUsed * 1e3, wall,
                share * 100);
  Out << cpu;
  if (!O.UiCpuRowPath.empty()) AppendUiCpuRow(O.UiCpuRowPath, O, cpuUsed, wall);
  return status;
}

}  // namespace kp
