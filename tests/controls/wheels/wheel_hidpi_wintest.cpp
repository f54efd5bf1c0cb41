// A long knob drag by real input (SendInput) in a host process that makes
// no DPI-awareness declaration (no manifest, no call), run at the prefix's
// PPI and again in a prefix whose display runs at 192 PPI (KP_EXPECT_PPI
// names it): the drag is measured in the monitor's physical pixels divided
// by its true scale, so the first pixel already moves the value by its
// share, a drag several screens long keeps going through the cursor wrap,
// and the cursor comes back where the press was. (Wine reports such a
// process as aware and scales none of its coordinates, so logical and
// physical pixels agree here; on a system that scales them the drag reads,
// wraps and restores the cursor in physical pixels all the same.)
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/KPMath.h"
#include "base/WinApi.h"
#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/wheels/CommonQuickControls.h"
#include "controls/wheels/RelativeDrag.h"
#include "framework/WinControl.h"

using namespace kp;

namespace {

void Pump() {
  for (int i = 0; i < 10; ++i) {
    MSG Msg;
    while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&Msg);
      DispatchMessageW(&Msg);
    }
    Sleep(5);
  }
}

void Send(DWORD Flags, LONG X = 0, LONG Y = 0) {
  INPUT In = {};
  In.type = INPUT_MOUSE;
  In.mi.dx = X;
  In.mi.dy = Y;
  In.mi.dwFlags = Flags;
  ASSERT_EQ(SendInput(1, &In, sizeof(In)), 1u);
  Pump();
}

// The system maps an absolute coordinate A back to A * Size / 65536 rounded
// down, so A is rounded up to land on P whatever the screen's size.
LONG AbsoluteCoord(LONG P, LONG Size) { return LONG((int64_t(P) * 65536 + Size - 1) / Size); }

void MoveTo(TPoint P) {
  const LONG W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
  Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, AbsoluteCoord(P.X, W), AbsoluteCoord(P.Y, H));
}

TPoint Cursor() {
  POINT P;
  GetCursorPos(&P);
  return Point(P.x, P.y);
}

}  // namespace

TEST(HiDpiKnob, ALongDragMovesByThePhysicalPixelsFromTheFirstOne) {
  HDC Screen = GetDC(nullptr);
  const int Ppi = GetDeviceCaps(Screen, LOGPIXELSY);
  ReleaseDC(nullptr, Screen);
  if (const char* E = std::getenv("KP_EXPECT_PPI")) ASSERT_EQ(Ppi, std::atoi(E)) << "the prefix's display PPI";

  TComponent Owner(nullptr);
  auto* Host = new TWinControl(&Owner);
  Host->SetBounds(100, 300, 400, 300);
  Host->HandleNeeded();
  HWND H = AsWin<HWND>(Host->Handle());
  ShowWindow(H, SW_SHOW);
  SetForegroundWindow(H);
  Pump();
  auto* K = new TVectorWheel(&Owner);
  K->SetBounds(100, 80, 38, 38);
  K->SetParent(Host);
  // The knob takes the editor's metrics, as in the editor.
  AssignMetrics(K, MainMetrics());
  const double TrueScale = MetricsOf(K).TrueScale;
  if (Ppi == 192) EXPECT_EQ(TrueScale, 2.0) << "a 192 PPI display";
  K->SetMoveSpeed(32);  // two values per pixel at 96 PPI
  K->SetValue(1000);
  const TPoint Start = K->ClientToScreen(Point(19, 19));
  MoveTo(Start);
  ASSERT_EQ(Cursor().Y, Start.Y);
  Send(MOUSEEVENTF_LEFTDOWN);
  ASSERT_EQ(K->DragState(), 1);
  // The first two physical pixels up.
  MoveTo(Point(Start.X, Start.Y - 2));
  EXPECT_EQ(K->Value(), 1000 + Round(4 / TrueScale)) << "from the first pixel, no jump";
  int32_t Travel = 2, Wraps = 0;
  const int ScreenH = GetSystemMetrics(SM_CYSCREEN);
  for (int i = 0; i < 2 * ScreenH / 25; ++i) {
    const TPoint Was = Cursor();
    MoveTo(Point(Was.X, Was.Y - 25));
    Travel += 25;
    if (Cursor().Y > Was.Y) ++Wraps;
  }
  EXPECT_GE(Wraps, 1);
  EXPECT_EQ(K->Value(), 1000 + Round(2 * Travel / TrueScale));
  Send(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(K->DragState(), 0);
  EXPECT_FALSE(RelativeDrag().Active());
  EXPECT_EQ(Cursor().X, Start.X);
  EXPECT_EQ(Cursor().Y, Start.Y) << "the cursor is back where the drag began";
}
