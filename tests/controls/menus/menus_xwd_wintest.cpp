// What reaches the X display, not what GDI reads back: kphost.exe shows the
// real editor (from a folder of its own, with the plugin, the font cache
// and the fonts beside it), a right click opens the knob menu, and the X
// root window is read with xwd (Debian's x11-apps) over the menu's
// rectangle. There the screen must show the menu, light rows with dark
// text, not a black box.
//
// xwd reads the root with "-id <the menu's X window> -screen": a GetImage
// on the root over that window. "-root" alone merges the windows of
// several colormaps one by one (Wine's windows use a colormap that is not
// installed) and shows a popup lying wholly over another window as black,
// although the screen shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "base/WinApi.h"
#include "tests/common/WinInput_win.h"

namespace {

std::wstring BinFolder() {
  wchar_t p[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, p, MAX_PATH);
  std::wstring s(p);
  return s.substr(0, s.find_last_of(L"\\/") + 1);
}

// kphost with the plugin and its companions, as in the shipped folder.
std::wstring HostFolder() { return BinFolder() + L"menu-screen\\"; }

// The Unix path of a file under Wine (empty elsewhere).
std::string UnixPath(const std::wstring& Windows) {
  using TUnixName = char*(CDECL*)(const wchar_t*);
  auto F = reinterpret_cast<TUnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!F) return {};
  char* P = F(Windows.c_str());
  std::string S = P ? P : "";
  if (P) HeapFree(GetProcessHeap(), 0, P);
  return S;
}

BOOL CALLBACK FindKphost(HWND W, LPARAM Out) {
  wchar_t t[128] = {};
  GetWindowTextW(W, t, 128);
  if (std::wstring(t) == L"kphost - Kestro peak controller" && IsWindowVisible(W)) {
    *reinterpret_cast<HWND*>(Out) = W;
    return FALSE;
  }
  return TRUE;
}

