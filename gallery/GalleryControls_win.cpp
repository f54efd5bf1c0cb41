// gallery_controls_win OUTDIR: the paint root's composition painted by the
// system in a real window (the tree of GalleryControlsTree.h at the screen's
// PPI), read back from the window's device context, beside the same tree
// painted through PaintTreeToDIB; the count of pixels that differ between
// the two is printed and written on the sheet.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/WinApi.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickPaintRoot.h"
#include "gallery/GalleryControlsTree.h"
#include "gallery/GalleryPPI.h"
#include "gallery/GallerySheet.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using gallery::TSheet;

namespace {

// Lets the system deliver what is queued (the windows' paints among it).
void Pump(DWORD Ms) {
  const DWORD End = GetTickCount() + Ms;
  do {
    MSG M;
    while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&M);
      DispatchMessageW(&M);
    }
    Sleep(10);
  } while (static_cast<int32_t>(GetTickCount() - End) < 0);
}

// The window's client pixels into Sheet at (X, Y), opaque.
void CopyWindowPixels(HWND Window, int32_t W, int32_t H, TSheet& Sheet, int32_t X, int32_t Y) {
  BITMAPINFO BI = {};
  BI.bmiHeader.biSize = sizeof(BI.bmiHeader);
  BI.bmiHeader.biWidth = W;
  BI.bmiHeader.biHeight = -H;  // top row first
  BI.bmiHeader.biPlanes = 1;
  BI.bmiHeader.biBitCount = 32;
  BI.bmiHeader.biCompression = BI_RGB;
  void* Bits = nullptr;
  HDC WinDC = GetDC(Window);
  HDC Mem = CreateCompatibleDC(WinDC);
  HBITMAP Bmp = CreateDIBSection(WinDC, &BI, DIB_RGB_COLORS, &Bits, nullptr, 0);
  HGDIOBJ Old = SelectObject(Mem, Bmp);
  BitBlt(Mem, 0, 0, W, H, WinDC, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* Px = static_cast<const uint32_t*>(Bits);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) *Sheet.Dib().PixelWord(X + x, Y + y) = Px[y * W + x] | 0xFF000000u;
  SelectObject(Mem, Old);
  DeleteObject(Bmp);
  DeleteDC(Mem);
  ReleaseDC(Window, WinDC);
}

int32_t CountDifferences(TSheet& Sheet, int32_t AX, int32_t BX, int32_t Y, int32_t W, int32_t H) {
  int32_t N = 0;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      if ((*Sheet.Dib().PixelWord(AX + x, Y + y) & 0xFFFFFF) != (*Sheet.Dib().PixelWord(BX + x, Y + y) & 0xFFFFFF))
        ++N;
  return N;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string Out = argc > 1 ? argv[1] : ".";
  // At the screen's PPI, as the toolkit's start-up reads it.
  const int32_t PPI = gallery::SheetPPIs().front();
  TDispMetrics& Metrics = MainMetrics();
  const int32_t W = gallery::kTreeW * PPI / 96, H = gallery::kTreeH * PPI / 96;

  TComponent Owner(nullptr);
  auto* Host = new TWinControl(&Owner);  // a top-level popup window at the screen's corner
  Host->SetBounds(0, 0, W, H);
  TQuickCustomControl* Root = gallery::BuildControlsTree(&Owner, Host, Metrics);
  Host->HandleNeeded();
  HWND RootWnd = AsWin<HWND>(Root->Handle());
  Pump(300);
  UpdateWindow(RootWnd);
  Pump(200);

  const int32_t Gap = 24, Top = 44;
  TSheet Sheet(Gap + W + Gap + W + Gap, Top + H + Gap);
  CopyWindowPixels(RootWnd, Root->Width(), Root->Height(), Sheet, Gap, Top);
  PaintTreeToDIB(Root, Sheet.Dib(), Gap + W + Gap, Top);
  const int32_t Diff = CountDifferences(Sheet, Gap, Gap + W + Gap, Top, W, H);

  char Title[160];
  std::snprintf(Title, sizeof(Title), "%d PPI, real window under the system's paint: %dx%d", PPI, W, H);
  Sheet.Label(Gap, 10, Title);
  std::snprintf(Title, sizeof(Title), "window's pixels | PaintTreeToDIB   (%d pixels differ)", Diff);
  Sheet.Label(Gap, 26, Title);
  const std::string Path = Out + "/controls_paint_root_win_" + std::to_string(PPI) + ".png";
  delete Host;
  if (!Sheet.Save(Path)) {
    std::fprintf(stderr, "cannot write %s\n", Path.c_str());
    return 1;
  }
  std::printf("wrote %s (%d PPI, %d pixels differ between the window and PaintTreeToDIB)\n", Path.c_str(), PPI,
              Diff);
  return 0;
}
