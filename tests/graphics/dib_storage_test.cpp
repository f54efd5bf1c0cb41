/*
 * Covers the storage under a surface: row layout, header bytes, colour masks, sharing by reference
 * count, caller memory, and the origin and clip laid over it. Surfaces share one image after
 * Assign until a storage change gives one of them its own. Clip rectangles are in logical
 * coordinates, which move with the origin, while the vector renderer is told storage coordinates.
 * A table of fake renderer entries logs those calls so that their order and numbers can be
 * compared. The remaining tests cover pixel modes, error texts and the return of references when
 * an operation fails.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <cstring>
#include <string>
#include <vector>

#include "DIBTestPeer.h"
#include "dib_helpers.h"
#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;

// Rows are padded to whole 4-byte units: 5 pixels of 24 bits take 15 bytes and become 16, and 33
// single bits need 8. BytesPerPixel is a whole division, so it is 0 for depths 1 and 4.
TEST(DibStorage, StrideRule) {
  struct Case {
    int W, Bpp, Stride;
  } Cases[] = {{1, 32, 4}, {3, 24, 12}, {1, 24, 4}, {2, 24, 8}, {5, 24, 16}, {1, 1, 4},  {32, 1, 4},
               {33, 1, 8}, {7, 4, 4},   {9, 4, 8},  {3, 8, 4},  {5, 8, 8},   {3, 16, 8}, {2, 16, 4}};
  for (const Case& C : Cases) {
    TDIB D(C.W, 3, C.Bpp, true);
    EXPECT_EQ(D.WidthBytes(), C.Stride) << C.W << "x" << C.Bpp;
    EXPECT_EQ(DIBWidthBytes(C.W, C.Bpp), C.Stride);
    EXPECT_EQ(D.ImageSize(), C.Stride * 3);
    EXPECT_EQ(D.BytesPerPixel(), C.Bpp / 8);
  }
}

TEST(DibStorage, HeaderIsTopDownWithMasksAndTable) {
  TDIB D16(5, 7, 16, true);
  int32_t V;
  // Offset 8 of a BITMAPINFOHEADER is the height; a negative one means that the first row in
  // memory is the top row.
  std::memcpy(&V, TDIBTestPeer::Header(D16) + 8, 4);
  EXPECT_EQ(V, -7);
  std::memcpy(&V, TDIBTestPeer::Header(D16) + 16, 4);
  // 3 is BI_BITFIELDS: three 4-byte masks follow the 40-byte header, which makes 52. The masks
  // checked below give 5 bits to each colour.
  EXPECT_EQ(V, 3);
  EXPECT_EQ(D16.Image()->HeaderSize, 52);
  uint32_t M[3];
  std::memcpy(M, TDIBTestPeer::Header(D16) + 40, 12);
  EXPECT_EQ(M[0], 0x7C00u);
  EXPECT_EQ(M[1], 0x03E0u);
  EXPECT_EQ(M[2], 0x001Fu);
  TDIB D8(2, 2, 8, true);
  // The colour table has 256 entries of 4 bytes; depth 4 has 16 of them, and depth 32 has none.
  EXPECT_EQ(D8.Image()->HeaderSize, 40 + 4 * 256);
  EXPECT_EQ(D8.Image()->ColorCount, 256);
  TDIB D4(2, 2, 4, true);
  EXPECT_EQ(D4.Image()->HeaderSize, 40 + 4 * 16);
  TDIB D32(2, 2, 32, true);
  EXPECT_EQ(D32.Image()->HeaderSize, 40);
  std::memcpy(&V, TDIBTestPeer::Header(D32) + 20, 4);
  EXPECT_EQ(V, D32.ImageSize());
}

TEST(DibStorage, MaskRecord) {
  // Widths are given red first and blue takes the lowest bits, so 5, 6, 5 puts red at bit 11 and
  // green at bit 5.
  TDIBMasks M = TDIBMasks::FromWidths(5, 6, 5);
  EXPECT_EQ(M.RedMask, 0xF800u);
  EXPECT_EQ(M.GreenMask, 0x07E0u);
  EXPECT_EQ(M.BlueMask, 0x001Fu);
  // The shifts bring the top bit of a component to bit 7: 0xF800 >> 8 = 0xF8 and 0x07E0 >> 3 =
  // 0xFC go right, while 0x1F << 3 = 0xF8 goes left. The widen counts are the bits still missing
  // from 8.
  EXPECT_EQ(M.RedShift, 8);
  EXPECT_EQ(M.GreenShift, 3);
  EXPECT_EQ(M.BlueShift, 3);
  EXPECT_EQ(M.RedWiden, 3);
  EXPECT_EQ(M.GreenWiden, 2);
  // Full components widen to 0xFF, top bits repeat.
  EXPECT_EQ(M.Unpack(0xFFFF), 0xFFFFFFFFu);
  // Red 16 becomes 16 << 3 | 16 >> 2 = 0x84, and green 32 becomes 32 << 2 | 32 >> 4 = 0x82. Alpha
  // is filled with 0xFF.
  EXPECT_EQ(M.Unpack(0x8410), 0xFF848284u);  // r=16, g=32, b=16
  // Packing drops low bits: 0xFF gives 0x1F, 0x80 >> 2 gives 0x20 and 0x40 >> 3 gives 8.
  EXPECT_EQ(M.Pack(0x00FF8040), (0x1Fu << 11) | (0x20u << 5) | 0x08u);
  EXPECT_EQ(TDIBMasks::FromMasks(0xF800, 0x07E0, 0x001F), M);
  TDIBMasks D = TDIBMasks();
  EXPECT_EQ(D.RedMask, 0xFF0000u);
  EXPECT_EQ(D.Unpack(0x123456), 0xFF123456u);
  static_assert(sizeof(TDIBMasks) == 48, "");
}

TEST(DibStorage, SizesAndEmptiness) {
  // The constructor raises zero sides to 1, but SetSize with a zero side empties the surface.
  TDIB A(0, 0, 32, false);
  EXPECT_EQ(A.Width(), 1);
  EXPECT_EQ(A.Height(), 1);
  A.SetSize(0, 5, 32);
  EXPECT_TRUE(A.Empty());
  EXPECT_EQ(A.ImageSize(), 0);
  TDIB B;
  EXPECT_TRUE(B.Empty());
  EXPECT_EQ(B.DPI(), 96);
  // Setting one side of an empty surface makes the other 1 and picks depth 8, so the result has
  // pixels at once.
  B.SetWidth(10);
  EXPECT_EQ(B.Width(), 10);
  EXPECT_EQ(B.Height(), 1);
  EXPECT_EQ(B.BitCount(), 8);
  B.SetHeight(4);
  EXPECT_EQ(B.Width(), 10);
  EXPECT_EQ(B.Height(), 4);
  TDIB C;
  C.SetHeight(6);
  EXPECT_EQ(C.Width(), 1);
  EXPECT_EQ(C.Height(), 6);
  TDIB E(4, 4, 24, true);
  E.SetBitCount(0);
  EXPECT_TRUE(E.Empty());
  TDIB F(4, 4, 24, true);
  F.Clear();
  EXPECT_TRUE(F.Empty());
  // Cleared surfaces point at one shared empty image, so Image() is not null even here.
  EXPECT_EQ(F.Image(), EmptyDIBImage());
}

TEST(DibStorage, SetSizeUnchangedKeepsStorage) {
  TDIB D(8, 8, 32, true);
  const TDIBSharedImage* S = D.Image();
  SetPx(D, 1, 1, 0x11223344);
  D.SetSize(8, 8, 32);
  EXPECT_EQ(D.Image(), S);
  EXPECT_EQ(Px(D, 1, 1), 0x11223344u);
  // S is a bare pointer and holds no reference, so after this real size change it may dangle and
  // must not be read.
  D.SetSize(9, 8, 32);
  EXPECT_NE(D.Image(), nullptr);
  EXPECT_EQ(D.Width(), 9);
}

TEST(DibStorage, AssignSharesAndCopyOnWrite) {
  TDIB A(4, 4, 32, true);
  TDIBTestPeer::SetDPIField(A, 144);
  SetPx(A, 0, 0, 0x01020304);
  TDIB B;
  B.Assign(&A);
  EXPECT_EQ(B.Image(), A.Image());
  EXPECT_EQ(B.DPI(), 144);
  // Both surfaces hold the one image, hence 2; MakePrivate below moves B to its own copy and
  // brings this back to 1.
  EXPECT_EQ(A.Image()->GetRefCount(), 2);
  // Pixel drawing writes into the shared storage.
  SetPx(B, 1, 0, 0xAABBCCDD);
  EXPECT_EQ(Px(A, 1, 0), 0xAABBCCDDu);
  // A storage-level change makes the storage private first.
  B.MakePrivate();
  EXPECT_NE(B.Image(), A.Image());
  EXPECT_EQ(Px(B, 0, 0), 0x01020304u);
  SetPx(B, 0, 0, 0);
  EXPECT_EQ(Px(A, 0, 0), 0x01020304u);
  EXPECT_EQ(A.Image()->GetRefCount(), 1);
  B.Assign(nullptr);
  EXPECT_TRUE(B.Empty());
}

TEST(DibStorage, CreateCopy) {
  TDIB A(5, 3, 24, true);
  Noise(A, 7);
  // The peer changes the DPI without resampling, so the copy is still 5 x 3; SetDPI(120) would
  // have scaled it by 1.25.
  TDIBTestPeer::SetDPIField(A, 120);
  std::unique_ptr<TDIB> B(A.CreateCopy(true));
  EXPECT_EQ(B->Width(), 5);
  EXPECT_EQ(B->Height(), 3);
  EXPECT_EQ(B->BitCount(), 24);
  EXPECT_EQ(B->DPI(), 120);
  EXPECT_NE(B->Image(), A.Image());
  // One compare covers the whole image because the rows follow each other without gaps. Noise also
  // filled the padding byte of each 16-byte row, so padding has to be copied too.
  EXPECT_EQ(0, std::memcmp(B->ScanLine(0), A.ScanLine(0), A.ImageSize()));
  TDIBmp M(6, 2, 32, true);
  M.CvCount = 3;
  std::unique_ptr<TDIB> C(M.CreateCopy(false));
  // The copy has the dynamic type of its source even when asked for through TDIB, and it carries
  // the strip fields along.
  auto* CM = dynamic_cast<TDIBmp*>(C.get());
  ASSERT_NE(CM, nullptr);
  EXPECT_EQ(CM->CvCount, 3);
}

TEST(DibStorage, CreateOnMemoryUsesCallerPixels) {
  std::vector<uint32_t> Mem(4 * 3, 0);
  {
    // Rows are 16 bytes for 3 pixels of 4 bytes, so the caller's stride leaves one unused pixel
    // per row, and (2, 1) lands at Mem[4 + 2].
    auto D = TDIB::CreateOnMemory(Mem.data(), 3, 3, 16, 32);
    ASSERT_FALSE(D->Empty());
    EXPECT_TRUE(D->External());
    EXPECT_EQ(D->WidthBytes(), 16);
    EXPECT_EQ(D->ScanLine(0), reinterpret_cast<uint8_t*>(Mem.data()));
    SetPx(*D, 2, 1, 0xDEADBEEF);
    EXPECT_EQ(Mem[4 + 2], 0xDEADBEEFu);
  }
  // Destroying the surface leaves the memory alone (the vector still owns it).
  EXPECT_EQ(Mem[6], 0xDEADBEEFu);
  auto Bad = TDIB::CreateOnMemory(nullptr, 3, 3, 16, 32);
  EXPECT_TRUE(Bad->Empty());
  // Unpadded rows are fine; rows shorter than their pixels are not.
  EXPECT_FALSE(TDIB::CreateOnMemory(Mem.data(), 3, 3, 9, 24)->Empty());
  // These strides fall short of the row's pixels: 3 pixels of 24 bits need 9 bytes, not 8, and 4
  // of 32 bits need 16, not 15. Refusal is an empty surface, not an exception.
  for (auto [W, Stride, Depth] : {std::tuple{1, 1, 32}, {1, 3, 32}, {1, 2, 24}, {3, 8, 24}, {4, 15, 32}})
    EXPECT_TRUE(TDIB::CreateOnMemory(Mem.data(), W, 2, Stride, Depth)->Empty()) << W << "/" << Stride;
}

TEST(DibStorage, ClipAndOrigin) {
  TDIB D(20, 10, 32, true);
  EXPECT_EQ(D.ClipRect(), Rect(0, 0, 20, 10));
  EXPECT_EQ(D.BoundsRect(), Rect(0, 0, 20, 10));
  D.MoveOrigin(5, 2);
  // The clip still covers the same storage; only its coordinates change, by minus the origin.
  EXPECT_EQ(D.ClipRect(), Rect(-5, -2, 15, 8));
  // ScanLine(0) points at logical column 0, not at the start of the stored row: 2 * 80 + 5 * 4 =
  // 180 bytes in.
  EXPECT_EQ(D.ScanLine(0), D.Image()->Bits + 2 * D.WidthBytes() + 5 * 4);
  EXPECT_EQ(D.PixelPtr(-5, -2), D.Image()->Bits);
  D.ResetClip();
  EXPECT_EQ(D.ClipRect(), Rect(-5, -2, 15, 8));
  EXPECT_TRUE(D.IntersectClip(Rect(0, 0, 4, 4)));
  EXPECT_EQ(D.ClipRect(), Rect(0, 0, 4, 4));
  EXPECT_FALSE(D.IntersectClip(Rect(10, 10, 12, 12)));
  EXPECT_TRUE(D.ClipIsEmpty());
  EXPECT_TRUE(D.SetClipIntersection(Rect(0, 0, 10, 10), Rect(5, 5, 20, 20)));
  // The two rectangles meet in (5, 5, 10, 10), and the last logical row is 7, so the bottom
  // becomes 8.
  EXPECT_EQ(D.ClipRect(), Rect(5, 5, 10, 8));  // held inside the storage
  EXPECT_TRUE(D.ClipIntersects(Rect(9, 7, 11, 9)));
  EXPECT_FALSE(D.ClipIntersects(Rect(10, 5, 12, 8)));  // touching edges do not overlap
  // The question is whether the clip lies inside the given rectangle, so one starting at column 6
  // fails against a clip that starts at 5.
  EXPECT_TRUE(D.ClipWithin(Rect(5, 5, 10, 8)));
  EXPECT_FALSE(D.ClipWithin(Rect(6, 5, 10, 8)));
  TRect R = Rect(0, 0, 7, 100);
  // R is cut down in place to its overlap with the clip.
  EXPECT_TRUE(D.ClipToRect(R));
  EXPECT_EQ(R, Rect(5, 5, 7, 8));
  D.SetClipRect(Rect(-100, -100, 100, 100));
  EXPECT_EQ(D.ClipRect(), Rect(-5, -2, 15, 8));
  // SetOrigin is absolute where MoveOrigin adds up, and the clip is carried along with it: -5 + 5
  // = 0.
  D.SetOrigin(0, 0);
  EXPECT_EQ(D.ClipRect(), Rect(0, 0, 20, 10));
}

namespace {

// The log is global so that the fake entries can reach it without captures; a test assigns a fresh
// TCallLog before reading it.
struct TCallLog {
  std::vector<std::string> Calls;
  int Objects = 0;
} Log;

// The address of Log serves only as a handle that is not null. It is no renderer, so nothing may
// call through it; the fakes ignore it.
class IVectorRenderer* FakeCreate() {
  ++Log.Objects;
  Log.Calls.push_back("create");
  return reinterpret_cast<IVectorRenderer*>(&Log);
}

// Each entry appends its name and arguments as text. Coordinates are cut to whole numbers to keep
// the strings short, so a fraction would not show up here.
TVectorRendererOps FakeOps() {
  TVectorRendererOps O;
  O.AggCreateInstance = &FakeCreate;
  O.Release = [](IVectorRenderer*) { Log.Calls.push_back("release"); };
  O.Attach = [](IVectorRenderer*, void*, int32_t W, int32_t H, int32_t S) {
    Log.Calls.push_back("attach " + std::to_string(W) + " " + std::to_string(H) + " " + std::to_string(S));
  };
  O.ResetTransform = [](IVectorRenderer*) { Log.Calls.push_back("reset"); };
  O.Translate = [](IVectorRenderer*, double X, double Y) {
    Log.Calls.push_back("translate " + std::to_string(int(X)) + " " + std::to_string(int(Y)));
  };
  O.SetClipBox = [](IVectorRenderer*, double A, double B, double C, double D) {
    Log.Calls.push_back("clip " + std::to_string(int(A)) + " " + std::to_string(int(B)) + " " +
                        std::to_string(int(C)) + " " + std::to_string(int(D)));
  };
  return O;
}

}  // namespace

TEST(DibStorage, RendererIsToldAboutStorageOriginAndClip) {
  // The bound table is global state. It is put back at the end, or later tests such as
  // BuiltInRendererIsBound would get the fakes.
  TVectorRendererOps Saved = VectorRendererOps();
  BindVectorRenderer(FakeOps());
  Log = TCallLog();
  {
    TDIB D(8, 6, 32, true);
    EXPECT_TRUE(Log.Calls.empty());  // made on first use only
    ASSERT_NE(D.Renderer(), nullptr);
    EXPECT_EQ(D.Renderer(), D.Renderer());
    // One "create" after three calls to Renderer() shows that the object is kept. The third attach
    // number is the row size, 8 * 4 = 32.
    std::vector<std::string> Want = {"create", "attach 8 6 32", "reset", "translate 0 0", "clip 0 0 8 6"};
    EXPECT_EQ(Log.Calls, Want);
    Log.Calls.clear();
    D.MoveOrigin(2, 1);  // without the flag the renderer hears nothing
    EXPECT_TRUE(Log.Calls.empty());
    D.MoveOrigin(1, 1, DF_Renderer);
    // The translation is the full origin, (2, 1) plus (1, 1), sent after a reset. So it also makes
    // up for the earlier move that was not reported.
    Want = {"reset", "translate 3 2"};
    EXPECT_EQ(Log.Calls, Want);
    Log.Calls.clear();
    D.SetClipRect(Rect(0, 0, 2, 2), DF_Renderer);
    // Logical (0, 0, 2, 2) is shifted by the origin (3, 2) into storage coordinates.
    Want = {"clip 3 2 5 4"};
    EXPECT_EQ(Log.Calls, Want);
    Log.Calls.clear();
    // New storage has a new address and row size, so the renderer must be attached again before
    // anything else is sent; 10 * 4 = 40.
    D.SetSize(10, 4, 32);
    ASSERT_FALSE(Log.Calls.empty());
    EXPECT_EQ(Log.Calls[0], "attach 10 4 40");
    Log.Calls.clear();
  }
  // The log was emptied just before the scope ended, so this one entry comes from the destructor.
  EXPECT_EQ(Log.Calls, std::vector<std::string>{"release"});
  // A renderer on a surface that is not 32-bit gets no rows.
  Log = TCallLog();
  {
    TDIB D(4, 4, 24, true);
    D.Renderer();
    EXPECT_EQ(Log.Calls.at(1), "attach 0 0 0");
  }
  // No entry: no renderer.
  BindVectorRenderer(TVectorRendererOps());
  TDIB E(2, 2, 32, true);
  EXPECT_EQ(E.Renderer(), nullptr);
  BindVectorRenderer(Saved);
}

TEST(DibStorage, BuiltInRendererIsBound) {
  TDIB D(4, 4, 32, true);
  EXPECT_NE(D.Renderer(), nullptr);
  D.FreeRenderer();
  // The peer looks without making one; Renderer() would create it again on the spot.
  EXPECT_FALSE(TDIBTestPeer::HasRenderer(D));
}

// Put writes the colour at full strength and Blend applies Weight out of 256. Add and subtract
// hold each byte to its range: 0xF0 + 0x20 stays at 0xFF and 0x10 - 0x20 at 0. The channel mode
// changes only byte Channel, taking the same byte of the colour, so channel 2 turns 0x11223344
// into 0x11BB3344.
TEST(DibStorage, PixelModes) {
  struct Case {
    uint8_t Mode;
    int Channel;
    uint32_t Dest, Colour;
    int Weight;
    uint32_t Put, Blend;
  } Cases[] = {
      // d + floor((c - d) * w / 256) per byte
      {pmNormal, 0, 0x00000000, 0xFFFFFFFF, 128, 0xFFFFFFFF, 0x7F7F7F7F},
      {pmNormal, 0, 0xFF102030, 0x00000000, 256, 0x00000000, 0x00000000},
      {pmNormal, 0, 0x80808080, 0x00FF0000, 0, 0x00FF0000, 0x80808080},
      // (0 - 16) * 100 / 256 = -6.25, floored to -7
      {pmNormal, 0, 0x10101010, 0x00000000, 100, 0x00000000, 0x09090909},
      {pmAdd, 0, 0xF0100000, 0x20202020, 128, 0xFF302020, 0xFF201010},
      {pmSubtract, 0, 0x10808080, 0x20202020, 128, 0x00606060, 0x00707070},
      {pmChannel, 2, 0x11223344, 0xAABBCCDD, 256, 0x11BB3344, 0x11BB3344},
      {pmChannel, 1, 0x00000000, 0x0000FF00, 128, 0x0000FF00, 0x00007F00},
  };
  for (const Case& C : Cases) {
    TDIB D(2, 1, 32, true);
    D.SetPixelMode(C.Mode);
    D.SetChannelIndex(C.Channel);
    // Two equal pixels let one be put and the other blended from the same starting value.
    SetPx(D, 0, 0, C.Dest);
    SetPx(D, 1, 0, C.Dest);
    D.PutPixel(0, 0, C.Colour);
    D.BlendPixel(1, 0, C.Weight, C.Colour);
    const uint32_t WantBlend = C.Blend;
    EXPECT_EQ(Px(D, 0, 0), C.Put) << int(C.Mode);
    EXPECT_EQ(Px(D, 1, 0), WantBlend) << int(C.Mode);
    EXPECT_EQ(D.GetPixel(1, 0), WantBlend);
  }
  TDIB D24(1, 1, 24, true);
  D24.SetPixelMode(pmNormal);
  // There is no fourth byte at 24 bits, so the alpha of the colour is lost and GetPixel reads it
  // back as 0.
  D24.PutPixel(0, 0, 0xAABBCCDD);
  EXPECT_EQ(Px(D24, 0, 0), 0xBBCCDDu);
  EXPECT_EQ(D24.GetPixel(0, 0), 0xBBCCDDu);
  // An unknown mode writes as mode 0.
  TDIB D9(1, 1, 32, true);
  D9.SetPixelMode(9);
  D9.PutPixel(0, 0, 0x01020304);
  EXPECT_EQ(Px(D9, 0, 0), 0x01020304u);
  // PutPixelClipped ignores pixels outside the clip.
  TDIB DC(3, 1, 32, true);
  DC.SetClipRect(Rect(1, 0, 2, 1));
  DC.SetPixelMode(pmNormal);
  DC.PutPixelClipped(0, 0, 0xFFFFFFFF);
  DC.PutPixelClipped(1, 0, 0xFFFFFFFF);
  EXPECT_EQ(Px(DC, 0, 0), 0u);
  EXPECT_EQ(Px(DC, 1, 0), 0xFFFFFFFFu);
}

TEST(DibStorage, ErrorTexts) {
  EXPECT_STREQ(SInvalidDIB, "DIB is invalid");
  EXPECT_STREQ(SPoolInvalidDIB, "Invalid DIB");
  try {
    // The image would need 70000 * 4 * 70000, about 19.6 billion bytes, which is beyond 32-bit
    // sizes. The error is caught by hand because its text is compared, not only its type.
    TDIB D(70000, 70000, 32, true);
    FAIL() << "no error";
  } catch (const EOutOfResources& E) {
    EXPECT_STREQ(E.what(), "DIB cannot be made");
  }
  EXPECT_THROW(TDIB(2, 2, 7, true), EOutOfResources);  // not a DIB depth
  // Depth 0 is a request for an empty surface and does not throw, unlike depth 7.
  EXPECT_TRUE(TDIB(2, 2, 0, true).Empty());
  // A failed resize keeps the old storage.
  TDIB D(3, 3, 32, true);
  const TDIBSharedImage* S = D.Image();
  EXPECT_THROW(D.SetSize(70000, 70000, 32), EOutOfResources);
  EXPECT_EQ(D.Image(), S);
  EXPECT_EQ(D.Width(), 3);
}

TEST(DibStorage, StorageReferencesAreGivenBack) {
  // A constructor that fails gives back the reference it took on the shared
  // empty storage.
  const int32_t Before = EmptyDIBImage()->GetRefCount();
  EXPECT_THROW(TDIB(70000, 70000, 32, true), EOutOfResources);
  EXPECT_THROW(TDIB(2, 2, 7, true), EOutOfResources);
  EXPECT_EQ(EmptyDIBImage()->GetRefCount(), Before);
  {
    TDIB E;
    EXPECT_EQ(EmptyDIBImage()->GetRefCount(), Before + 1);
  }
  EXPECT_EQ(EmptyDIBImage()->GetRefCount(), Before);
  // A depth change holds the storage it converts from only while it reads it.
  TDIB A(4, 4, 24, true);
  TDIB B;
  B.Assign(&A);
  const TDIBSharedImage* Shared = A.Image();
  ASSERT_EQ(B.Image(), Shared);
  EXPECT_EQ(Shared->GetRefCount(), 2);
  // B shares its image with A, so the conversion writes to new storage and leaves A's pixels
  // alone. A reference kept too long would show as a count of 2 on the old image.
  B.SetBitCount(32);
  EXPECT_EQ(B.BitCount(), 32);
  EXPECT_NE(B.Image(), Shared);
  EXPECT_EQ(Shared->GetRefCount(), 1);
  EXPECT_EQ(B.Image()->GetRefCount(), 1);
}
