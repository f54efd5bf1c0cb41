// The readers in use: the system's, or those a test installed.
#include "controls/base/QuickTouchPlatform.h"

namespace kp {
namespace touch {

namespace {
// Not owned: the installed table has to outlive its use here.
const TReaders* g_readers = nullptr;
}

void SetReaders(const TReaders* Readers) { g_readers = Readers; }

// Each entry falls back on its own, so a table may replace one reader and leave the others to the
// system.
bool ReadGesture(intptr Handle, TRawGesture& Out) {
  if (g_readers && g_readers->Gesture) return g_readers->Gesture(Handle, Out);
  return sys::ReadGesture(Handle, Out);
}

// A handle served by an installed reader need not be a real system handle, so it is not passed to
// the system for closing.
void CloseGesture(intptr Handle) {
  if (!(g_readers && g_readers->Gesture)) sys::CloseGesture(Handle);
}

bool ReadTouches(uintptr WParam, intptr Handle, std::vector<TRawTouchPoint>& Out) {
  if (g_readers && g_readers->Touches) return g_readers->Touches(WParam, Handle, Out);
  return sys::ReadTouches(WParam, Handle, Out);
}

// Follows the same test as ReadTouches, so whoever read the handle decides whether the system
// closes it.
void CloseTouches(intptr Handle) {
  if (!(g_readers && g_readers->Touches)) sys::CloseTouches(Handle);
}

bool ReadNotifyLocation(intptr LParam, TPoint& Out) {
  if (g_readers && g_readers->NotifyLocation) return g_readers->NotifyLocation(LParam, Out);
  return sys::ReadNotifyLocation(LParam, Out);
}

void ConfigureGestures(THandle Window, TInteractiveGestures Gestures, TInteractiveGestureOptions Options) {
  if (g_readers && g_readers->Configure) {
    g_readers->Configure(Window, Gestures, Options);
    return;
  }
  sys::ConfigureGestures(Window, Gestures, Options);
}

bool RegisterTouch(THandle Window) { return sys::RegisterTouch(Window); }

}  // namespace touch
}  // namespace kp