struct TFind {
  DWORD Pid;
  HWND Found;
};
BOOL CALLBACK FindMenu(HWND W, LPARAM L) {
  auto* F = reinterpret_cast<TFind*>(L);
  DWORD Pid = 0;
  GetWindowThreadProcessId(W, &Pid);
  if (Pid == F->Pid && IsWindowVisible(W) && (GetWindowLongW(W, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) F->Found = W;
  return TRUE;
}

uint32_t Be32(const std::vector<uint8_t>& D, size_t At) {
  return (uint32_t(D[At]) << 24) | (uint32_t(D[At + 1]) << 16) | (uint32_t(D[At + 2]) << 8) | D[At + 3];
}

// An X window dump of a 24-bit TrueColor root (ZPixmap): its size and
// pixels (RGB).
struct TXwd {
  int W = 0, H = 0;
  std::vector<uint32_t> Rgb;
  bool Read(const std::vector<uint8_t>& D) {
    if (D.size() < 100) return false;
    const uint32_t HeaderSize = Be32(D, 0), Depth = Be32(D, 12), Width = Be32(D, 16), Height = Be32(D, 20),
                   ByteOrder = Be32(D, 28), Bpp = Be32(D, 44), Line = Be32(D, 48), Colors = Be32(D, 76);
    // Pixels of 24 bits in 3 or 4 bytes (xwd writes 3 when windows of
    // several colormaps are on the screen).
    const uint32_t Step = Bpp / 8;
    if (Depth != 24 || (Step != 3 && Step != 4) || Line < Width * Step) return false;
    const size_t Pixels = HeaderSize + size_t(Colors) * 12;
    if (D.size() < Pixels + size_t(Line) * Height) return false;
    W = int(Width);
    H = int(Height);
    Rgb.resize(size_t(W) * size_t(H));
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const uint8_t* P = &D[Pixels + size_t(y) * Line + size_t(x) * Step];
        const uint32_t V = ByteOrder == 0 ? (P[0] | P[1] << 8 | P[2] << 16)
                                          : (P[Step - 1] | P[Step - 2] << 8 | P[Step - 3] << 16);
        Rgb[size_t(y) * size_t(W) + size_t(x)] = V & 0xFFFFFF;
      }
    return true;
  }
};

std::vector<uint8_t> ReadAll(const std::wstring& Path) {
  std::vector<uint8_t> D;
  HANDLE F = CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (F == INVALID_HANDLE_VALUE) return D;
  D.resize(GetFileSize(F, nullptr));
  DWORD Got = 0;
  if (!D.empty() && !::ReadFile(F, D.data(), DWORD(D.size()), &Got, nullptr)) Got = 0;
  D.resize(Got);
  CloseHandle(F);
  return D;
}

TEST(MenusOnTheXDisplay, TheKnobMenuInKphostShowsItsRowsOnTheRootWindow) {
  const std::wstring Dump = BinFolder() + L"menu_root.xwd";
  const std::string UnixDump = UnixPath(Dump);
  if (UnixDump.empty() || GetFileAttributesW(L"Z:\\usr\\bin\\xwd") == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "needs Wine and xwd (x11-apps)";
  DeleteFileW(Dump.c_str());
  STARTUPINFOW Si = {};
  Si.cb = sizeof(Si);
  PROCESS_INFORMATION Pi = {};
  std::wstring Cmd = L"\"" + HostFolder() + L"kphost.exe\" --synth 4 --unmute --editor";
  ASSERT_TRUE(CreateProcessW(nullptr, &Cmd[0], nullptr, nullptr, FALSE, 0, nullptr, HostFolder().c_str(), &Si, &Pi));
  HWND Host = nullptr;
  for (int i = 0; i < 200 && !Host; ++i) {
    Sleep(50);
    EnumWindows(&FindKphost, reinterpret_cast<LPARAM>(&Host));
  }
  ASSERT_TRUE(Host) << "kphost showed no window";
  Sleep(800);
  SetForegroundWindow(Host);
  POINT Knob = {203 + 52 + 19, 7 + 26 + 19};  // TEMP
  ClientToScreen(Host, &Knob);
  SetCursorPos(Knob.x, Knob.y);
  kp::test::SendMouse(MOUSEEVENTF_MOVE);
  kp::test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
  kp::test::SendMouse(MOUSEEVENTF_RIGHTUP);
  TFind F = {Pi.dwProcessId, nullptr};
  for (int i = 0; i < 60 && !F.Found; ++i) {
    Sleep(50);
    EnumWindows(&FindMenu, reinterpret_cast<LPARAM>(&F));
  }
  ASSERT_TRUE(F.Found) << "no menu window";
  Sleep(1200);  // it has faded in and painted
  RECT R = {};
  GetWindowRect(F.Found, &R);
  // Wine names the X window of a top-level window in a property.
  const auto XWindow = reinterpret_cast<uintptr_t>(GetPropW(F.Found, L"__wine_x11_whole_window"));
  ASSERT_NE(XWindow, 0u) << "no X window for the menu";
  // xwd runs as a Unix process: its end is seen in the file it writes.
  wchar_t Id[32];
  swprintf(Id, 32, L"0x%lx", static_cast<unsigned long>(XWindow));
  std::wstring Xwd = L"/usr/bin/xwd -id " + std::wstring(Id) + L" -screen -silent -out " +
                     std::wstring(UnixDump.begin(), UnixDump.end());
  STARTUPINFOW Xi = {};
  Xi.cb = sizeof(Xi);
  PROCESS_INFORMATION Xp = {};
  ASSERT_TRUE(CreateProcessW(nullptr, &Xwd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Xi, &Xp));
  CloseHandle(Xp.hThread);
  CloseHandle(Xp.hProcess);
  TXwd X;
  for (int i = 0; i < 100; ++i) {
    Sleep(100);
    if (X.Read(ReadAll(Dump))) break;
  }
  // The menu closes and kphost ends.
  kp::test::SendKey(VK_ESCAPE);
  Sleep(300);
  PostMessageW(Host, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(Pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(Pi.hProcess, 1);
  CloseHandle(Pi.hThread);
  CloseHandle(Pi.hProcess);

  ASSERT_GT(X.W, 0) << "no dump of the screen";
  ASSERT_EQ(X.W, R.right - R.left) << "the dump is the menu's rectangle";
  ASSERT_EQ(X.H, R.bottom - R.top);
  ASSERT_TRUE(X.W > 20 && X.H > 20);
  int Black = 0, Light = 0, Dark = 0, All = 0;
  for (int y = 4; y < X.H - 4; ++y)
    for (int x = 4; x < X.W - 4; ++x) {
      const uint32_t P = X.Rgb[size_t(y) * size_t(X.W) + size_t(x)];
      const int r = P >> 16 & 0xFF, g = P >> 8 & 0xFF, b = P & 0xFF, l = (r * 299 + g * 587 + b * 114) / 1000;
      ++All;
      Black += l < 12;
      Light += l > 140;
      Dark += l < 70;
    }
  EXPECT_LT(Black * 10, All) << "the menu is black on the screen (" << Black << " of " << All << ")";
  EXPECT_GT(Light * 2, All) << "the rows' light background is missing (" << Light << " of " << All << ")";
  EXPECT_GT(Dark, 30) << "no text on the rows";
}

}  // namespace
