// kphost.exe with the real plugin's editor, as a user runs it, with the
// artwork beside it as in dist/: the snapshot of the window has the
// editor's size at the display's scale, its colours at places the layout
// fixes and the text of every caption, and the preview is the meter sheet;
// the window resizes within the plugin's limits with the editor following; a live window takes a real
// click inside the editor and ends with status 0 when it is closed; and the
// user's gestures by real input (drag, wheel, clicks, the knob menu by key)
// reach the host and the sound as kphost reports them; hovering shows the
// hint of what is under the mouse in kphost's status line.
// KP_EXPECT_PPI names the display's PPI when the prefix has LogPixels set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "base/WinApi.h"
#include "framework/GraphicsStreams.h"
#include "graphics/surface/DIBmp.h"
#include "plugin/KP_PlugState.h"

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

void LoadPng(const std::string& Bytes, TDIB& D) {
  TMemoryStream m;
  m.Write(Bytes.data(), int32_t(Bytes.size()));
  m.SetPosition(0);
  D.LoadFromPNG(m);
}

// --snapshot reads the editor window's pixels as shown; --preview saves
// what the plugin hands over for request 35: the meter sheet alone.
TEST(KphostEditor, SnapshotIsTheWindowAndPreviewIsTheMeterSheet) {
  const int ppi = ExpectedPpi();
  const std::wstring tag = std::to_wstring(ppi);
  const std::wstring png = BinFolder() + L"editor_snapshot_" + tag + L".png";
  const std::wstring prev = BinFolder() + L"editor_preview_" + tag + L".png";
  const std::wstring log = BinFolder() + L"editor_snapshot_" + tag + L".txt";
  DeleteFileW(png.c_str());
  DeleteFileW(prev.c_str());
  PROCESS_INFORMATION pi = Start(L"--synth 4 --unmute --set 5=128 --editor --ppi " + tag + L" --snapshot \"" + png +
                                     L"\" --preview \"" + prev + L"\" --after 2",
                                 log);
  ASSERT_NE(pi.hProcess, nullptr);
  ASSERT_EQ(Finish(pi, 60000), 0u) << ReadText(log);
  std::string bytes = ReadText(png);
  ASSERT_FALSE(bytes.empty()) << ReadText(log);
  TDIB d(1, 1, 32, true);
  LoadPng(bytes, d);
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
  // Every caption shows its text: the real artwork lies beside the plugin
  // as in dist/. Text pixels are light (the captions' colours are about
  // RGB 185..203); the panels and the form under them are dark.
  struct Caption {
    const char* Text;
    int X, Y, W, H;  // 96 PPI, in the form
  } captions[] = {
      {"Peak", 7, 7, 50, 18},     {"LFO", 203, 7, 50, 18},     {"BASE", 13, 76, 38, 9},
      {"VOL", 59, 76, 38, 9},     {"TENSION", 102, 76, 44, 9}, {"DECAY", 151, 76, 38, 9},
      {"BASE", 209, 76, 38, 9},   {"VOL", 255, 76, 38, 9},     {"TENSION", 298, 76, 44, 9},
      {"SHAPE", 362, 76, 41, 9},  {"SPEED", 422, 76, 38, 9},   {"PHASE", 469, 76, 38, 9},
      {"Ramp", 392, 184, 45, 23}, {"Mute", 461, 184, 35, 23},
  };
  for (const Caption& c : captions) {
    int light = 0;
    for (int y = c.Y * ppi / 96; y < (c.Y + c.H) * ppi / 96; ++y)
      for (int x = c.X * ppi / 96; x < (c.X + c.W) * ppi / 96; ++x) {
        const uint32_t p = Rgb(d, x, y);
        light += (p & 0xFF) >= 0x70 && ((p >> 8) & 0xFF) >= 0x70 && (p >> 16) >= 0x70;
      }
    EXPECT_GE(light, 10) << "the caption \"" << c.Text << "\" at " << c.X << ", " << c.Y << " shows no text";
  }
  const std::string out = ReadText(log);
  EXPECT_NE(out.find("snapshot: " + std::to_string(w) + " x " + std::to_string(h)), std::string::npos) << out;

  bytes = ReadText(prev);
  ASSERT_FALSE(bytes.empty()) << out;
  TDIB p(1, 1, 32, true);
  LoadPng(bytes, p);
  // The sheet's own size: 507 x 83 at 96 PPI, scaled with its place by the
  // toolkit (a pixel either way of the plain product at 144).
  const int sw = p.Width(), sh = p.Height();
  EXPECT_NEAR(sw, 507 * ppi / 96, 1);
  EXPECT_NEAR(sh, 83 * ppi / 96, 1);
  EXPECT_EQ(Rgb(p, 3 * ppi / 96, 3 * ppi / 96), 0x363C40u) << "the sheet around the graph";
  EXPECT_EQ(Rgb(p, 3 * ppi / 96, 3 * ppi / 96), Rgb(d, 10 * ppi / 96, 101 * ppi / 96));
  EXPECT_NE(out.find("preview: " + std::to_string(sw) + " x " + std::to_string(sh)), std::string::npos) << out;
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

// kphost's editor window once it shows (up to ten seconds), or null.
HWND WaitForKphostWindow() {
  HWND w = nullptr;
  for (int i = 0; i < 200 && !w; ++i) {
    Sleep(50);
    EnumWindows(&FindKphost, reinterpret_cast<LPARAM>(&w));
  }
  return w;
}

TEST(KphostEditor, ClickInsideTheEditorAndCloseEndTheRunCleanly) {
  const std::wstring log = BinFolder() + L"editor_live.txt";
  PROCESS_INFORMATION pi = Start(L"--synth 2 --unmute --editor", log);
  ASSERT_NE(pi.hProcess, nullptr);
  HWND w = WaitForKphostWindow();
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

// Real input, as the user's hand gives it.
void Pause(int Ms) { Sleep(DWORD(Ms)); }

void MoveTo(int X, int Y) {
  SetCursorPos(X, Y);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof(INPUT));
  Pause(40);
}

void Button(DWORD Flags) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = Flags;
  SendInput(1, &in, sizeof(INPUT));
  Pause(60);
}

