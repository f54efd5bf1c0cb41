#include "framework/IdleTime.h"

#include "framework/Application.h"
#include "framework/ApplicationPlatform.h"

namespace kp {

namespace {
bool g_wanted = false;
bool g_fromFrames = false;
bool g_inIdle = false;

void RunIdle() {
  g_inIdle = true;
  try {
    Application().DoIdle();
  } catch (...) {
  }
  g_inIdle = false;
}
}  // namespace

void InstallIdleHook() {
  g_wanted = true;
  if (!g_fromFrames) sys::SetSystemIdleHook(true);
}

void RemoveIdleHook() {
  g_wanted = false;
  sys::SetSystemIdleHook(false);
}

void SetIdleFromFrames(bool On) {
  g_fromFrames = On;
  sys::SetSystemIdleHook(g_wanted && !On);
}

bool IdleFromFrames() { return g_fromFrames; }

void RaiseIdleTime() {
  if (!g_inIdle && sys::ThreadQueueEmpty()) RunIdle();
}

void FrameIdle() {
  // A frame comes with a timer message, which the system hands out only
  // when no sent, posted, input or paint message waits: the queue was empty
  // when it was taken, and asking again would cost a round trip to the
  // window server on every frame.
  if (g_fromFrames && g_wanted && !g_inIdle) RunIdle();
}

}  // namespace kp
