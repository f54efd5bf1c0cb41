// Idle time from the system. A plugin DLL has no message loop of its own, so
// Application_win.cpp raises the application's idle event from a message hook
// on the thread that owns the windows; natively (Application_native.cpp)
// there are no windows and the hook does nothing.
#pragma once

namespace kp {

// Installs (once) the hook on the calling thread; removes it again.
void InstallIdleHook();
void RemoveIdleHook();

}  // namespace kp
