// What a knob's input needs of the system beyond its mouse messages: the
// cursor (read, move, hide), the area it may roam in during a drag, the
// conversion to physical pixels, and the keyboard's modifier keys now.
// WheelInput_win.cpp asks Win32; WheelInput_native.cpp keeps a cursor in
// memory on a screen of its own. Tests install their own.
#pragma once
#include <cstdint>

#include "base/KP_Types.h"
#include "framework/Control.h"
#include "framework/GraphicsTypes.h"

namespace kp {

class TWheelInputPlatform {
 public:
  virtual ~TWheelInputPlatform() = default;
  // The cursor in physical screen pixels; false when it cannot be read.
  virtual bool GetCursorPos(TPoint& P) = 0;
  virtual bool SetCursorPos(TPoint P) = 0;
  virtual void ShowCursor(bool Show) = 0;
  // Converts a logical screen point of Window's top-level window to
  // physical pixels; false when the system offers no such conversion.
  virtual bool LogicalToPhysical(THandle Window, TPoint& P) = 0;
  // Bounds of the monitor nearest to P, cut by the cursor clip rectangle
  // when one is set; false on failure.
  virtual bool CursorArea(TPoint P, TRect& R) = 0;
  // ssShift, ssCtrl and ssAlt as the keyboard holds them now.
  virtual TShiftState ModifierKeys() = 0;
  virtual bool RightCtrlDown() = 0;
};

// The platform in use: the system's own unless a test replaced it.
TWheelInputPlatform& WheelInputPlatform();
// Replaces it (tests); nullptr restores the system's.
void SetWheelInputPlatform(TWheelInputPlatform* Replacement);
// The system's own implementation.
TWheelInputPlatform& SystemWheelInputPlatform();

}  // namespace kp