void ClickAt(int X, int Y, DWORD Down = MOUSEEVENTF_LEFTDOWN, DWORD Up = MOUSEEVENTF_LEFTUP) {
  MoveTo(X, Y);
  Button(Down);
  Button(Up);
}

void Wheel(int X, int Y, int Delta) {
  MoveTo(X, Y);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_WHEEL;
  in.mi.mouseData = DWORD(Delta);
  SendInput(1, &in, sizeof(INPUT));
  Pause(200);
}

void Key(WORD Vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = Vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  Pause(200);
}

// How many of the graph's sample points show exactly Colour on the screen:
// a row near the top of the graph, away from the grid lines; the traces and
// the darker beat bands take some points, the bare background the rest.
int GraphPointsOf(POINT Origin, int Ppi, uint32_t Colour) {
  HDC dc = GetDC(nullptr);
  int n = 0;
  for (int x96 = 20; x96 < 500; x96 += 6)
    for (int y96 : {109, 113}) {
      const COLORREF c = GetPixel(dc, Origin.x + x96 * Ppi / 96, Origin.y + y96 * Ppi / 96);
      // COLORREF has red in the low byte.
      const uint32_t rgb = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
      n += rgb == Colour;
    }
  ReleaseDC(nullptr, dc);
  return n;
}

// The last value kphost reports for a parameter ("5=140 (3 changes)"), or
// nothing when the plugin sent the host no change of it.
bool LastChange(const std::string& Out, int Index, int& Value) {
  std::smatch m;
  const std::regex line("param changes: [0-9]+; last([^\r\n]*)");
  if (!std::regex_search(Out, m, line)) return false;
  const std::string list = m[1].str();
  std::smatch e;
  const std::regex entry(" " + std::to_string(Index) + "=(-?[0-9]+) \\(");
  if (!std::regex_search(list, e, entry)) return false;
  Value = std::atoi(e[1].str().c_str());
  return true;
}

double Reported(const std::string& Out, const char* Label) {
  const size_t at = Out.find(Label);
  return at == std::string::npos ? -1 : std::atof(Out.c_str() + at + std::strlen(Label));
}

