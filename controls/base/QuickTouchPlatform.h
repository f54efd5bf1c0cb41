// The system side of touch input: reading gesture and touch records from
// their messages' handles, closing the handles, configuring a window's
// gestures and registering it for raw touch. QuickTouch_win.cpp asks the
// system (looked up at run time: older systems have none of it); natively
// (QuickTouch_native.cpp) there is no touch input. Tests install readers
// of their own (the system offers no way to make the handles a touch
// screen's messages carry).
#pragma once
#include <cstdint>
#include <vector>

#include "base/KP_Types.h"
#include "controls/base/QuickTouch.h"

namespace kp {
namespace touch {

constexpr uint32_t WM_GESTURE_ = 0x0119, WM_GESTURENOTIFY_ = 0x011A, WM_TOUCH_ = 0x0240,
                   WM_TABLET_QUERYSYSTEMGESTURESTATUS_ = 0x02CC;

struct TReaders {
  bool (*Gesture)(intptr Handle, TRawGesture& Out) = nullptr;
  bool (*Touches)(uintptr WParam, intptr Handle, std::vector<TRawTouchPoint>& Out) = nullptr;
  bool (*NotifyLocation)(intptr LParam, TPoint& Out) = nullptr;
  void (*Configure)(THandle Window, TInteractiveGestures Gestures, TInteractiveGestureOptions Options) = nullptr;
};
// Replaces the system's readers (null: the system's again).
void SetReaders(const TReaders* Readers);

bool ReadGesture(intptr Handle, TRawGesture& Out);
void CloseGesture(intptr Handle);
bool ReadTouches(uintptr WParam, intptr Handle, std::vector<TRawTouchPoint>& Out);
void CloseTouches(intptr Handle);
bool ReadNotifyLocation(intptr LParam, TPoint& Out);
void ConfigureGestures(THandle Window, TInteractiveGestures Gestures, TInteractiveGestureOptions Options);
bool RegisterTouch(THandle Window);

}  // namespace touch
}  // namespace kp

namespace kp {
namespace touch {
namespace sys {
// The system's own readers (QuickTouch_win.cpp / QuickTouch_native.cpp).
bool ReadGesture(intptr Handle, TRawGesture& Out);
void CloseGesture(intptr Handle);
bool ReadTouches(uintptr WParam, intptr Handle, std::vector<TRawTouchPoint>& Out);
void CloseTouches(intptr Handle);
bool ReadNotifyLocation(intptr LParam, TPoint& Out);
void ConfigureGestures(THandle Window, TInteractiveGestures Gestures, TInteractiveGestureOptions Options);
bool RegisterTouch(THandle Window);
}  // namespace sys
}  // namespace touch
}  // namespace kp
