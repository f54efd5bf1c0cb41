// Popup menus over the system's menus: the item tree becomes a system menu
// for the time it is shown; the system posts the chosen command to a
// message-only window, which clicks the item.
#include <stdexcept>

#include "base/WinApi.h"
#include "framework/MenusPlatform.h"
#include "framework/WinControl.h"

namespace kp {
namespace sys {

namespace {

const wchar_t* kClassName = L"KpPopupList";
// A posted call of the list (wParam: its number).
constexpr UINT WM_POPUPLISTCALL = WM_APP + 0x3F1;

LRESULT CALLBACK PopupListProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Nothing escapes into the system: a failing handler is reported like
  // any other failure of a window's message.
  if (Msg == WM_COMMAND && HIWORD(WParam) == 0) {
    try {
      if (PopupList().DispatchCommand(LOWORD(WParam))) return 0;
    } catch (...) {
      ReportWindowException();
      return 0;
    }
  }
  if (Msg == WM_POPUPLISTCALL) {
    try {
      PopupList().RunCall(static_cast<uint32_t>(WParam));
    } catch (...) {
      ReportWindowException();
    }
    return 0;
  }
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

HINSTANCE OwnModule() {
  HMODULE M = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&PopupListProc), &M);
  return M;
}

HMENU Build(TMenuItem* Root) {
  HMENU Menu = CreatePopupMenu();
  if (!Menu) return nullptr;
  for (int32_t i = 0; i < Root->Count(); ++i) {
    TMenuItem* I = Root->Items(i);
    if (!I->Visible) continue;
    if (I->IsLine()) {
      AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT Flags = MF_STRING | (I->Checked ? MF_CHECKED : 0) | (I->Enabled ? 0 : MF_GRAYED);
    if (I->Count() > 0) {
      AppendMenuW(Menu, Flags | MF_POPUP, reinterpret_cast<UINT_PTR>(Build(I)), WStr(I->Caption));
    } else {
      AppendMenuW(Menu, Flags, I->Command(), WStr(I->Caption));
    }
    if (I->Default) SetMenuDefaultItem(Menu, static_cast<UINT>(GetMenuItemCount(Menu) - 1), TRUE);
  }
  return Menu;
}

}  // namespace

THandle CreatePopupListWindow() {
  WNDCLASSW Cls = {};
  Cls.lpfnWndProc = PopupListProc;
  Cls.hInstance = OwnModule();
  Cls.lpszClassName = kClassName;
  RegisterClassW(&Cls);  // fails harmlessly when already registered
  HWND W = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Cls.hInstance, nullptr);
  return AsHandle(W);
}

void DestroyPopupListWindow(THandle Window) {
  if (Window) ::DestroyWindow(AsWin<HWND>(Window));
  // The class names a window procedure of this module: it goes with it.
  UnregisterClassW(kClassName, OwnModule());
}

void PostMenuCommand(THandle Window, uint32_t Command) {
  PostMessageW(AsWin<HWND>(Window), WM_COMMAND, MAKEWPARAM(Command, 0), 0);
}

void PostPopupListCall(THandle Window, uint32_t Id) { PostMessageW(AsWin<HWND>(Window), WM_POPUPLISTCALL, Id, 0); }

void TrackPopupMenuTree(TMenuItem* Root, int32_t X, int32_t Y, THandle Window) {
  HMENU Menu = Build(Root);
  if (!Menu) return;
  // The owner of a popup menu must be a real window of this thread that
  // can be brought to the front; the command is forwarded to the list.
  HWND Owner = GetActiveWindow();
  UINT Cmd = TrackPopupMenu(Menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, X, Y, 0, Owner ? Owner : GetDesktopWindow(),
                            nullptr);
  DestroyMenu(Menu);
  if (Cmd) PostMessageW(AsWin<HWND>(Window), WM_COMMAND, MAKEWPARAM(Cmd, 0), 0);
}

TMenuItem* LastShownMenuTree() { return nullptr; }

}  // namespace sys
}  // namespace kp