TEST(KphostEditor, RealGesturesReachTheHostTheSoundAndTheState) {
  const std::wstring log = BinFolder() + L"editor_gestures.txt";
  const std::wstring state = BinFolder() + L"editor_gestures.state";
  DeleteFileW(state.c_str());
  PROCESS_INFORMATION pi = Start(L"--synth 2 --unmute --editor --state-out \"" + state + L"\"", log);
  ASSERT_NE(pi.hProcess, nullptr);
  HWND w = WaitForKphostWindow();
  ASSERT_NE(w, nullptr) << ReadText(log);
  Pause(1500);  // the graph fills with a second of the pattern
  SetForegroundWindow(w);
  POINT o = {0, 0};
  ClientToScreen(w, &o);
  const int ppi = ExpectedPpi();
  // Points of the 96 PPI layout on the screen.
  const auto at = [&](int X96, int Y96) { return POINT{o.x + X96 * ppi / 96, o.y + Y96 * ppi / 96}; };
  const POINT lfoAmount = at(203 + 52 + 19, 7 + 26 + 19);   // LFOLvlWheel, parameter 5, starts at 0
  const POINT lfoBase = at(203 + 6 + 19, 7 + 26 + 19);      // LFOBaseLvlWheel, parameter 4, starts at 0
  const POINT peakAmount = at(7 + 52 + 19, 7 + 26 + 19);    // PeakLvlWheel, parameter 1, starts at 179
  const POINT graph = at(60, 140);
  const POINT mute = at(461 + 50, 184 + 11);                // the Mute check mark

  // A drag upwards on the LFO amount knob.
  MoveTo(lfoAmount.x, lfoAmount.y);
  Button(MOUSEEVENTF_LEFTDOWN);
  for (int i = 1; i <= 10; ++i) MoveTo(lfoAmount.x, lfoAmount.y - i * 4);
  Button(MOUSEEVENTF_LEFTUP);
  Pause(200);

  // One wheel notch up over the LFO base level knob.
  Wheel(lfoBase.x, lfoBase.y, WHEEL_DELTA);

  // The knob menu on the Peak amount knob; its first item, Reset, by the
  // menu's own keys (they reach the menu's loop directly).
  ClickAt(peakAmount.x, peakAmount.y, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  Pause(400);
  Key(VK_DOWN);
  Key(VK_RETURN);
  Pause(300);

  // A click on the graph freezes it: the background turns from
  // RGB 66, 78, 80 to RGB 69, 75, 79.
  const uint32_t live = 0x424E50, frozen = 0x454B4F;
  MoveTo(graph.x, graph.y);
  Pause(300);
  const int liveBefore = GraphPointsOf(o, ppi, live), frozenBefore = GraphPointsOf(o, ppi, frozen);
  ClickAt(graph.x, graph.y);
  Pause(500);
  const int liveAfter = GraphPointsOf(o, ppi, live), frozenAfter = GraphPointsOf(o, ppi, frozen);
  EXPECT_GT(liveBefore, 10) << "the running graph's background";
  EXPECT_EQ(frozenBefore, 0);
  EXPECT_EQ(liveAfter, 0) << "no running background left after the click";
  EXPECT_GT(frozenAfter, 10) << "the frozen graph's background";

  // Mute, then long enough for the recent output to be all silence.
  ClickAt(mute.x, mute.y);
  Pause(1500);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "still running";
  PostMessageW(w, WM_CLOSE, 0, 0);
  ASSERT_EQ(Finish(pi, 20000), 0u) << ReadText(log);
  const std::string out = ReadText(log);

  int v = 0;
  ASSERT_TRUE(LastChange(out, 5, v)) << "the drag sent the host no change of the LFO amount\n" << out;
  EXPECT_GT(v, 0) << "an upward drag raises the LFO amount\n" << out;
  ASSERT_TRUE(LastChange(out, 4, v)) << "the wheel notch sent the host no change of the LFO base level\n" << out;
  EXPECT_GT(v, 0) << out;
  ASSERT_TRUE(LastChange(out, 1, v)) << "Reset sent the host no change of the Peak amount\n" << out;
  EXPECT_EQ(v, 0) << "Reset brings the Peak amount from 179 to its default\n" << out;
  int none = 0;
  EXPECT_FALSE(LastChange(out, 3, none)) << "an untouched knob stays quiet\n" << out;

  EXPECT_GT(Reported(out, "(whole run "), 0.01) << "the pattern was heard before Mute\n" << out;
  EXPECT_EQ(Reported(out, "output peak at the end: "), 0.0) << "Mute silences the output\n" << out;

  const std::string st = ReadText(state);
  ASSERT_GT(st.size(), size_t(kStateMuteOffset)) << out;
  EXPECT_EQ(st[kStateMuteOffset], 1) << "the saved state keeps Mute on";
}

// kphost's status line: the text of the frame's one static child.
std::string StatusText(HWND Frame) {
  HWND s = FindWindowExW(Frame, nullptr, L"Static", nullptr);
  wchar_t b[256] = {};
  if (s) GetWindowTextW(s, b, 256);
  std::string t;
  for (const wchar_t* c = b; *c; ++c) t += char(*c < 128 ? *c : '?');
  return t;
}

// Waits up to three seconds for the status line to show Text.
bool StatusShows(HWND Frame, const std::string& Text) {
  for (int i = 0; i < 60; ++i) {
    if (StatusText(Frame).find(Text) != std::string::npos) return true;
    Pause(50);
  }
  return false;
}

// The hint polling leaves the cursor alone while no mouse message reaches the
// editor: the mouse coming back from outside must still be seen at once.
TEST(KphostEditor, HoveringShowsTheHintOfWhatIsUnderTheMouse) {
  const std::wstring log = BinFolder() + L"editor_hover.txt";
  PROCESS_INFORMATION pi = Start(L"--synth 2 --unmute --editor", log);
  ASSERT_NE(pi.hProcess, nullptr);
  HWND w = WaitForKphostWindow();
  ASSERT_NE(w, nullptr) << ReadText(log);
  Pause(500);
  SetForegroundWindow(w);
  POINT o = {0, 0};
  ClientToScreen(w, &o);
  const int ppi = ExpectedPpi();
  const auto at = [&](int X96, int Y96) { return POINT{o.x + X96 * ppi / 96, o.y + Y96 * ppi / 96}; };
  const POINT lfoAmount = at(203 + 52 + 19, 7 + 26 + 19), graph = at(60, 140);
  const auto hover = [](POINT P) {
    MoveTo(P.x - 3, P.y);
    MoveTo(P.x, P.y);
  };
  hover(lfoAmount);
  EXPECT_TRUE(StatusShows(w, "LFO amount")) << StatusText(w);
  hover(graph);
  EXPECT_TRUE(StatusShows(w, "Output meter graph")) << StatusText(w);
  // Away from every window of the editor for a while, then back.
  RECT r = {};
  GetWindowRect(w, &r);
  MoveTo(r.right + 200, r.bottom + 200);
  Pause(600);
  hover(lfoAmount);
  EXPECT_TRUE(StatusShows(w, "LFO amount")) << StatusText(w);
  PostMessageW(w, WM_CLOSE, 0, 0);
  EXPECT_EQ(Finish(pi, 20000), 0u) << ReadText(log);
}

// The editor inside kphost's window follows the window's height within the
// plugin's limits (186..582 at 96 PPI, request 5): the meter sheet
// stretches, the switches keep to the bottom edge (a real click on Mute
// at its new place silences the output), and sizes past the limits are
// held at them.
HWND EditorOf(HWND Frame) {
  HWND area = FindWindowExW(Frame, nullptr, L"KphostEditorArea", nullptr);
  return area ? FindWindowExW(area, nullptr, nullptr, nullptr) : nullptr;
}

uint32_t ScreenRgb(int X, int Y) {
  HDC dc = GetDC(nullptr);
  const COLORREF c = GetPixel(dc, X, Y);
  ReleaseDC(nullptr, dc);
  return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

TEST(KphostEditor, TheEditorFollowsTheWindowsHeightWithinThePluginsLimits) {
  const std::wstring log = BinFolder() + L"editor_resize.txt";
  PROCESS_INFORMATION pi = Start(L"--synth 2 --unmute --editor", log);
  ASSERT_NE(pi.hProcess, nullptr);
  HWND w = WaitForKphostWindow();
  ASSERT_NE(w, nullptr) << ReadText(log);
  HWND editor = EditorOf(w);
  ASSERT_NE(editor, nullptr);
  Pause(500);
  const int ppi = ExpectedPpi();
  const auto px = [&](int V96) { return V96 * ppi / 96; };
  RECT frame = {}, client = {};
  GetWindowRect(w, &frame);
  GetClientRect(editor, &client);
  ASSERT_EQ(client.bottom, px(209));
  const int extra = (frame.bottom - frame.top) - client.bottom;  // caption, borders, status line
  struct Case {
    int Ask96, Want96;
  } cases[] = {{186, 186}, {400, 400}, {582, 582}, {100, 186}, {900, 582}, {209, 209}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Ask96);
    SetWindowPos(w, nullptr, 0, 0, frame.right - frame.left, px(c.Ask96) + extra, SWP_NOMOVE | SWP_NOZORDER);
    Pause(300);
    GetClientRect(editor, &client);
    // The limits are the 96 PPI sizes scaled and rounded by the plugin.
    EXPECT_NEAR(client.bottom, px(c.Want96), 1);
    EXPECT_EQ(client.right, px(521));
    const int H = client.bottom;
    POINT o = {0, 0};
    ClientToScreen(editor, &o);
    // A scaled window taller than the display shows only its sizes.
    if (o.y + H > GetSystemMetrics(SM_CYSCREEN)) continue;
    // The sheet ends 28 (96 PPI) above the bottom; below it the form.
    const int sheetBottom = H - px(28);
    EXPECT_EQ(ScreenRgb(o.x + px(10), o.y + sheetBottom - px(4)), 0x363C40u) << "the sheet's lower edge";
    EXPECT_EQ(ScreenRgb(o.x + px(10), o.y + sheetBottom + px(2)), 0x31373Bu) << "the form under the sheet";
    EXPECT_EQ(ScreenRgb(o.x + px(10), o.y + H - px(2)), 0x31373Bu) << "the form at the bottom";
  }
  // At 400, Mute sits at 184 + 191 (its place at 96 PPI plus the growth).
  SetWindowPos(w, nullptr, 0, 0, frame.right - frame.left, px(400) + extra, SWP_NOMOVE | SWP_NOZORDER);
  Pause(300);
  SetForegroundWindow(w);
  POINT o = {0, 0};
  ClientToScreen(editor, &o);
  GetClientRect(editor, &client);
  ClickAt(o.x + px(461 + 50), o.y + client.bottom - px(209 - 184 - 11));
  Pause(1500);
  PostMessageW(w, WM_CLOSE, 0, 0);
  ASSERT_EQ(Finish(pi, 20000), 0u) << ReadText(log);
  const std::string out = ReadText(log);
  EXPECT_EQ(Reported(out, "output peak at the end: "), 0.0) << "Mute at the bottom edge silences the output\n" << out;
}

// A host drives an open menu by its own navigation keys through request
// 23, although the menu's modal loop runs on its thread: kphost's keypad
// keys (which the menu itself would take for accelerators matching none of
// its items) open nothing and choose nothing but through the request.
TEST(KphostEditor, TheHostsKeysChooseAMenuItemThroughTheNavigationRequestAlone) {
  const std::wstring log = BinFolder() + L"editor_menu_keys.txt";
  PROCESS_INFORMATION pi = Start(L"--synth 2 --unmute --editor", log);
  ASSERT_NE(pi.hProcess, nullptr);
  HWND w = WaitForKphostWindow();
  ASSERT_NE(w, nullptr) << ReadText(log);
  Pause(500);
  SetForegroundWindow(w);
  POINT o = {0, 0};
  ClientToScreen(w, &o);
  const int ppi = ExpectedPpi();
  const POINT peakAmount = {o.x + (7 + 52 + 19) * ppi / 96, o.y + (7 + 26 + 19) * ppi / 96};
  Key(VK_NUMPAD2);  // no menu open: not the host's key yet, and nothing happens
  ClickAt(peakAmount.x, peakAmount.y, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  Pause(400);
  Key(VK_NUMPAD2);  // down: the first item, Reset
  Key(VK_NUMPAD5);  // choose it
  Pause(300);
  Key(VK_NUMPAD2);  // the menu has closed: the key is no longer the host's
  PostMessageW(w, WM_CLOSE, 0, 0);
  ASSERT_EQ(Finish(pi, 20000), 0u) << ReadText(log);
  const std::string out = ReadText(log);
  int v = -1;
  ASSERT_TRUE(LastChange(out, 1, v)) << "Reset sent the host no change of the Peak amount\n" << out;
  EXPECT_EQ(v, 0) << "Reset brings the Peak amount from 179 to its default\n" << out;
  EXPECT_NE(out.find("menu keys: 2 sent by request 23"), std::string::npos) << out;
}

}  // namespace
