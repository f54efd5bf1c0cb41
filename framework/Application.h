// The library's application object: the handful of process-wide hooks the
// plugin frame installs (idle time, main-form handle, hint), standing in for
// the GUI framework's application, and the mouse questions a hint poller
// asks of it (who holds the capture, which control is under the cursor).
// Where idle time comes from (the system's message hook, or the frames of
// a running animation) is IdleTime.h, which comes with this header for the
// plugin frame that sets it up.
#pragma once
#include <string>

#include "base/Event.h"
#include "base/KP_Types.h"
#include "framework/GraphicsTypes.h"
#include "framework/IdleTime.h"

namespace kp {

class TControl;

class TApplication {
 public:
  using TIdleEvent = TMethod<void(void* Sender, bool& Done)>;
  using TGetHandleEvent = TMethod<THandle()>;

  THandle Handle = 0;          // the application window (the host's)
  bool MainFormOnTaskBar = false;
  // The framework's own hint tracking: each idle time, the control under the
  // cursor (or the one holding the capture) becomes the hint control. A
  // plugin frame that polls hints itself switches it off.
  bool HintTracking = true;
  std::u16string Hint;              // current application hint (short|long)
  TControl* HintControl = nullptr;  // the control the hint came from, if any

  TIdleEvent OnIdle;
  TGetHandleEvent OnGetMainFormHandle;
  TNotifyEvent OnHint;  // Sender: the application

  // Runs the idle event once (what idle time raises, IdleTime.h), after the
  // hint tracking when it is on.
  void DoIdle();
  // Sets Hint and raises OnHint (also when the text is the same: a new
  // control may say the same thing).
  void SetHint(const std::u16string& AHint);
  // The two parts of the current hint: before and after the first "|".
  std::u16string ShortHint() const;
  std::u16string LongHint() const;
  // Control becomes the hint control and its Hint the application's hint
  // (raising OnHint); null clears both. Forgotten again when it is freed.
  void SetHintControl(TControl* Control);
  // Forgets Control wherever the application refers to it.
  void ForgetControl(TControl* Control);
  // One step of the framework's own hint tracking (what DoIdle runs while
  // HintTracking is on): a new control under the cursor becomes the hint
  // control; nothing while the hint control stays the same.
  void TrackHint();

  // The control holding the mouse capture (a windowless one included).
  TControl* GetCaptureControl() const;
  void SetCaptureControl(TControl* Control);
  // The control under the screen point, windowless children included, and
  // disabled ones when AllowDisabled; null outside every window of ours.
  TControl* FindControlAtPos(TPoint Pos, bool AllowDisabled) const;
  // The control under the mouse cursor, disabled controls included.
  TControl* ControlAtCursor() const;
  THandle MainFormHandle() const { return OnGetMainFormHandle ? OnGetMainFormHandle() : 0; }
};

TApplication& Application();

}  // namespace kp
