// kphost.exe with the real plugin's editor, as a user runs it: the snapshot
// through the preview request has the editor's size at the display's scale
// and its colours at places the layout fixes; a live window takes a real
// click inside the editor and ends with status 0 when it is closed.
// KP_EXPECT_PPI names the display's PPI when the prefix has LogPixels set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/WinApi.h"
#include "framework/GraphicsStreams.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;

namespace {

std::wstring BinFolder() {
  wchar_t p[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, p, MAX_PATH);
  std::wstring s(p);
  return s.substr(0, s.find_last_of(L"\\/") + 1);
}

int ExpectedPpi() {
  const char* e = std::getenv("KP_EXPECT_PPI");
  return e && *e ? std::atoi(e) : 96;
}

// Starts kphost.exe from this folder with Args; stdout to OutFile.
PROCESS_INFORMATION Start(const std::wstring& Args, const std::wstring& OutFile) {
  SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
  HANDLE out = CreateFileW(OutFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = out;
  si.hStdError = out;
  std::wstring cmd = L"\"" + BinFolder() + L"kphost.exe\" " + Args;
  PROCESS_INFORMATION pi = {};
  CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, BinFolder().c_str(), &si, &pi);
  CloseHandle(out);
  return pi;
}

DWORD Finish(PROCESS_INFORMATION& Pi, DWORD Ms) {
  DWORD code = 999;
  if (WaitForSingleObject(Pi.hProcess, Ms) != WAIT_OBJECT_0) TerminateProcess(Pi.hProcess, 998);
  GetExitCodeProcess(Pi.hProcess, &code);
  CloseHandle(Pi.hProcess);
  CloseHandle(Pi.hThread);
  return code;
}

std::string ReadText(const std::wstring& File) {
  std::string s;
  HANDLE f = CreateFileW(File.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return s;
  char b[4096];
  DWORD n = 0;
  while (ReadFile(f, b, sizeof b, &n, nullptr) && n) s.append(b, n);
  CloseHandle(f);
  return s;
}

uint32_t Rgb(const TDIB& D, int X, int Y) { return *D.PixelWord(X, Y) & 0xFFFFFF; }

TEST(KphostEditor, SnapshotHasTheEditorsSizeAndColours) {
  const int ppi = ExpectedPpi();
  const std::wstring png = BinFolder() + L"editor_snapshot_" + std::to_wstring(ppi) + L".png";
  const std::wstring log = BinFolder() + L"editor_snapshot_" + std::to_wstring(ppi) + L".txt";
  DeleteFileW(png.c_str());
  PROCESS_INFORMATION pi = Start(L"--synth 4 --unmute --set 5=128 --editor --ppi " + std::to_wstring(ppi) +
                                     L" --snapshot \"" + png + L"\" --after 2",
                                 log);
  ASSERT_NE(pi.hProcess, nullptr);
  ASSERT_EQ(Finish(pi, 60000), 0u) << ReadText(log);
  std::string bytes = ReadText(png);
  ASSERT_FALSE(bytes.empty()) << ReadText(log);
  TMemoryStream m;
  m.Write(bytes.data(), int32_t(bytes.size()));
  m.SetPosition(0);
  TDIB d(1, 1, 32, true);
  d.LoadFromPNG(m);
  // Every bound of the 96 PPI layout, scaled and rounded down.
  const int w = 521 * ppi / 96, h = 209 * ppi / 96;
  EXPECT_EQ(d.Width(), w);
  EXPECT_EQ(d.Height(), h);
  const auto at = [&](int X96, int Y96) { return Rgb(d, X96 * ppi / 96, Y96 * ppi / 96); };
  EXPECT_EQ(at(3, 3), 0x31373Bu) << "the form's colour (49, 55, 59) at its corner";
  EXPECT_EQ(at(517, 95), 0x31373Bu) << "between the panels and the sheet";
  EXPECT_EQ(at(100, 50), 0x363C40u) << "the Peak panel (54, 60, 64)";
  EXPECT_EQ(at(10, 101), 0x363C40u) << "the sheet around the graph";
  EXPECT_NE(at(10, 101), at(16, 107)) << "the graph's own background lies inside the sheet";
  EXPECT_NE(ReadText(log).find("snapshot: " + std::to_string(w) + " x " + std::to_string(h)), std::string::npos)
      << ReadText(log);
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

TEST(KphostEditor, ClickInsideTheEditorAndCloseEndTheRunCleanly) {
  const std::wstring log = BinFolder() + L"editor_live.txt";
  PROCESS_INFORMATION pi = Start(L"--synth 2 --unmute --editor", log);
  ASSERT_NE(pi.hProcess, nullptr);
  HWND w = nullptr;
  for (int i = 0; i < 200 && !w; ++i) {
    Sleep(50);
    EnumWindows(&FindKphost, reinterpret_cast<LPARAM>(&w));
  }
  ASSERT_NE(w, nullptr) << ReadText(log);
  Sleep(500);
  // A real click on the graph and one on a panel, by the system's input.
  POINT origin = {0, 0};
  ClientToScreen(w, &origin);
  const int ppi = ExpectedPpi();
  for (POINT p : {POINT{60 * ppi / 96, 140 * ppi / 96}, POINT{100 * ppi / 96, 50 * ppi / 96}}) {
    SetForegroundWindow(w);
    SetCursorPos(origin.x + p.x, origin.y + p.y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
    Sleep(300);
  }
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "still running after the clicks";
  PostMessageW(w, WM_CLOSE, 0, 0);
  EXPECT_EQ(Finish(pi, 20000), 0u) << ReadText(log);
  const std::string out = ReadText(log);
  EXPECT_NE(out.find("window closed"), std::string::npos) << out;
  EXPECT_NE(out.find("editor: " + std::to_string(521 * ppi / 96) + " x "), std::string::npos) << out;
}

}  // namespace
