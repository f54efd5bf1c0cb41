// In memory there is no message loop: a menu stays open after Popup returns
// and tests drive it by direct calls. The work area is a 1280 x 1024
// screen. Composition and see-through windows are off unless a test turns
// them on; what would reach the screen is recorded per window.
#include <map>

#include "controls/menus/QuickPopupPlatform.h"
#include "controls/menus/QuickPopupPlatformNative.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"

namespace kp {
namespace sys {

namespace {

bool gPerPixelAlpha = false;
bool gAnyHeld = false, gLeftHeld = false;

std::map<THandle, native::TLayeredWindowRecord>& Records() {
  static std::map<THandle, native::TLayeredWindowRecord> R;
  return R;
}

}  // namespace

void RunMenuModalLoop(TQuickPopupMenu&) {}
TPoint MenuCursorPos() { return sys::CursorPos(); }
bool MouseButtonHeld() { return gAnyHeld; }
bool LeftButtonHeld() { return gLeftHeld; }
void ReleaseMenuCapture(TQuickPopupMenu&) {}
int32_t DesktopCompositionState() { return gPerPixelAlpha ? 1 : 0; }
TRect MonitorWorkAreaAt(TPoint) { return Rect(0, 0, 1280, 1024); }
uint32_t MenuWindowExStyle(bool) { return 0; }
bool PerPixelAlphaWindows() { return gPerPixelAlpha; }

void PushLayeredWindow(THandle Window, const TRect& ScreenRect, TDIB& Pixels) {
  native::TLayeredWindowRecord& R = Records()[Window];
  ++R.Pushes;
  R.ScreenRect = ScreenRect;
  R.Pixels.assign(size_t(ScreenRect.Width()) * size_t(ScreenRect.Height()), 0);
  for (int32_t y = 0; y < ScreenRect.Height() && y < Pixels.Height(); ++y)
    for (int32_t x = 0; x < ScreenRect.Width() && x < Pixels.Width(); ++x)
      R.Pixels[size_t(y) * size_t(ScreenRect.Width()) + size_t(x)] = *Pixels.PixelWord(x, y);
}

void SetWindowVisibleRect(THandle Window, const TRect& Rc) {
  native::TLayeredWindowRecord& R = Records()[Window];
  R.HasVisibleRect = true;
  R.VisibleRect = Rc;
}

void SetWindowClickThrough(THandle Window) { Records()[Window].ClickThrough = true; }

namespace native {

void SetPerPixelAlphaWindows(bool On) { gPerPixelAlpha = On; }
void SetButtonsHeld(bool Any, bool Left) {
  gAnyHeld = Any || Left;
  gLeftHeld = Left;
}

const TLayeredWindowRecord* LayeredRecord(THandle Window) {
  auto At = Records().find(Window);
  return At == Records().end() ? nullptr : &At->second;
}

void ClearLayeredRecords() { Records().clear(); }

}  // namespace native
}  // namespace sys
}  // namespace kp
