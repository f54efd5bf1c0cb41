// A small control tree for the paint tests: a paint root with filled
// windowless and windowed children that count their paints.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "controls/base/QuickControls.h"
#include "controls/base/QuickPaintRoot.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"

namespace kp {
namespace test {

// Opaque pixel word (blue first) of a red/green/blue triple.
inline uint32_t Px(uint8_t R, uint8_t G, uint8_t B) {
  return 0xFF000000u | (uint32_t(R) << 16) | (uint32_t(G) << 8) | B;
}

// Fills Out (own coordinates) within the surface's clip.
inline void FillOwn(TDIB* D, const TRect& Out, uint32_t Pixel) {
  ASSERT_NE(D, nullptr) << "painted without a surface";
  TRect R;
  if (!IntersectRect(R, Out, D->ClipRect())) return;
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Right; ++x) *D->PixelWord(x, y) = Pixel;
}

class TFill : public TQuickGraphicControl {
 public:
  TFill(TComponent* Owner, TWinControl* Parent, TRect R, uint32_t Pixel) : TQuickGraphicControl(Owner), Pixel(Pixel) {
    SetBoundsRect(R);
    SetParent(Parent);
  }
  uint32_t Pixel;
  int Paints = 0;
  // Extra paint area outside the bounds on every side (a shadow).
  int32_t Shadow = 0;
  void GetRect_Outside(TRect& R) const override { R = Rect(-Shadow, -Shadow, Width() + Shadow, Height() + Shadow); }
  void Paint() override {
    ++Paints;
    TRect Out;
    GetRect_Outside(Out);
    FillOwn(QuickCanvas()->DIB, Out, Pixel);
  }
};

class TPanelFill : public TQuickCustomControl {
 public:
  TPanelFill(TComponent* Owner, TWinControl* Parent, TRect R, uint32_t Pixel, uint32_t Flags)
      : TQuickCustomControl(Owner), Pixel(Pixel) {
    SetQuickFlags(Flags);
    SetBoundsRect(R);
    if (Parent) SetParent(Parent);
  }
  uint32_t Pixel;
  int Paints = 0;
  void Paint() override {
    ++Paints;
    FillOwn(QuickCanvas()->DIB, Rect(0, 0, Width(), Height()), Pixel);
  }
};

// A shown paint root of 120 x 80 at (40, 40) in a plain top-level window
// that lives as long as the test program: top-level windows are slow to
// come and go under a display without a window manager.
struct RootFixture : ::testing::Test {
  static TWinControl* Host;
  static void SetUpTestSuite() {
    Host = new TWinControl(nullptr);
    Host->SetBounds(0, 0, 400, 300);
    Host->HandleNeeded();
  }
  static void TearDownTestSuite() {
    delete Host;
    Host = nullptr;
  }
  TComponent Owner{nullptr};
  TPanelFill* Root = nullptr;
  void SetUp() override {
    ASSERT_TRUE(Host->HandleAllocated());
    Root = new TPanelFill(&Owner, Host, Bounds(40, 40, 120, 80), Px(0, 0, 255), qcPaintRoot | qcSolid);
    ASSERT_TRUE(Root->HandleAllocated());
    ASSERT_TRUE(sys::IsVisible(Root->Handle()));
  }
  // Paints whatever is pending now and forgets what remains.
  void Flush() {
    sys::UpdateWindow(Root->Handle());
    sys::ValidateRect(Root->Handle(), nullptr);
  }
  TRegion Pending() { return sys::GetUpdateRegion(Root->Handle()); }
  // The whole tree read back into a fresh surface, white first.
  std::unique_ptr<TDIB> Picture() {
    auto D = std::make_unique<TDIB>(Root->Width(), Root->Height(), 32, true);
    for (int32_t y = 0; y < D->Height(); ++y)
      for (int32_t x = 0; x < D->Width(); ++x) *D->PixelWord(x, y) = Px(255, 255, 255);
    PaintTreeToDIB(Root, *D, 0, 0);
    return D;
  }
};

inline TWinControl* RootFixture::Host = nullptr;

}  // namespace test
}  // namespace kp
