// Mouse capture, the control under the mouse and the lookup of the control
// under a screen point. A windowless control holds the capture through its
// parent's window; the parent's mouse routing then hands it every message.
#include "framework/Application.h"
#include "framework/WindowPlatform.h"

namespace kp {

namespace {
TControl* g_captureControl = nullptr;  // a windowless control holding the capture
TControl* g_mouseControl = nullptr;
}  // namespace

TWinControl* FindControl(THandle Window) { return Window ? sys::FindOwner(Window) : nullptr; }

TControl* GetCaptureControl() {
  TControl* Result = FindControl(sys::GetCapture());
  if (Result && g_captureControl && g_captureControl->Parent() == Result) Result = g_captureControl;
  return Result;
}

void SetCaptureControl(TControl* Control) {
  g_captureControl = nullptr;
  sys::ReleaseCapture();
  if (!Control) return;
  TWinControl* W = dynamic_cast<TWinControl*>(Control);
  if (!W) {
    if (!Control->Parent()) return;
    g_captureControl = Control;
    W = Control->Parent();
  }
  sys::SetCapture(W->Handle());
}

TControl* FindDragTarget(TPoint Pos, bool AllowDisabled) {
  TWinControl* W = nullptr;
  for (THandle H = sys::WindowFromPoint(Pos); H && !W; H = sys::GetParent(H)) W = FindControl(H);
  if (!W) return nullptr;
  TControl* C = W->ControlAtPos(W->ScreenToClient(Pos), AllowDisabled);
  return C ? C : W;
}

TControl* MouseControl() { return g_mouseControl; }

void TWinControl::TrackMouseOver(TControl* Target) {
  if (Target == g_mouseControl) return;
  TControl* Old = g_mouseControl;
  g_mouseControl = Target;
  if (Old) Old->Perform(CM_MOUSELEAVE, 0, 0);
  if (Target) {
    Target->Perform(CM_MOUSEENTER, 0, 0);
    if (FHandle) sys::TrackMouseLeave(FHandle);
  }
}

void ForgetControl(TControl* Control) {
  if (g_captureControl == Control) {
    g_captureControl = nullptr;
    sys::ReleaseCapture();
  }
  if (g_mouseControl == Control) g_mouseControl = nullptr;
  Application().ForgetControl(Control);
}

}  // namespace kp
