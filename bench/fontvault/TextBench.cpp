// Drawing a cached 8-character label, against copying the same glyph
// bitmaps (pre-coloured 32-bit rows) into the surface with memcpy.
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchHarness.h"
#include "fontvault/FontObject.h"
#include "fontvault/QuickFontVaultAPI.h"

namespace {

struct Copy {
  int X, Y, W, H;
  std::vector<uint32_t> Rows;  // the glyph's pixels, already coloured
};

}  // namespace

int main() {
  QFV_FontDescriptor d{};
  d.Height = 11;
  d.Aspect = 1;
  d.Sharpness = 1;
  d.Filter = QFV_FILTER_Default;
  d.Hinting = QFV_HINT_Default;
  QFV_FontObject* f = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
  auto* fo = static_cast<qfv::FontObject*>(f);
  const int W = 256, H = 32;
  std::vector<uint32_t> surface(size_t(W) * H, 0xFF202020);
  const char16_t* label = u"Peak+LFO";
  QFV_TextBlock b{};
  b.Pixels = surface.data();
  b.Stride = W * 4;
  b.ClipWidth = W;
  b.ClipHeight = H;
  b.Left = 4;
  b.Top = 2;
  b.Right = 200;
  b.Bottom = 30;
  b.Text = reinterpret_cast<const uint16_t*>(label);
  b.Color = 0xFFC3BFB9;
  b.Opacity = 272;
  b.Flags = QFV_TF_NoPrefix | QFV_TF_VCentre;
  b.YSpacing = 1;
  b.MaxXSpacing = 8;
  f->Ops->Render(f, &b);  // warm the cache

  // The same glyph images, placed along the label, as ready-made rows.
  std::vector<Copy> copies;
  int pen = 4;
  for (const char16_t* p = label; *p; ++p) {
    int g = fo->GlyphFor(*p);
    const qfv::GlyphImage& im = fo->CachedImage(g, 0);
    Copy c{pen + im.Left, 8 + 12 + im.Top, im.Pitch, im.Height, {}};
    for (uint8_t m : im.Mask) c.Rows.push_back(uint32_t(m) * 0x01010101u);
    copies.push_back(std::move(c));
    pen += im.Width;
  }
  std::vector<uint32_t> target(size_t(W) * H, 0);

  std::vector<kpbench::Case> cases;
  cases.push_back({"label 8 chars 11px (draw vs memcpy glyphs)",
                   [&] {
                     f->Ops->Render(f, &b);
                     kpbench::ClobberMemory();
                   },
                   [&] {
                     for (const Copy& c : copies)
                       for (int y = 0; y < c.H; ++y)
                         std::memcpy(&target[size_t(c.Y + y) * W + size_t(c.X)], &c.Rows[size_t(y) * c.W],
                                     size_t(c.W) * 4);
                     kpbench::ClobberMemory();
                   },
                   3.0, "<= 3"});
  // The same drawing when the text changes every call (a live readout), so
  // that every call lays the text out afresh.
  const char16_t* readouts[12] = {u"0.527 dB", u"0.531 dB", u"0.498 dB", u"0.612 dB", u"0.377 dB", u"0.405 dB",
                                  u"0.999 dB", u"0.010 dB", u"0.250 dB", u"0.750 dB", u"0.333 dB", u"0.666 dB"};
  for (const char16_t* r : readouts) {
    b.Text = reinterpret_cast<const uint16_t*>(r);
    f->Ops->Render(f, &b);
  }
  int turn = 0;
  QFV_TextBlock live = b;
  cases.push_back({"label 8 chars 11px, new text each call",
                   [&] {
                     live.Text = reinterpret_cast<const uint16_t*>(readouts[turn]);
                     turn = (turn + 1) % 12;
                     f->Ops->Render(f, &live);
                     kpbench::ClobberMemory();
                   },
                   cases[0].Reference, 6.0, "<= 6"});
  kpbench::RunCases("text", cases);
  f->Ops->Release(f);
  return 0;
}
