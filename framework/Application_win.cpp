// Idle time for a DLL that runs inside someone else's message loop: a
// WH_GETMESSAGE hook on the windows' thread raises the idle event whenever a
// message was taken and nothing else is waiting, as a framework's own loop
// would when its queue runs empty.
#include "base/WinApi.h"
#include "framework/Application.h"
#include "framework/ApplicationPlatform.h"

namespace kp {

namespace {
HHOOK g_hook = nullptr;
bool g_inIdle = false;

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  LRESULT r = CallNextHookEx(g_hook, code, wParam, lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && !g_inIdle && GetQueueStatus(QS_ALLINPUT) == 0) {
    g_inIdle = true;
    try {
      Application().DoIdle();
    } catch (...) {
    }
    g_inIdle = false;
  }
  return r;
}
}  // namespace

void InstallIdleHook() {
  if (!g_hook) g_hook = SetWindowsHookExW(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
}

void RemoveIdleHook() {
  if (g_hook) {
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
  }
}

}  // namespace kp
