// Messages as controls receive them: the system's window messages by their
// system numbers, and the framework's own control (CM_) and notification
// (CN_) messages. Portable: only the numbers are needed here.
//
// The system names are declared only when the system header has not made
// them macros already, so a Win32 file may include this header before or
// after it.
#pragma once
#include <cstdint>

#include "base/KP_Types.h"

namespace kp {

struct TMessage {
  uint32_t Msg = 0;
  uintptr WParam = 0;
  intptr LParam = 0;
  intptr Result = 0;
};

// Coordinates packed into a mouse message's LParam, signed 16 bits each.
inline intptr PackPoint(int32_t X, int32_t Y) {
  return static_cast<intptr>(static_cast<uint32_t>(static_cast<uint16_t>(X)) |
                             (static_cast<uint32_t>(static_cast<uint16_t>(Y)) << 16));
}
inline int32_t PointX(intptr LParam) { return static_cast<int16_t>(LParam & 0xFFFF); }
inline int32_t PointY(intptr LParam) { return static_cast<int16_t>((LParam >> 16) & 0xFFFF); }

#define KP_SYSTEM_MESSAGE(Name, Value) constexpr uint32_t Name = Value;
#ifndef WM_CREATE
KP_SYSTEM_MESSAGE(WM_CREATE, 0x0001)
KP_SYSTEM_MESSAGE(WM_DESTROY, 0x0002)
KP_SYSTEM_MESSAGE(WM_MOVE, 0x0003)
KP_SYSTEM_MESSAGE(WM_SIZE, 0x0005)
KP_SYSTEM_MESSAGE(WM_SETFOCUS, 0x0007)
KP_SYSTEM_MESSAGE(WM_KILLFOCUS, 0x0008)
KP_SYSTEM_MESSAGE(WM_PAINT, 0x000F)
KP_SYSTEM_MESSAGE(WM_CLOSE, 0x0010)
KP_SYSTEM_MESSAGE(WM_ERASEBKGND, 0x0014)
KP_SYSTEM_MESSAGE(WM_SHOWWINDOW, 0x0018)
KP_SYSTEM_MESSAGE(WM_SETCURSOR, 0x0020)
KP_SYSTEM_MESSAGE(WM_GETMINMAXINFO, 0x0024)
KP_SYSTEM_MESSAGE(WM_WINDOWPOSCHANGING, 0x0046)
KP_SYSTEM_MESSAGE(WM_WINDOWPOSCHANGED, 0x0047)
KP_SYSTEM_MESSAGE(WM_CONTEXTMENU, 0x007B)
KP_SYSTEM_MESSAGE(WM_NCCALCSIZE, 0x0083)
KP_SYSTEM_MESSAGE(WM_NCHITTEST, 0x0084)
KP_SYSTEM_MESSAGE(WM_KEYDOWN, 0x0100)
KP_SYSTEM_MESSAGE(WM_KEYUP, 0x0101)
KP_SYSTEM_MESSAGE(WM_CHAR, 0x0102)
KP_SYSTEM_MESSAGE(WM_SYSKEYDOWN, 0x0104)
KP_SYSTEM_MESSAGE(WM_SYSKEYUP, 0x0105)
KP_SYSTEM_MESSAGE(WM_SYSCHAR, 0x0106)
KP_SYSTEM_MESSAGE(WM_COMMAND, 0x0111)
KP_SYSTEM_MESSAGE(WM_MOUSEMOVE, 0x0200)
KP_SYSTEM_MESSAGE(WM_LBUTTONDOWN, 0x0201)
KP_SYSTEM_MESSAGE(WM_LBUTTONUP, 0x0202)
KP_SYSTEM_MESSAGE(WM_LBUTTONDBLCLK, 0x0203)
KP_SYSTEM_MESSAGE(WM_RBUTTONDOWN, 0x0204)
KP_SYSTEM_MESSAGE(WM_RBUTTONUP, 0x0205)
KP_SYSTEM_MESSAGE(WM_RBUTTONDBLCLK, 0x0206)
KP_SYSTEM_MESSAGE(WM_MBUTTONDOWN, 0x0207)
KP_SYSTEM_MESSAGE(WM_MBUTTONUP, 0x0208)
KP_SYSTEM_MESSAGE(WM_MBUTTONDBLCLK, 0x0209)
KP_SYSTEM_MESSAGE(WM_MOUSEWHEEL, 0x020A)
KP_SYSTEM_MESSAGE(WM_XBUTTONDOWN, 0x020B)
KP_SYSTEM_MESSAGE(WM_XBUTTONUP, 0x020C)
KP_SYSTEM_MESSAGE(WM_XBUTTONDBLCLK, 0x020D)
KP_SYSTEM_MESSAGE(WM_CAPTURECHANGED, 0x0215)
KP_SYSTEM_MESSAGE(WM_DROPFILES, 0x0233)
KP_SYSTEM_MESSAGE(WM_MOUSELEAVE, 0x02A3)
KP_SYSTEM_MESSAGE(WM_USER, 0x0400)
#endif
#undef KP_SYSTEM_MESSAGE

// Hit-test answers of WM_NCHITTEST.
constexpr intptr htTransparent = -1;
constexpr intptr htNowhere = 0;
constexpr intptr htClient = 1;
constexpr intptr htLeft = 10, htRight = 11, htTop = 12, htTopLeft = 13, htTopRight = 14;
constexpr intptr htBottom = 15, htBottomLeft = 16, htBottomRight = 17;

// The framework's own messages.
constexpr uint32_t CM_BASE = 0xB000;
constexpr uint32_t CM_ENABLEDCHANGED = CM_BASE + 2;
constexpr uint32_t CM_COLORCHANGED = CM_BASE + 4;
constexpr uint32_t CM_FONTCHANGED = CM_BASE + 5;
constexpr uint32_t CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr uint32_t CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr uint32_t CM_HITTEST = CM_BASE + 10;
constexpr uint32_t CM_VISIBLECHANGED = CM_BASE + 11;
constexpr uint32_t CM_SHOWHINTCHANGED = CM_BASE + 14;
constexpr uint32_t CM_CURSORCHANGED = CM_BASE + 15;
constexpr uint32_t CM_MOUSEENTER = CM_BASE + 19;
constexpr uint32_t CM_MOUSELEAVE = CM_BASE + 20;
constexpr uint32_t CM_DIALOGKEY = CM_BASE + 24;
constexpr uint32_t CM_CONTROLLISTCHANGE = CM_BASE + 36;
constexpr uint32_t CM_CONTROLCHANGE = CM_BASE + 41;
constexpr uint32_t CM_MOUSEWHEEL = CM_BASE + 67;
constexpr uint32_t CM_INVALIDATE = CM_BASE + 72;

// Key messages reflected to the focused framework control before the
// window itself sees them: CN_BASE + the system message number, ten codes
// from key-down to system dead character.
constexpr uint32_t CN_BASE = 0xBC00;
constexpr uint32_t CN_KEYDOWN = CN_BASE + 0x0100;
constexpr uint32_t CN_KEYUP = CN_BASE + 0x0101;
constexpr uint32_t CN_CHAR = CN_BASE + 0x0102;
constexpr uint32_t CN_SYSKEYDOWN = CN_BASE + 0x0104;
constexpr uint32_t CN_SYSKEYUP = CN_BASE + 0x0105;
constexpr uint32_t CN_SYSCHAR = CN_BASE + 0x0106;
constexpr uint32_t CN_KEYFIRST = CN_KEYDOWN;
constexpr uint32_t CN_KEYLAST = CN_KEYDOWN + 9;

}  // namespace kp
