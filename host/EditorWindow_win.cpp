// kphost's editor window under Win32: a captioned top-level window holding
// the editor's area (a plain child window the plugin parents its editor
// into) and a status line under it.
#include "host/EditorWindow.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/Utf8.h"
#include "base/WinApi.h"

namespace kp {

namespace {

const wchar_t kFrameClass[] = L"KphostEditorFrame";
const wchar_t kAreaClass[] = L"KphostEditorArea";
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

class TWinEditorWindow;

LRESULT CALLBACK FrameProc(HWND W, UINT Msg, WPARAM WP, LPARAM LP);

class TWinEditorWindow : public TEditorHostWindow {
 public:
  TWinEditorWindow() {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSW fc = {};
    fc.lpfnWndProc = FrameProc;
    fc.hInstance = inst;
    fc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    fc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    fc.lpszClassName = kFrameClass;
    RegisterClassW(&fc);
    WNDCLASSW ac = {};
    ac.lpfnWndProc = DefWindowProcW;
    ac.hInstance = inst;
    ac.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    ac.lpszClassName = kAreaClass;
    RegisterClassW(&ac);
    Frame_ = CreateWindowExW(0, kFrameClass, L"kphost - Kestro peak controller", kFrameStyle, 40, 40, 600, 300,
                             nullptr, nullptr, inst, this);
    if (!Frame_)
      throw std::runtime_error("--editor: cannot create a window (error " + std::to_string(GetLastError()) +
                               "; is there a display?)");
    Area_ = CreateWindowExW(0, kAreaClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100, Frame_,
                            nullptr, inst, nullptr);
    Status_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_SUNKEN, 0, 100,
                              100, 20, Frame_, nullptr, inst, nullptr);
    // The status line's height follows the display's text size.
    HDC dc = GetDC(Frame_);
    StatusHeight_ = MulDiv(20, GetDeviceCaps(dc, LOGPIXELSY), 96);
    ReleaseDC(Frame_, dc);
  }
  ~TWinEditorWindow() override {
    if (SliceTimer_) KillTimer(nullptr, SliceTimer_);
    if (Frame_) {
      SetWindowLongPtrW(Frame_, GWLP_USERDATA, 0);
      DestroyWindow(Frame_);
    }
  }

  THandle Window() const override { return reinterpret_cast<THandle>(Frame_); }
  THandle EditorParent() const override { return reinterpret_cast<THandle>(Area_); }

  void FitEditor(int32_t W, int32_t H) override {
    MoveWindow(Area_, 0, 0, W, H, TRUE);
    MoveWindow(Status_, 0, H, W, StatusHeight_, TRUE);
    RECT r = {0, 0, W, H + StatusHeight_};
    AdjustWindowRect(&r, kFrameStyle, FALSE);
    SetWindowPos(Frame_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(Frame_, SW_SHOWNORMAL);
    UpdateWindow(Frame_);
  }

  void SetStatus(const std::string& Utf8) override {
    const std::u16string t = Utf8ToUtf16(Utf8);
    SetWindowTextW(Status_, reinterpret_cast<const wchar_t*>(t.c_str()));
  }

  bool Closed() const override { return Closed_; }

  // A host's own loop: GetMessage, which hands the system what wakes the
  // thread in the same request that finds the queue empty, where a
  // PeekMessage loop and a separate wait cost one more round trip to the
  // window server on every message. The slice ends with a thread timer
  // kept for the whole run, so ending a slice costs no call of its own.
  void Pump(int32_t Ms) override {
    if (!SliceTimer_ || SliceMs_ != Ms) {
      if (SliceTimer_) KillTimer(nullptr, SliceTimer_);
      SliceTimer_ = SetTimer(nullptr, 0, UINT(std::max<int32_t>(Ms, USER_TIMER_MINIMUM)), nullptr);
      SliceMs_ = Ms;
      if (!SliceTimer_)
        throw std::runtime_error("--editor: cannot set a timer (error " + std::to_string(GetLastError()) + ")");
    }
    MSG m;
    while (!Closed_) {
      const BOOL got = GetMessageW(&m, nullptr, 0, 0);
      if (got == 0) {  // WM_QUIT
        Closed_ = true;
        break;
      }
      if (got < 0) break;
      if (m.message == WM_TIMER && m.hwnd == nullptr && m.wParam == SliceTimer_) break;
      // Keys for the editor's window go by the host first: it drives a
      // menu the plugin has open, as a host does.
      if (m.message == WM_KEYDOWN && OnKeyDown && (m.hwnd == Frame_ || IsChild(Frame_, m.hwnd)) &&
          OnKeyDown(uint16_t(m.wParam)))
        continue;
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }

  void ClientSize(THandle W, int32_t& Width, int32_t& Height) const override {
    RECT r = {};
    GetClientRect(reinterpret_cast<HWND>(W), &r);
    Width = r.right - r.left;
    Height = r.bottom - r.top;
  }

  void OnClose() { Closed_ = true; }

  HWND Frame_ = nullptr;

 private:
  HWND Area_ = nullptr;
  HWND Status_ = nullptr;
  int32_t StatusHeight_ = 20;
  UINT_PTR SliceTimer_ = 0;
  int32_t SliceMs_ = 0;
  bool Closed_ = false;
};

LRESULT CALLBACK FrameProc(HWND W, UINT Msg, WPARAM WP, LPARAM LP) {
  if (Msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(LP);
    SetWindowLongPtrW(W, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<TWinEditorWindow*>(GetWindowLongPtrW(W, GWLP_USERDATA));
  if (Msg == WM_CLOSE) {
    // The run ends and takes the editor out first; the window goes after.
    if (self) self->OnClose();
    return 0;
  }
  return DefWindowProcW(W, Msg, WP, LP);
}

}  // namespace

std::unique_ptr<TEditorHostWindow> CreateEditorHostWindow() { return std::make_unique<TWinEditorWindow>(); }

int32_t ScreenPixelsPerInch() {
  HDC dc = GetDC(nullptr);
  const int32_t ppi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return ppi;
}

}  // namespace kp
