// Small helpers shared by the font cache tests.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fontvault/QuickFontVaultAPI.h"

namespace kp {
namespace test {

inline QFV_FontDescriptor Neutral(float height) {
  QFV_FontDescriptor d{};
  d.Height = height;
  d.Aspect = 1;
  d.Sharpness = 1;
  d.Filter = QFV_FILTER_None;
  d.Hinting = QFV_HINT_None;
  return d;
}

// A white 32-bit canvas that text is drawn on in black.
struct Canvas {
  int W, H;
  std::vector<uint32_t> Px;
  Canvas(int w, int h, uint32_t fill = 0xFFFFFFFF) : W(w), H(h), Px(size_t(w) * h, fill) {}
  uint32_t At(int x, int y) const { return Px[size_t(y) * W + x]; }
  // Bounding box of the pixels that differ from `fill`; false when none.
  bool Changed(uint32_t fill, int& x0, int& y0, int& x1, int& y1) const {
    x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (At(x, y) != fill) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
        }
    return x1 >= 0;
  }
  // Total ink: the sum over pixels of (255 - blue).
  long Ink() const {
    long s = 0;
    for (uint32_t p : Px) s += 255 - long(p & 0xFF);
    return s;
  }
};

// The block keeps the text pointer: pass literals or strings that outlive it.
inline QFV_TextBlock Block(Canvas* c, const char16_t* text, double l, double t, double r, double b, uint32_t flags) {
  QFV_TextBlock k{};
  if (c) {
    k.Pixels = c->Px.data();
    k.Stride = c->W * 4;
    k.ClipWidth = c->W;
    k.ClipHeight = c->H;
  }
  k.Left = l;
  k.Top = t;
  k.Right = r;
  k.Bottom = b;
  k.Text = reinterpret_cast<const uint16_t*>(text);
  k.Color = 0xFF000000;
  k.Opacity = 256;
  k.Flags = flags;
  k.XSpacing = 0;
  k.YSpacing = 1;
  k.MaxXSpacing = 8;
  return k;
}

inline QFV_TextBlock Block(Canvas* c, const std::u16string& text, double l, double t, double r, double b,
                           uint32_t flags) {
  return Block(c, text.c_str(), l, t, r, b, flags);
}
QFV_TextBlock Block(Canvas* c, std::u16string&& text, double l, double t, double r, double b, uint32_t flags) = delete;

// Calls render and returns the rectangle it wrote back.
struct Rect {
  double L, T, R, B;
};
inline Rect Calc(QFV_FontObject* f, QFV_TextBlock k, uint32_t calcBits) {
  k.Flags |= calcBits;
  f->Ops->Render(f, &k);
  return Rect{k.Left, k.Top, k.Right, k.Bottom};
}

}  // namespace test
}  // namespace kp
