// Shell drops: the accept-files window style, and the names and point of a
// drop handle read in the system's ANSI code page.
#include "base/WinApi.h"
// after WinApi.h: the lean system header leaves the shell part out
#include <shellapi.h>

#include "controls/base/QuickDropPlatform.h"

namespace kp {
namespace sys {

void AcceptFiles(THandle Window, bool Accept) {
  if (Window) DragAcceptFiles(AsWin<HWND>(Window), Accept ? TRUE : FALSE);
}

bool AcceptsFiles(THandle Window) {
  return Window && (GetWindowLongW(AsWin<HWND>(Window), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
}

void ReadDrop(uintptr Drop, std::vector<std::u16string>& Names, TPoint& Point) {
  Names.clear();
  HDROP H = AsWin<HDROP>(Drop);
  const UINT Count = DragQueryFileA(H, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < Count; ++i) {
    char Buf[MaxDropName + 1] = {};
    const UINT Len = DragQueryFileA(H, i, Buf, sizeof(Buf));
    std::u16string Name;
    if (Len > 0) {
      const int N = MultiByteToWideChar(CP_ACP, 0, Buf, -1, nullptr, 0);
      if (N > 1) {
        Name.resize(static_cast<size_t>(N));
        MultiByteToWideChar(CP_ACP, 0, Buf, -1, reinterpret_cast<wchar_t*>(&Name[0]), N);
        Name.resize(static_cast<size_t>(N - 1));
      }
    }
    Names.push_back(Name);
  }
  POINT P = {0, 0};
  DragQueryPoint(H, &P);
  Point = kp::Point(P.x, P.y);
}

void FinishDrop(uintptr Drop) {
  if (Drop) DragFinish(AsWin<HDROP>(Drop));
}

}  // namespace sys
}  // namespace kp
