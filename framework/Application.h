// The library's application object: the handful of process-wide hooks the
// plugin frame installs (idle time, main-form handle, hint), standing in for
// the GUI framework's application. A plugin DLL has no message loop of its
// own, so the Windows build raises the idle event from a message hook on the
// thread that owns the windows.
#pragma once
#include <string>

#include "base/Event.h"
#include "base/KP_Types.h"

namespace kp {

class TApplication {
 public:
  using TIdleEvent = TMethod<void(void* Sender, bool& Done)>;
  using TGetHandleEvent = TMethod<THandle()>;

  THandle Handle = 0;          // the application window (the host's)
  bool MainFormOnTaskBar = false;
  bool HintTracking = true;         // the framework's own idle-time hint polling
  std::u16string Hint;              // current application hint
  void* HintControl = nullptr;      // the control the hint came from, if any

  TIdleEvent OnIdle;
  TGetHandleEvent OnGetMainFormHandle;
  TNotifyEvent OnHint;  // Sender: the application

  // Runs the idle event once (what the message hook calls when the queue is empty).
  void DoIdle();
  // Sets Hint and raises OnHint.
  void SetHint(const std::u16string& AHint);
  THandle MainFormHandle() const { return OnGetMainFormHandle ? OnGetMainFormHandle() : 0; }
};

TApplication& Application();

// Windows: installs (once) the message hook that raises idle time
// on the calling thread; removes it again. No effect natively.
void InstallIdleHook();
void RemoveIdleHook();

}  // namespace kp
