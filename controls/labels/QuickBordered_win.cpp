#include "base/WinApi.h"
#include "controls/labels/QuickBorderedPlatform.h"
#include "framework/Graphics.h"
#include "graphics/frames/FramePaint.h"

namespace kp {
namespace sys {

void BorderFrameChanged(THandle Window) {
  if (!Window) return;
  SetWindowPos(reinterpret_cast<HWND>(Window), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool BorderCalcSize(TMessage& M, int32_t Inset) {
  // LParam points to a RECT or to an NCCALCSIZE_PARAMS that begins with one, so the same cast
  // serves both forms.
  RECT* R = reinterpret_cast<RECT*>(M.LParam);
  if (!R) return false;
  R->left += Inset;
  R->top += Inset;
  R->right -= Inset;
  R->bottom -= Inset;
  // Keeps the rectangle from inverting: width 4 with inset 3 gives left 3 and right 1, so right
  // becomes 3.
  if (R->right < R->left) R->right = R->left;
  if (R->bottom < R->top) R->bottom = R->top;
  M.Result = 0;
  return true;
}

void BorderPaint(THandle Window, TMessage& M, uint8_t Style, const TShadeRec& Shade) {
  HWND W = reinterpret_cast<HWND>(Window);
  RECT WR, CR;
  GetWindowRect(W, &WR);
  ::GetClientRect(W, &CR);
  POINT O = {0, 0};
  ::ClientToScreen(W, &O);
  const int CL = O.x - WR.left, CT = O.y - WR.top;
  HDC DC = GetWindowDC(W);
  if (!DC) return;
  // Only the frame: the client area is left out, and with an update region
  // only its part outside the client area is drawn.
  ExcludeClipRect(DC, CL, CT, CL + CR.right, CT + CR.bottom);
  const HRGN Update = reinterpret_cast<HRGN>(M.WParam);
  bool Empty = false;
  if (M.WParam > 1) {
    HRGN Frame = CreateRectRgn(0, 0, 0, 0);
    HRGN Client = CreateRectRgn(O.x, O.y, O.x + CR.right, O.y + CR.bottom);
    Empty = CombineRgn(Frame, Update, Client, RGN_DIFF) == NULLREGION;
    if (!Empty) {
      OffsetRgn(Frame, -WR.left, -WR.top);
      ExtSelectClipRgn(DC, Frame, RGN_AND);
    }
    DeleteObject(Client);
    DeleteObject(Frame);
  }
  if (!Empty) {
    TCanvas Canvas(reinterpret_cast<THandle>(DC));
    PaintBorder(Style, Canvas, Rect(0, 0, WR.right - WR.left, WR.bottom - WR.top), Shade);
  }
  ReleaseDC(W, DC);
}

}  // namespace sys
}  // namespace kp
