// The GDI side of the surface under Windows: DIB sections, output to device
// contexts, a real window and the clipboard.
#include <gtest/gtest.h>

#include "DIBTestPeer.h"
#include "base/WinApi.h"

#include <cstring>

#include "dib_helpers.h"
#include "graphics/surface/DIBmp.h"
#include "tests/common/WinInput_win.h"

using namespace kp;
using namespace kp::test;

namespace {

// A 32-bit section surface filled with one colour.
TDIB* Target(int W, int H, uint32_t C = 0) {
  // The false argument selects a section rather than plain memory, so the surface has a DC to draw
  // on. The caller owns the result; the tests hold it in a unique_ptr.
  auto* D = new TDIB(W, H, 32, false);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) SetPx(*D, X, Y, C);
  return D;
}

// Drops the top byte, because GDI drawing does not reliably keep alpha there and only the colour
// is compared.
uint32_t Rgb(const TDIB& D, int X, int Y) { return Px(D, X, Y) & 0xFFFFFF; }

}  // namespace

TEST(DibWin, SectionSurface) {
  TDIB D(10, 6, 32, false);
  EXPECT_FALSE(D.InMemory());
  ASSERT_NE(D.Image()->Section, 0u);
  ASSERT_NE(D.DC(), 0u);
  BITMAP Bm;
  // GetObject returns the number of bytes it filled in, so a full BITMAP size shows that the
  // handle really is a bitmap.
  ASSERT_EQ(GetObject(AsWin<HGDIOBJ>(D.Image()->Section), sizeof(Bm), &Bm), int(sizeof(Bm)));
  EXPECT_EQ(Bm.bmWidth, 10);
  EXPECT_EQ(Bm.bmHeight, 6);
  EXPECT_EQ(Bm.bmBitsPixel, 32);
  // GDI draws into the rows we read, top-down.
  SetPx(D, 0, 0, 0);
  // RGB() puts red in the lowest byte while a pixel word has it in bits 16 to 23, yet both spell
  // 0x112233 here. In a bottom-up section the point would land in row 4 instead of row 1.
  SetPixel(AsWin<HDC>(D.DC()), 2, 1, RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(Rgb(D, 2, 1), 0x112233u);
  // Memory and section modes switch by copy and keep the pixels.
  SetPx(D, 5, 5, 0x12345678);
  D.SetInMemory(true);
  EXPECT_TRUE(D.InMemory());
  EXPECT_EQ(D.Image()->DC, 0u);
  EXPECT_EQ(Px(D, 5, 5), 0x12345678u);
  // Asking for the DC is itself what moves the surface back into a section, so this call has to
  // come before the checks below.
  EXPECT_NE(D.DC(), 0u);
  EXPECT_FALSE(D.InMemory());
  EXPECT_EQ(Px(D, 5, 5), 0x12345678u);
  // Drawing through the canvas makes shared storage private.
  TDIB Other;
  Other.Assign(&D);
  TCanvas& C = D.Canvas();
  // The canvas was fetched while the image was still shared, so its handle must follow to the DC
  // of the private copy.
  C.Changing();
  EXPECT_NE(D.Image(), Other.Image());
  EXPECT_EQ(C.Handle, D.Image()->DC);
  // Memory that belongs to the caller has no DC and stays where it is.
  uint32_t Mem[4] = {};
  // Each row takes 8 bytes, 2 pixels of 4 bytes.
  auto E = TDIB::CreateOnMemory(Mem, 2, 2, 8, 32);
  EXPECT_EQ(E->DC(), 0u);
  EXPECT_EQ(E->ScanLine(0), reinterpret_cast<uint8_t*>(Mem));
}

TEST(DibWin, DrawToDCFromMemoryAndSection) {
  for (bool Memory : {true, false}) {
    for (int Bpp : {24, 32}) {
      // Five pixels at 24 bits make 15 bytes, which is not a multiple of 4, so this width also
      // exercises row padding.
      TDIB S(5, 4, Bpp, Memory);
      for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 5; ++X) SetPx(S, X, Y, 0xFF000000u | (Y * 0x40 << 8) | (X * 0x30));
      std::unique_ptr<TDIB> T(Target(8, 8, 0x00ABCDEF));
      S.DrawToDC(T->DC(), 2, 3, Rect(1, 1, 4, 3));
      // GDI may batch its calls, so they are flushed before the section's memory is read directly.
      GdiFlush();
      for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X) {
          bool In = X >= 2 && X < 5 && Y >= 3 && Y < 5;
          // Maps a target pixel back to its source, x - 2 + 1 and y - 3 + 1. Target (2, 3) shows
          // source (1, 1), which is 0x004030.
          uint32_t Want = In ? (((Y - 2) * 0x40 << 8) | ((X - 1) * 0x30)) : 0xABCDEF;
          ASSERT_EQ(Rgb(*T, X, Y), Want) << Memory << " " << Bpp << " " << X << "," << Y;
        }
    }
  }
}

