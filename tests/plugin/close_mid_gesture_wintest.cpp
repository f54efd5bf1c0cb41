// The host closes the editor while the user still holds the mouse button on
// it, driven as a host does (the export and the raw table) and by real input
// (SendInput): request 0 with 0, then the instance destroyed, with the
// button still down on a knob in the middle of a drag, or on the Mute
// switch. The process lives on, the knob's drag ended (cursor shown again,
// back where the press was), nothing reaches the host after the close, no
// window keeps the mouse, and the release that comes afterwards goes
// nowhere harmful.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/WinApi.h"
#include "tests/common/WinInput_win.h"

#define STDCALL __attribute__((stdcall))

namespace {

struct Host {
  uint32_t Words[10] = {};
  void* Ops[20] = {};
  std::vector<int32_t> Changes;  // parameter indexes of ParamChanged
  std::vector<float> Table = std::vector<float>(16384, 0.0f);
};

Host* H(void* p) { return static_cast<Host*>(p); }
intptr_t STDCALL HostRequest(void*, int32_t, int32_t id, intptr_t, intptr_t) {
  return id == 29 ? reinterpret_cast<intptr_t>("gesture host") : 0;
}
void STDCALL ParamChanged(void* h, int32_t, int32_t index, int32_t) { H(h)->Changes.push_back(index); }
void STDCALL Nothing1(void*) {}
void STDCALL Hint(void*, int32_t, const char*) {}
int32_t STDCALL SongPos(void*) { return 0; }
void STDCALL Controller(void*, int32_t, int32_t, int32_t) {}

void InitHost(Host& h) {
  h.Ops[0] = reinterpret_cast<void*>(HostRequest);
  h.Ops[1] = reinterpret_cast<void*>(ParamChanged);
  h.Ops[2] = reinterpret_cast<void*>(Hint);
  h.Ops[7] = reinterpret_cast<void*>(Nothing1);
  h.Ops[8] = reinterpret_cast<void*>(Nothing1);
  h.Ops[16] = reinterpret_cast<void*>(SongPos);
  h.Ops[19] = reinterpret_cast<void*>(Controller);
  h.Words[0] = reinterpret_cast<uint32_t>(h.Ops);
  for (int t = 0; t < 6; ++t) h.Words[4 + t] = reinterpret_cast<uint32_t>(h.Table.data());
}

using kp::test::PumpFor;

// A button event through the input stream, then what it causes handled.
void Send(DWORD Flags) {
  kp::test::SendMouse(Flags);
  PumpFor(40);
}

// The cursor to a screen pixel through the input stream, likewise.
void MoveTo(POINT P) {
  kp::test::SendMouseAt(kp::Point(P.x, P.y));
  PumpFor(40);
}

// The cursor's show count: 0 when shown as at the start.
int CursorCount() {
  const int C = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return C;
}

LRESULT CALLBACK HostProc(HWND W, UINT Msg, WPARAM WP, LPARAM LP) { return DefWindowProcW(W, Msg, WP, LP); }

using Create_t = void*(STDCALL*)(void*, int32_t);

struct CloseMidGesture : ::testing::Test {
  static HMODULE Dll;
  static Create_t Create;
  static HWND Window;
  static void SetUpTestSuite() {
    Dll = LoadLibraryW(L"KestroPlug.dll");
    ASSERT_NE(Dll, nullptr);
    Create = reinterpret_cast<Create_t>(reinterpret_cast<void*>(GetProcAddress(Dll, "CreatePlugInstance")));
    WNDCLASSW C = {};
    C.lpfnWndProc = HostProc;
    C.hInstance = GetModuleHandleW(nullptr);
    C.lpszClassName = L"KpGestureHost";
    RegisterClassW(&C);
    Window = CreateWindowExW(0, L"KpGestureHost", L"host", WS_POPUP | WS_VISIBLE, 100, 100, 700, 400, nullptr,
                             nullptr, C.hInstance, nullptr);
  }
  static void TearDownTestSuite() { DestroyWindow(Window); }
};
HMODULE CloseMidGesture::Dll = nullptr;
Create_t CloseMidGesture::Create = nullptr;
HWND CloseMidGesture::Window = nullptr;

}  // namespace

TEST_F(CloseMidGesture, RequestZeroThenDestroyWhileTheButtonIsHeld) {
  ASSERT_NE(Create, nullptr);
  ASSERT_NE(Window, nullptr);
  struct Case {
    const char* Name;
    POINT At96;  // in the editor's 96 PPI layout
    bool Drag;
  } const Cases[] = {
      {"LFO amount knob", {203 + 52 + 19, 7 + 26 + 19}, true},
      {"Mute switch", {461 + 50, 184 + 11}, false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    Host h;
    InitHost(h);
    void* Inst = Create(&h, 7);
    ASSERT_NE(Inst, nullptr);
    void** Table = *reinterpret_cast<void***>(Inst);
    auto Request = reinterpret_cast<intptr_t(STDCALL*)(void*, int32_t, intptr_t, intptr_t)>(Table[1]);
    auto Destroy = reinterpret_cast<void(STDCALL*)(void*)>(Table[0]);
    Request(Inst, 0, 0, reinterpret_cast<intptr_t>(Window));
    HWND Editor = GetWindow(Window, GW_CHILD);
    ASSERT_NE(Editor, nullptr);
    SetForegroundWindow(Window);
    PumpFor(100);
    POINT O = {0, 0};
    ClientToScreen(Editor, &O);
    const int Dpi = GetDeviceCaps(GetDC(nullptr), LOGPIXELSY);
    const POINT At = {O.x + c.At96.x * Dpi / 96, O.y + c.At96.y * Dpi / 96};
    MoveTo(At);
    POINT Pressed;
    GetCursorPos(&Pressed);
    Send(MOUSEEVENTF_LEFTDOWN);
    if (c.Drag) {
      for (int i = 1; i <= 5; ++i) MoveTo({At.x, At.y - i * 4});
      EXPECT_FALSE(h.Changes.empty()) << "the drag reached the host";
      EXPECT_LT(CursorCount(), 0) << "the cursor hides during the drag";
    }
    const size_t Before = h.Changes.size();
    Request(Inst, 0, 0, 0);
    PumpFor(50);
    Destroy(Inst);
    PumpFor(50);
    EXPECT_EQ(h.Changes.size(), Before) << "nothing reaches the host after the close";
    EXPECT_EQ(CursorCount(), 0) << "the cursor is shown again";
    POINT Now;
    GetCursorPos(&Now);
    EXPECT_EQ(Now.x, Pressed.x);
    EXPECT_EQ(Now.y, Pressed.y) << "the cursor is back where the press was";
    EXPECT_EQ(GetCapture(), nullptr) << "no window keeps the mouse";
    Send(MOUSEEVENTF_LEFTUP);
    PumpFor(100);
    EXPECT_EQ(h.Changes.size(), Before);
  }
}
