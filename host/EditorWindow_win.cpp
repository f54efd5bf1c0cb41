// kphost's editor window under Win32: a captioned, resizable top-level
// window holding the editor's area (a plain child window the plugin parents
// its editor into) and a status line under it. The window's size is held
// within the plugin's limits on the editor, and the editor follows it.
#include "host/EditorWindow.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Utf8.h"
#include "base/WinApi.h"
#include "host/EditorRun.h"

namespace kp {

namespace {

const wchar_t kFrameClass[] = L"KphostEditorFrame";
const wchar_t kAreaClass[] = L"KphostEditorArea";
constexpr int kHotKeyBase = 0x4B50;
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;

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
      SetHostKeys(false);
      SetWindowLongPtrW(Frame_, GWLP_USERDATA, 0);
      DestroyWindow(Frame_);
    }
  }

  THandle Window() const override { return reinterpret_cast<THandle>(Frame_); }
  THandle EditorParent() const override { return reinterpret_cast<THandle>(Area_); }

  void AttachEditor(THandle Editor, const int32_t Limits[4]) override {
    Editor_ = reinterpret_cast<HWND>(Editor);
    for (int i = 0; i < 4; ++i) Limits_[i] = Limits[i];
  }

  void FitEditor(int32_t W, int32_t H) override {
    RECT r = {0, 0, W, H + StatusHeight_};
    AdjustWindowRect(&r, kFrameStyle, FALSE);
    SetWindowPos(Frame_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    // The window may have kept its size (the same as before): lay out anyway.
    Layout();
    ShowWindow(Frame_, SW_SHOWNORMAL);
    UpdateWindow(Frame_);
  }

  // The editor takes the client area above the status line.
  void Layout() {
    RECT c = {};
    GetClientRect(Frame_, &c);
    const int32_t W = c.right, H = std::max<int32_t>(1, c.bottom - StatusHeight_);
    MoveWindow(Area_, 0, 0, W, H, TRUE);
    if (Editor_ && IsWindow(Editor_)) MoveWindow(Editor_, 0, 0, W, H, TRUE);
    MoveWindow(Status_, 0, H, W, StatusHeight_, TRUE);
  }

  // The frame's tracking sizes: the plugin's limits on the editor, plus
  // the status line and the frame.
  void TrackingSizes(MINMAXINFO& M) const {
    if (!Editor_ || Limits_[0] <= 0 || Limits_[1] <= 0 || Limits_[2] < Limits_[0] || Limits_[3] < Limits_[1]) return;
    RECT lo = {0, 0, Limits_[0], Limits_[1] + StatusHeight_};
    RECT hi = {0, 0, Limits_[2], Limits_[3] + StatusHeight_};
    AdjustWindowRect(&lo, kFrameStyle, FALSE);
    AdjustWindowRect(&hi, kFrameStyle, FALSE);
    M.ptMinTrackSize = {lo.right - lo.left, lo.bottom - lo.top};
    M.ptMaxTrackSize = {hi.right - hi.left, hi.bottom - hi.top};
  }

  TPreviewImage CaptureWindow(THandle Window) const override {
    HWND h = reinterpret_cast<HWND>(Window);
    RECT r = {};
    GetClientRect(h, &r);
    TPreviewImage img;
    img.Width = r.right;
    img.Height = r.bottom;
    if (img.Width <= 0 || img.Height <= 0) throw std::runtime_error("the editor window has no area to show");
    UpdateWindow(h);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = img.Width;
    bi.bmiHeader.biHeight = img.Height;  // bottom row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC src = GetDC(h);
    HDC mem = CreateCompatibleDC(src);
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = bmp && bits;
    if (ok) {
      HGDIOBJ old = SelectObject(mem, bmp);
      ok = BitBlt(mem, 0, 0, img.Width, img.Height, src, 0, 0, SRCCOPY) != 0;
      GdiFlush();
      SelectObject(mem, old);
    }
    if (ok) {
      img.Bits.resize(size_t(img.Width) * img.Height * 3);
      const auto* from = static_cast<const uint8_t*>(bits);
      for (size_t i = 0, n = size_t(img.Width) * img.Height; i < n; ++i)
        for (int k = 0; k < 3; ++k) img.Bits[3 * i + k] = from[4 * i + k];
    }
    if (bmp) DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(h, src);
    if (!ok) throw std::runtime_error("cannot read the editor window's pixels (error " + std::to_string(GetLastError()) + ")");
    return img;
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

  // The keys become hot keys of the frame: the system posts the frame a
  // message for each press instead of the key itself, and any loop that
  // takes it dispatches it here.
  bool SetHostKeys(bool On) override {
    const std::vector<uint16_t>& keys = HostMenuKeys();
    bool ok = true;
    for (size_t i = 0; i < keys.size(); ++i) {
      const int id = kHotKeyBase + int(i);
      if (On)
        ok = (RegisterHotKey(Frame_, id, MOD_NOREPEAT, keys[i]) || RegisterHotKey(Frame_, id, 0, keys[i])) && ok;
      else
        UnregisterHotKey(Frame_, id);
    }
    return ok;
  }

  void HostKey(int Id) {
    const std::vector<uint16_t>& keys = HostMenuKeys();
    if (Id >= kHotKeyBase && Id < kHotKeyBase + int(keys.size()) && OnHostKey) OnHostKey(keys[size_t(Id - kHotKeyBase)]);
  }

  void OnClose() { Closed_ = true; }

  HWND Frame_ = nullptr;

 private:
  HWND Area_ = nullptr;
  HWND Status_ = nullptr;
  HWND Editor_ = nullptr;
  int32_t Limits_[4] = {0, 0, 0, 0};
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
  if (self && Msg == WM_GETMINMAXINFO) {
    self->TrackingSizes(*reinterpret_cast<MINMAXINFO*>(LP));
    return 0;
  }
  if (self && Msg == WM_HOTKEY) {
    self->HostKey(int(WP));
    return 0;
  }
  if (self && Msg == WM_WINDOWPOSCHANGING) {
    // Any resize, by the user's frame or by a program, keeps the editor
    // within the plugin's limits.
    auto* pos = reinterpret_cast<WINDOWPOS*>(LP);
    MINMAXINFO m = {};
    m.ptMaxTrackSize = {1 << 30, 1 << 30};
    self->TrackingSizes(m);
    if (!(pos->flags & SWP_NOSIZE)) {
      pos->cx = std::clamp<int>(pos->cx, m.ptMinTrackSize.x, m.ptMaxTrackSize.x);
      pos->cy = std::clamp<int>(pos->cy, m.ptMinTrackSize.y, m.ptMaxTrackSize.y);
    }
    return DefWindowProcW(W, Msg, WP, LP);
  }
  if (self && Msg == WM_SIZE && WP != SIZE_MINIMIZED) {
    self->Layout();
    return 0;
  }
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
