/*
 * Turns idle time into hint changes: with tracking on, an idle pass finds the capture holder or
 * else the control under the cursor, and a change updates the hint control, then the text, then
 * raises the event.
 */
#include "framework/Application.h"

#include "framework/Hints.h"
#include "framework/WinControl.h"
#include "framework/WindowPlatform.h"

namespace kp {

TApplication& Application() {
  static TApplication app;
  return app;
}

void TApplication::DoIdle() {
  if (HintTracking) TrackHint();
  bool done = true;
  OnIdle(this, done);
}

void TApplication::SetHint(const std::u16string& AHint) {
  Hint = AHint;
  OnHint(this);
}

std::u16string TApplication::ShortHint() const { return GetShortHint(Hint); }

std::u16string TApplication::LongHint() const { return GetLongHint(Hint); }

void TApplication::SetHintControl(TControl* Control) {
  // Stored before SetHint, so an OnHint handler already sees the new control.
  HintControl = Control;
  SetHint(Control ? Control->Hint : std::u16string());
}

void TApplication::ForgetControl(TControl* Control) {
  // Hint keeps its text and OnHint is not raised.
  if (Control && HintControl == Control) HintControl = nullptr;
}

void TApplication::TrackHint() {
  TControl* Target = GetCaptureControl();
  if (!Target) Target = ControlAtCursor();
  if (Target != HintControl) SetHintControl(Target);
}

// Without kp:: the name would find this method and recurse endlessly.
TControl* TApplication::GetCaptureControl() const { return kp::GetCaptureControl(); }

void TApplication::SetCaptureControl(TControl* Control) { kp::SetCaptureControl(Control); }

TControl* TApplication::FindControlAtPos(TPoint Pos, bool AllowDisabled) const {
  return FindDragTarget(Pos, AllowDisabled);
}

TControl* TApplication::ControlAtCursor() const { return FindDragTarget(sys::CursorPos(), true); }

}  // namespace kp
