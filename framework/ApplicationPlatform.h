// Idle time from the system: the message hook on the thread that owns the
// windows (Application_win.cpp), and the question whether that thread's
// queue holds anything. Natively (Application_native.cpp) there is no
// message loop: no hook, and the queue is always empty.
#pragma once

namespace kp {
namespace sys {

// Installs the hook on the calling thread (once) or removes it. The hook
// calls RaiseIdleTime (IdleTime.h) when a message was taken and nothing
// else waits.
void SetSystemIdleHook(bool Installed);
// No message of any kind waits in the calling thread's queue.
bool ThreadQueueEmpty();

}  // namespace sys
}  // namespace kp