TEST(DibWin, AlphaBlendToDC) {
  TDIB S(2, 1, 32, false);
  SetPx(S, 0, 0, 0x80400000);  // half alpha, premultiplied red 0x40
  SetPx(S, 1, 0, 0xFF00FF00);
  std::unique_ptr<TDIB> T(Target(2, 1, 0xFF0000FF));
  S.AlphaBlendToDC(T->DC(), 0, 0, S.BoundsRect(), 255);
  GdiFlush();
  // Source over target: red stays 0x40 as it is already premultiplied, and blue becomes 255 * (255
  // - 128) / 255 = 127. The tolerance of 1 allows for rounding.
  uint32_t P = Rgb(*T, 0, 0);
  EXPECT_NEAR(int((P >> 16) & 255), 0x40, 1);
  EXPECT_NEAR(int(P & 255), 0x7F, 1);
  EXPECT_EQ(Rgb(*T, 1, 0), 0x00FF00u);
  // Negative opacity: constant alpha only, per-pixel alpha ignored.
  std::unique_ptr<TDIB> U(Target(1, 1, 0));
  TDIB W(1, 1, 32, false);
  SetPx(W, 0, 0, 0x00C8C8C8);
  W.AlphaBlendToDC(U->DC(), 0, 0, W.BoundsRect(), -128);
  GdiFlush();
  // 0xC8 is 200, and 200 * 128 / 255 is about 100 over black.
  EXPECT_NEAR(int(Rgb(*U, 0, 0) & 255), 100, 1);
  // Opacity 0 draws nothing.
  std::unique_ptr<TDIB> V(Target(1, 1, 0x123456));
  W.AlphaBlendToDC(V->DC(), 0, 0, W.BoundsRect(), 0);
  GdiFlush();
  EXPECT_EQ(Rgb(*V, 0, 0), 0x123456u);
}

TEST(DibWin, DrawStretchesIntoCanvas) {
  for (bool Memory : {true, false}) {
    TDIB S(2, 2, 24, Memory);
    SetPx(S, 0, 0, 0x0000FF);
    SetPx(S, 1, 0, 0x00FF00);
    SetPx(S, 0, 1, 0xFF0000);
    SetPx(S, 1, 1, 0xFFFFFF);
    std::unique_ptr<TDIB> T(Target(6, 6, 0));
    TCanvas C(T->DC());
    // Two pixels stretch over four, so each source pixel covers a 2 x 2 block: columns 1 and 2
    // come from source column 0, columns 3 and 4 from column 1. The outermost ring of the target
    // must stay black.
    S.Draw(C, Rect(1, 1, 5, 5));
    GdiFlush();
    EXPECT_EQ(Rgb(*T, 0, 0), 0u);
    EXPECT_EQ(Rgb(*T, 1, 1), 0x0000FFu) << Memory;
    EXPECT_EQ(Rgb(*T, 2, 2), 0x0000FFu);
    EXPECT_EQ(Rgb(*T, 3, 1), 0x00FF00u);
    EXPECT_EQ(Rgb(*T, 1, 4), 0xFF0000u);
    EXPECT_EQ(Rgb(*T, 4, 4), 0xFFFFFFu);
    EXPECT_EQ(Rgb(*T, 5, 5), 0u);
  }
  // An indexed picture goes through its palette.
  TDIB I(1, 1, 8, true);
  // The quad is stored blue, green, red, so this entry reads back as 0x102030.
  TDIBTestPeer::Image(I)->ColorTable[5] = TRGBQuad{0x30, 0x20, 0x10, 0};
  TDIBTestPeer::Image(I)->SyncHeaderColorTable();
  I.ScanLine(0)[0] = 5;
  std::unique_ptr<TDIB> T(Target(1, 1, 0));
  TCanvas C(T->DC());
  I.Draw(C, Rect(0, 0, 1, 1));
  GdiFlush();
  EXPECT_EQ(Rgb(*T, 0, 0), 0x102030u);
}

TEST(DibWin, PalettesAreShared) {
  TDIB A(1, 1, 8, true), B(2, 2, 8, true), C(1, 1, 4, true);
  HPALETTE PA = AsWin<HPALETTE>(A.GetPalette());
  ASSERT_NE(PA, nullptr);
  EXPECT_EQ(AsWin<HPALETTE>(B.GetPalette()), PA);  // equal grey tables
  EXPECT_NE(AsWin<HPALETTE>(C.GetPalette()), PA);
  PALETTEENTRY E[2];
  // Entries 254 and 255 are fetched, so E[1] is the last one, the white end of the grey ramp.
  ASSERT_EQ(GetPaletteEntries(PA, 254, 2, E), 2u);
  EXPECT_EQ(E[1].peRed, 255);
  TDIB D(1, 1, 24, true);
  EXPECT_EQ(D.GetPalette(), 0u);
}

