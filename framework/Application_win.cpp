// The idle hook: WH_GETMESSAGE on the windows' thread, raising the idle time
// whenever a message was taken and nothing else is waiting.
#include "base/WinApi.h"
#include "framework/ApplicationPlatform.h"
#include "framework/IdleTime.h"

namespace kp {

namespace {
HHOOK g_hook = nullptr;

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  LRESULT r = CallNextHookEx(g_hook, code, wParam, lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE) RaiseIdleTime();
  return r;
}
}  // namespace

namespace sys {

void SetSystemIdleHook(bool Installed) {
  if (Installed && !g_hook) {
    g_hook = SetWindowsHookExW(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
  } else if (!Installed && g_hook) {
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
  }
}

bool ThreadQueueEmpty() { return GetQueueStatus(QS_ALLINPUT) == 0; }

}  // namespace sys

}  // namespace kp
