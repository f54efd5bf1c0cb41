#include "plugin/PlugHelper.h"

#include <algorithm>
#include <memory>

#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickTimers.h"
#include "framework/Application.h"
#include "framework/Hints.h"
#include "framework/WindowPlatform.h"
#include "plugin/EditorHosting.h"
#include "plugin/KP_PlugClass.h"
#include "text/QuickFont.h"

namespace kp {

namespace {
// A plain pointer, freed by LibraryShutdown alone: a static destructor would
// run at process exit after the font cache library has gone (the system
// detaches it first, as it was loaded last), and the helper's clean-up
// calls the animation clock of that library.
TPlugHelper* g_helper = nullptr;

void HelperIdle(void*, void*, bool& Done) {
  if (g_helper) g_helper->ForwardIdle(Done);
}
std::u16string g_folder;
bool g_toolkit = false;
TToolkitHook g_beforeStart = nullptr;
TToolkitHook g_afterStop = nullptr;

void RemoveFrom(std::vector<TStdKestroPlug*>& list, TStdKestroPlug* P) {
  list.erase(std::remove(list.begin(), list.end(), P), list.end());
}
bool Contains(const std::vector<TStdKestroPlug*>& list, TStdKestroPlug* P) {
  return std::find(list.begin(), list.end(), P) != list.end();
}
}  // namespace

TPlugHelper* PlugHelper() { return g_helper; }
const std::u16string& LibraryFolder() { return g_folder; }

TPlugHelper::~TPlugHelper() { AnimStopAll(this); }

void TPlugHelper::ForwardIdle(bool& Done) {
  if (!Plugins.empty()) Plugins.front()->HostRequest(hrIdle, 0, 0);
}

void TPlugHelper::Register(TStdKestroPlug* P) { Plugins.push_back(P); }

void TPlugHelper::Unregister(TStdKestroPlug* P) {
  RemoveFrom(Plugins, P);
  const bool wasOpen = Contains(OpenEditors, P);
  RemoveFrom(OpenEditors, P);
  if (wasOpen && OpenEditors.empty()) StopEditorFrames();
}

void TPlugHelper::EditorShown(TStdKestroPlug* P) {
  if (OpenEditors.empty()) {
    FPolled = false;  // the first frame looks at once
    // Without a clock no frame would come: the hook keeps the idle time.
    if (AnimStart(false, &PollHintFrame, this)) SetIdleFromFrames(true);
  }
  if (!Contains(OpenEditors, P)) OpenEditors.push_back(P);
  AnimStart(false, &EditorIdleFrame, P);
}

void TPlugHelper::EditorHidden(TStdKestroPlug* P) {
  if (!P->KeepIdleWhileHidden()) AnimStop(&EditorIdleFrame, P);
  RemoveFrom(OpenEditors, P);
  if (OpenEditors.empty()) StopEditorFrames();
}

void TPlugHelper::StopEditorFrames() {
  AnimStop(&PollHintFrame, this);
  SetIdleFromFrames(false);
}

void TPlugHelper::PollHint() {
  // The cursor moves, and a capture begins or ends, only with mouse input
  // to some window: while none reached a window of ours since the last
  // look, the cursor's place, the window under it and the capture are as
  // they were (had it left our windows, nothing of ours would be under it
  // now, and nothing is done then either). The system is asked again only
  // after such input; the search among our own controls, which may have
  // moved under a still cursor, runs every frame, in process.
  const uint32_t Serial = MouseInputSerial();
  if (!FPolled || Serial != FMouseSerial) {
    FPolled = true;
    FMouseSerial = Serial;
    FCaptured = GetCaptureControl() || CaptureOwner() || sys::GetCapture();
    FPolledWindow = 0;
    if (!FCaptured) {
      const TPoint At = sys::CursorPos();
      for (THandle H = sys::WindowFromPoint(At); H && !FPolledWindow; H = sys::GetParent(H))
        if (TWinControl* W = FindControl(H)) {
          FPolledWindow = H;
          FPolledAt = W->ScreenToClient(At);
        }
    }
  }
  if (FCaptured || !FPolledWindow) return;
  TWinControl* W = FindControl(FPolledWindow);
  if (!W || !W->Visible()) return;
  TControl* C = W->ControlAtPos(FPolledAt, true);
  if (!C) C = W;
  TApplication& app = Application();
  if (app.HintControl == C && app.Hint == C->Hint) return;
  app.HintControl = C;
  app.SetHint(C->Hint);
}

TStdKestroPlug* TPlugHelper::HintTarget() const {
  if (OpenEditors.empty()) return nullptr;
  const TApplication& app = Application();
  if (const auto* C = static_cast<const TControl*>(app.HintControl))
    for (size_t i = OpenEditors.size(); i-- > 0;)
      if (InstanceOwnsControl(OpenEditors[i], C)) return OpenEditors[i];
  return OpenEditors.front();
}

void TPlugHelper::RouteHint() {
  if (TStdKestroPlug* target = HintTarget()) target->SendHintText(GetLongHint(Application().Hint));
}

void LibraryStartup(const std::u16string& ModuleFolder) {
  if (g_helper) return;
  g_folder = ModuleFolder;
  // Number texts are produced by our own formatting, which always uses "."
  // as the decimal separator, so the user's locale never leaks into them.
  g_helper = new TPlugHelper();
  Application().OnIdle = TApplication::TIdleEvent(&HelperIdle, nullptr);
}

void SetToolkitHooks(TToolkitHook BeforeStart, TToolkitHook AfterStop) {
  g_beforeStart = BeforeStart;
  g_afterStop = AfterStop;
}

void StartToolkit() {
  if (g_toolkit) return;
  g_toolkit = true;
  if (g_beforeStart) g_beforeStart();
  InitQuickFonts();
  InitQuickTimers();
}

bool ToolkitStarted() { return g_toolkit; }

void LibraryShutdown() {
  TApplication& app = Application();
  app.OnIdle = nullptr;
  app.Handle = 0;
  app.OnGetMainFormHandle = nullptr;
  app.OnHint = nullptr;
  app.HintControl = nullptr;
  RemoveIdleHook();
  SetIdleFromFrames(false);
  delete g_helper;
  g_helper = nullptr;
  if (g_toolkit) {
    // The timers first: their window and the shared timer; then the fonts,
    // which unload the font cache (and with it the animation clock).
    FreeQuickTimers();
    FreeQuickFonts();
    if (g_afterStop) g_afterStop();
    g_toolkit = false;
  }
}

}  // namespace kp
