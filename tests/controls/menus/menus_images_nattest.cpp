// Gutter images: an item's image index (the low word of ImageIndex) draws
// that image of the menu's image list in the gutter, centred, sized for
// the display scale; a glyph word alone draws none; a list freed while the
// menu holds it is let go.
#include <gtest/gtest.h>

#include <vector>

#include "MenuTestTree.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickPaintRoot.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

bool IsRed(uint32_t P) {
  const uint32_t R = (P >> 16) & 0xFF, G = (P >> 8) & 0xFF, B = P & 0xFF;
  return R > 200 && G < 60 && B < 60;
}
bool IsBlue(uint32_t P) {
  const uint32_t R = (P >> 16) & 0xFF, G = (P >> 8) & 0xFF, B = P & 0xFF;
  return B > 200 && G < 60 && R < 60;
}

// The box of the pixels of Row's gutter for which Test holds.
template <typename F>
TRect InkBox(const TDIB& D, TQuickPopupMenuWindow* W, int32_t Row, F Test) {
  const TRect R = W->RowRect(Row);
  TRect Box = Rect(R.Right, R.Bottom, R.Left, R.Top);
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Left + W->Look().GutterWidth; ++x)
      if (Test(*D.PixelWord(x, y))) {
        Box.Left = std::min(Box.Left, x);
        Box.Top = std::min(Box.Top, y);
        Box.Right = std::max(Box.Right, x + 1);
        Box.Bottom = std::max(Box.Bottom, y + 1);
      }
  return Box;
}

class MenuImages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartTestFonts(); }
  static void TearDownTestSuite() {
    ConfigureMetrics(96, 96, 96, 96, 96);
    StopTestFonts();
  }
  void SetUp() override {
    // Image 0 a red square, image 1 blue, both 16 x 16 at 96 PPI.
    for (uint32_t C : {kRed, kBlue}) {
      std::vector<uint32_t> Px(16 * 16, C);
      Images.Add(Px.data());
    }
  }
  void TearDown() override { Menu.CloseAll(); }
  TQuickPopupMenu Menu{nullptr};
  TQuickImageList Images{nullptr};
  TClickLog Log;
};

TEST_F(MenuImages, TheImageOfTheLowWordIsDrawnInTheGutterAtEveryScale) {
  Fill(Menu, {u"Red", u"Glyph only", u"Blue"}, Log);
  Menu.Items()->Items(0)->ImageIndex = static_cast<int32_t>(0xFFFF0000u);  // image 0, no glyph
  Menu.Items()->Items(1)->ImageIndex = static_cast<int32_t>(0xF063FFFFu);  // a glyph, no image
  Menu.Items()->Items(2)->ImageIndex = static_cast<int32_t>(0xFFFF0001u);
  Menu.Options |= poHideGutter;  // an image index brings the gutter back
  Menu.SetImages(&Images);
  for (const int32_t PPI : {96, 144, 192}) {
    SCOPED_TRACE(PPI);
    ConfigureMetrics(PPI, PPI, PPI, PPI, PPI);
    Menu.Popup(100, 100);
    TQuickPopupMenuWindow* W = Menu.TopWindow();
    ASSERT_NE(W, nullptr);
    ASSERT_TRUE(W->Layout().HasGutter);
    TDIB D(W->Width(), W->Height(), 32, true);
    PaintTreeToDIB(W, D, 0, 0);
    const int32_t Side = 16 * PPI / 96;
    const TRect Red = InkBox(D, W, 0, IsRed), Blue = InkBox(D, W, 2, IsBlue);
    for (const TRect& Box : {Red, Blue}) {
      EXPECT_NEAR(Box.Width(), Side, 1) << "sized for the scale";
      EXPECT_NEAR(Box.Height(), Side, 1);
    }
    // Centred in the gutter and in the row.
    const TRect R0 = W->RowRect(0);
    EXPECT_NEAR((Red.Left + Red.Right) / 2.0, R0.Left + W->Look().GutterWidth / 2.0, 1.0);
    EXPECT_NEAR((Red.Top + Red.Bottom) / 2.0, (R0.Top + R0.Bottom) / 2.0, 1.0);
    EXPECT_TRUE(InkBox(D, W, 1, [](uint32_t P) { return IsRed(P) || IsBlue(P); }).IsEmpty())
        << "a glyph word draws no image";
    EXPECT_TRUE(InkBox(D, W, 0, IsBlue).IsEmpty()) << "each row its own image";
    Menu.CloseAll();
  }
}

TEST_F(MenuImages, ImagesAreLetGoWhenTheListIsFreedAndOutOfRangeIndexesDrawNothing) {
  Fill(Menu, {u"Gone", u"Beyond"}, Log);
  Menu.Items()->Items(0)->ImageIndex = static_cast<int32_t>(0xFFFF0000u);
  Menu.Items()->Items(1)->ImageIndex = static_cast<int32_t>(0xFFFF0009u);
  auto* Own = new TQuickImageList(nullptr);
  std::vector<uint32_t> Px(16 * 16, kRed);
  Own->Add(Px.data());
  Menu.SetImages(Own);
  ConfigureMetrics(96, 96, 96, 96, 96);
  Menu.Popup(100, 100);
  TQuickPopupMenuWindow* W = Menu.TopWindow();
  ASSERT_NE(W, nullptr);
  TDIB D(W->Width(), W->Height(), 32, true);
  PaintTreeToDIB(W, D, 0, 0);
  EXPECT_FALSE(InkBox(D, W, 0, IsRed).IsEmpty());
  EXPECT_TRUE(InkBox(D, W, 1, IsRed).IsEmpty());
  delete Own;
  EXPECT_EQ(Menu.Images(), nullptr);
  TDIB E(W->Width(), W->Height(), 32, true);
  PaintTreeToDIB(W, E, 0, 0);
  EXPECT_TRUE(InkBox(E, W, 0, IsRed).IsEmpty());
}

}  // namespace
