// The library's application object: the handful of process-wide hooks the
// plugin frame installs (idle time, main-form handle, hint), standing in for
// the GUI framework's application. The idle hook that raises OnIdle is the
// system's: it is declared in ApplicationPlatform.h, which comes with this
// header for the plugin frame that installs it.
#pragma once
#include <string>

#include "base/Event.h"
#include "base/KP_Types.h"
#include "framework/ApplicationPlatform.h"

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

}  // namespace kp
