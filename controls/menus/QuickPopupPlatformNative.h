// What the in-memory menu platform lets tests decide and see: whether the
// "system" offers see-through windows with desktop composition (off until
// a test switches it on; composition then counts as on as well), and what
// each menu window pushed to the screen, cut its visible area to and let
// through. Native builds only.
#pragma once
#include <cstdint>
#include <vector>

#include "base/KP_Types.h"
#include "framework/GraphicsTypes.h"

namespace kp {
namespace sys {
namespace native {

struct TLayeredWindowRecord {
  int32_t Pushes = 0;
  // The last push: where on screen, and its pixels row by row.
  TRect ScreenRect;
  std::vector<uint32_t> Pixels;
  bool HasVisibleRect = false;
  TRect VisibleRect;
  bool ClickThrough = false;
  uint32_t Pixel(int32_t X, int32_t Y) const { return Pixels[size_t(Y) * size_t(ScreenRect.Width()) + size_t(X)]; }
};

void SetPerPixelAlphaWindows(bool On);
// The mouse buttons the menus see held (Left: the left one among them).
void SetButtonsHeld(bool Any, bool Left);
// Null when nothing was pushed or asked for Window.
const TLayeredWindowRecord* LayeredRecord(THandle Window);
// Forgets every record.
void ClearLayeredRecords();

}  // namespace native
}  // namespace sys
}  // namespace kp