TEST(DibWin, SectionShownInAWindow) {
  // With no buffer the call returns the size needed, which is zero only when the variable is not
  // set.
  if (!GetEnvironmentVariableA("DISPLAY", nullptr, 0)) GTEST_SKIP() << "no display";
  WNDCLASSW WC = {};
  WC.lpfnWndProc = DefWindowProcW;
  WC.hInstance = GetModuleHandleW(nullptr);
  WC.lpszClassName = L"DibShowTest";
  RegisterClassW(&WC);
  // A popup has no frame, so its client area is the full 64 x 48, and being topmost keeps other
  // windows from covering the pixels read back later.
  HWND W = CreateWindowExW(WS_EX_TOPMOST, L"DibShowTest", L"", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                           nullptr, WC.hInstance, nullptr);
  ASSERT_NE(W, nullptr);
  PumpRounds(20, 10);
  TDIB S(64, 48, 32, false);
  // X * 4 reaches 252 and Y * 5 reaches 235, so neither carries into the next channel and each
  // pixel gets its own colour.
  for (int Y = 0; Y < 48; ++Y)
    for (int X = 0; X < 64; ++X) SetPx(S, X, Y, 0xFF000000u | (X * 4) | ((Y * 5) << 8) | (0x60 << 16));
  HDC DC = GetDC(W);
  S.DrawToDC(AsHandle(DC), 0, 0, S.BoundsRect());
  GdiFlush();
  std::unique_ptr<TDIB> Back(Target(64, 48, 0));
  BitBlt(AsWin<HDC>(Back->DC()), 0, 0, 64, 48, DC, 0, 0, SRCCOPY);
  GdiFlush();
  ReleaseDC(W, DC);
  DestroyWindow(W);
  // Mismatches are counted so that a bad copy gives one failure instead of up to 3072.
  int Diff = 0;
  for (int Y = 0; Y < 48; ++Y)
    for (int X = 0; X < 64; ++X) Diff += Rgb(*Back, X, Y) != Rgb(S, X, Y);
  EXPECT_EQ(Diff, 0);
}

TEST(DibWin, ClipboardRoundTrip) {
  TDIB S(7, 3, 24, true);
  Noise(S, 21);
  S.SaveToClipboard();
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  TDIB D;
  D.LoadFromClipboard();
  ASSERT_EQ(D.Width(), 7);
  ASSERT_EQ(D.Height(), 3);
  ASSERT_EQ(D.BitCount(), 24);
  // 21 bytes are 7 pixels of 3 bytes; the padding at the end of a row is left out.
  for (int Y = 0; Y < 3; ++Y) EXPECT_EQ(0, std::memcmp(D.ScanLine(Y), S.ScanLine(Y), 21)) << Y;
  // The format pair by hand, as the picture uses it.
  uint16_t Format = 0;
  THandle Data = 0, Pal = 0;
  S.SaveToClipboardFormat(Format, Data, Pal);
  EXPECT_EQ(Format, CF_DIB);
  TDIB E;
  E.LoadFromClipboardFormat(Format, Data, Pal);
  EXPECT_EQ(E.Width(), 7);
  // This handle was never placed on the clipboard, so it still belongs to the test after loading.
  GlobalFree(AsWin<HGLOBAL>(Data));
}

TEST(DibWin, ScratchSectionsStayAllocated) {
  // Starts from an empty pool, since the pointer comparisons below would fail if surfaces left by
  // another test were handed out.
  FreeScratchDIBs();
  TDIB* A = AcquireScratchDIB(20, 10, false);
  EXPECT_FALSE(A->InMemory());
  TDIB* B = AcquireScratchDIB(20, 10, true);
  EXPECT_NE(A, B);
  EXPECT_TRUE(B->InMemory());
  ReleaseScratchDIB(A);
  ReleaseScratchDIB(B);
  EXPECT_FALSE(A->Empty());  // a section keeps its pixels
  EXPECT_TRUE(B->Empty());   // memory is given back
  // A section request never takes a memory surface.
  TDIB* C = AcquireScratchDIB(5, 5, false);
  // The released 20 x 10 section serves the smaller 5 x 5 request.
  EXPECT_EQ(C, A);
  TDIB* D = AcquireScratchDIB(5, 5, false);
  // A is in use again as C and B is a memory surface, so this request needs a new section.
  EXPECT_NE(D, B);
  EXPECT_FALSE(D->InMemory());
  FreeScratchDIBs();
}
