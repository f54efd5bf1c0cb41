// The shape selector drawn with the real glyph font: each shape shows its
// own symbol inside the selector's box, left of the drop-down arrow.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/base/QuickPaintRoot.h"
#include "graphics/surface/DIBmp.h"
#include "tests/editor/RealFontEditor.h"

using namespace kp;

namespace {

struct ShapeGlyph : test::RealFontEditor {
  // The selector painted alone on its own colour.
  std::unique_ptr<TDIB> PaintCombo() {
    TControl* C = F->LFOShapeSelect;
    auto D = std::make_unique<TDIB>(C->Width(), C->Height(), 32, true);
    PaintToDIB(C, *D, 0, 0);
    return D;
  }
};

// Pixels of the glyph area (inside the border, left of the arrow) that are
// lit well above the box's own colour: the glyph's ink.
std::vector<bool> Ink(const TDIB& D) {
  const int W = D.Width(), Hh = D.Height();
  std::vector<bool> Lit(size_t(W * Hh), false);
  for (int y = 2; y < Hh - 2; ++y)
    for (int x = 2; x < W - 16; ++x) {
      const uint32_t p = *D.PixelWord(x, y);
      const int g = int((p >> 8) & 0xFF);  // box green 43, glyph green 176
      Lit[size_t(y * W + x)] = g > 90;
    }
  return Lit;
}

int Count(const std::vector<bool>& V) {
  int n = 0;
  for (bool b : V) n += b;
  return n;
}

TEST_F(ShapeGlyph, EveryShapeShowsItsOwnGlyphInsideTheBox) {
  ASSERT_EQ(F->LFOShapeSelect->Width(), 52);
  ASSERT_EQ(F->LFOShapeSelect->Height(), 34);
  std::vector<std::vector<bool>> Seen;
  for (int v = 0; v < kNumShapes; ++v) {
    F->LFOShapeSelect->SetValueEx(v, false);
    auto D = PaintCombo();
    Seen.push_back(Ink(*D));
    // A glyph at 32 px is a solid symbol: a good many lit pixels, and not a
    // filled box either.
    const int n = Count(Seen.back());
    EXPECT_GT(n, 40) << "shape " << v;
    EXPECT_LT(n, 30 * 28) << "shape " << v;
  }
  // Five different symbols, not one mark repeated.
  for (int a = 0; a < kNumShapes; ++a)
    for (int b = a + 1; b < kNumShapes; ++b) EXPECT_TRUE(Seen[size_t(a)] != Seen[size_t(b)]) << a << " vs " << b;
}

TEST_F(ShapeGlyph, ChoosingSquareTellsTheHostAndShowsTheSquareGlyph) {
  F->LFOShapeSelect->SetValueEx(0, false);
  const std::vector<bool> Sine = Ink(*PaintCombo());
  F->LFOShapeSelect->SetValueEx(2, true);
  ASSERT_FALSE(H.Changes.empty());
  EXPECT_EQ(H.Changes.back(), std::make_pair(8, 2));
  EXPECT_EQ(F->LFOShapeSelect->Caption(), std::u16string(1, char16_t(0xF065)));
  const std::vector<bool> Square = Ink(*PaintCombo());
  EXPECT_GT(Count(Square), 40);
  EXPECT_TRUE(Square != Sine);
}

}  // namespace
