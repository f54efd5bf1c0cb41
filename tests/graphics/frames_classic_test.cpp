// Classic frames and borders, pixel by pixel. In the Windows tree they are
// painted with GDI on the surface's device context, natively with the
// surface primitives; both must give the same pixels.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/frames/FrameDesc.h"
#include "graphics/frames/FramePaint.h"

using namespace kp;

namespace {

// The top byte is not 0xFF, so no opaque colour can equal it and each painted pixel can be told
// from the background.
constexpr uint32_t kBack = 0x12345678;  // untouched background

TShadeRec Shade() {
  TShadeRec s;
  InitShade(s, 0x00708090, 86);
  return s;
}

// Colour of a map letter: L lighter, D darker, B base, K black, '.' the
// background, digits and other letters the ShadeColor factors in Factors.
uint32_t Expected(char c, const TShadeRec& s, const std::map<char, float>& Factors) {
  switch (c) {
    case '.': return kBack;
    case 'L': return ColorToOpaquePixel(s.Lighter);
    case 'D': return ColorToOpaquePixel(s.Darker);
    case 'B': return ColorToOpaquePixel(s.Colour);
    case 'K': return 0xFF000000u;
    default: break;
  }
  auto it = Factors.find(c);
  if (it != Factors.end()) return ColorToOpaquePixel(ShadeColor(s, it->second));
  // A letter missing from Factors matches neither the background nor an opaque colour, so a
  // mistyped map fails instead of passing.
  return 0xDEADBEEF;
}

// Returns a section surface filled with kBack. The fill at full weight replaces the pixels,
// whatever they held.
std::unique_ptr<TDIB> Surface(int W, int H) {
  auto d = std::make_unique<TDIB>(W, H, 32, false);
#ifdef _WIN32
  EXPECT_NE(d->DC(), 0u);  // so that the GDI painter is the one under test
#endif
  d->FillRect(d->BoundsRect(), kBack, 256);
  return d;
}

// Compares only the pixels the map covers; a map smaller than the surface leaves the rest
// unchecked. Each wrong pixel is reported with its position.
void ExpectMap(TDIB& D, const std::vector<std::string>& Map, const TShadeRec& S,
               const std::map<char, float>& Factors) {
  for (int y = 0; y < int(Map.size()); ++y)
    for (int x = 0; x < int(Map[y].size()); ++x)
      EXPECT_EQ(*D.PixelWord(x, y), Expected(Map[y][x], S, Factors)) << "pixel " << x << "," << y;
}

}  // namespace

TEST(FrameClassic, ClassicFlatRaised) {
  auto d = Surface(8, 7);
  const TShadeRec s = Shade();
  // The right and bottom edges are exclusive: the frame fills columns 0 to 5 and rows 0 to 4, and
  // the dots around it show that nothing is painted beyond.
  PaintClassicFrame(FS_ClassicFlat, *d, Rect(0, 0, 6, 5), false, s);
  ExpectMap(*d,
            {"7LLLLD..",
             "LaaabD..",
             "LaBBbD..",
             "LbbbcD..",
             "DDDDDD..",
             "........"},
            s, {{'7', 1.75f}, {'a', -0.3f}, {'b', 0.25f}, {'c', 0.55f}});
}

TEST(FrameClassic, ClassicFlatPressed) {
  auto d = Surface(8, 7);
  const TShadeRec s = Shade();
  // Pressed, the black line runs only along the top and left. The dark line is a full ring around
  // the remaining 5 by 4 pixels.
  PaintClassicFrame(FS_ClassicFlat, *d, Rect(0, 0, 6, 5), true, s);
  ExpectMap(*d,
            {"KKKKKK..",
             "KDDDDD..",
             "KDBBBD..",
             "KDBBBD..",
             "KDDDDD..",
             "........"},
            s, {});
}

TEST(FrameClassic, FlatOldPressedAndRaised) {
  auto d = Surface(6, 5);
  const TShadeRec s = Shade();
  // The dark line covers just the top row and left column; the base colour runs up to the right
  // and bottom edges.
  PaintClassicFrame(FS_ClassicFlatOld, *d, Rect(0, 0, 5, 4), true, s);
  ExpectMap(*d, {"DDDDD.", "DBBBB.", "DBBBB.", "DBBBB.", "......"}, s, {});
}

TEST(FrameClassic, Classic3DFaceBands) {
  auto d = Surface(9, 11);
  const TShadeRec s = Shade();
  PaintClassicFrame(FS_Classic3D, *d, Rect(0, 0, 8, 10), false, s);
  // Black frame; bevels; a face of 2 x 4 with rnd(5 / 2) = 2 bright rows.
  const uint32_t up = ColorToOpaquePixel(AddBrightness(s.Colour, 5));
  const uint32_t mid = ColorToOpaquePixel(AddBrightness(s.Colour, -2));
  const uint32_t low = ColorToOpaquePixel(AddBrightness(s.Colour, -4));
  for (int x = 0; x < 8; ++x) EXPECT_EQ(*d->PixelWord(x, 0), 0xFF000000u);
  EXPECT_EQ(*d->PixelWord(1, 1), ColorToOpaquePixel(ShadeColor(s, 1.65f)));
  EXPECT_EQ(*d->PixelWord(2, 2), 0xFF000000u);
  // The face covers x 3 to 4 and y 3 to 6: rows 3 and 4 are bright, row 5 is the middle tone and
  // row 6 the low one.
  EXPECT_EQ(*d->PixelWord(3, 3), up);
  EXPECT_EQ(*d->PixelWord(4, 4), up);
  EXPECT_EQ(*d->PixelWord(3, 5), mid);
  EXPECT_EQ(*d->PixelWord(4, 6), low);
  EXPECT_EQ(*d->PixelWord(5, 7), ColorToOpaquePixel(ShadeColor(s, 0.55f)));
  EXPECT_EQ(*d->PixelWord(8, 5), kBack);
}

TEST(FrameClassic, FlatBorderUsesTheMainLineWidth) {
  auto d = Surface(12, 12);
  const TShadeRec s = Shade();
  // With a line width of 2, a cut through the middle reads 2 black, 2 rim, 4 base, 2 rim and 2
  // black pixels. Only the middle row and column are sampled, which keeps the corners out of it.
  PaintClassicFrame(FS_FlatBorder, *d, Rect(0, 0, 12, 12), false, s, 2);
  const uint32_t rim = ColorToOpaquePixel(ShadeColor(s, 1.4f));
  for (int i = 0; i < 12; ++i) {
    const uint32_t want = i < 2 || i >= 10 ? 0xFF000000u : i < 4 || i >= 8 ? rim
                                                                           : ColorToOpaquePixel(s.Colour);
    EXPECT_EQ(*d->PixelWord(i, 6), want) << i;
    EXPECT_EQ(*d->PixelWord(6, i), want) << i;
  }
  // Painted over the raised frame without clearing, which works because the frame is opaque. The
  // top and left rims turn dark while the inside keeps the base colour.
  PaintClassicFrame(FS_FlatBorder, *d, Rect(0, 0, 12, 12), true, s, 2);
  EXPECT_EQ(*d->PixelWord(2, 6), ColorToOpaquePixel(s.Darker));
  EXPECT_EQ(*d->PixelWord(6, 3), ColorToOpaquePixel(s.Darker));
  EXPECT_EQ(*d->PixelWord(4, 6), ColorToOpaquePixel(s.Colour));
}

TEST(FrameClassic, EveryStyleStaysInsideRectAndClip) {
  const TShadeRec s = Shade();
  // Also runs styles that are not classic ones: PaintClassicFrame must leave the surface untouched
  // for them, and paint something for those from FS_Classic3D to FS_ClassicFlatOld.
  for (int st = 0; st <= FS_VectorTransparent; ++st) {
    for (bool down : {false, true}) {
      for (bool clipped : {false, true}) {
        SCOPED_TRACE(testing::Message() << "style " << st << " down " << down << " clipped " << clipped);
        auto d = Surface(30, 24);
        const TRect r = Rect(3, 2, 27, 20);
        const TRect clip = Rect(0, 0, 15, 12);
        if (clipped) d->SetClipRect(clip);
        PaintClassicFrame(uint8_t(st), *d, r, down, s);
        int drawn = 0, outside = 0;
        for (int y = 0; y < 24; ++y)
          for (int x = 0; x < 30; ++x) {
            if (*d->PixelWord(x, y) == kBack) continue;
            ++drawn;
            // The clip starts at (0, 0), so only its right and bottom edges need a test. With it,
            // drawing may reach only x 3 to 14 and y 2 to 11.
            const bool in = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom &&
                            (!clipped || (x < clip.Right && y < clip.Bottom));
            if (!in) ++outside;
            // Classic frames are opaque.
            EXPECT_EQ(*d->PixelWord(x, y) >> 24, 0xFFu);
          }
        EXPECT_EQ(outside, 0);
        const bool paints = st >= FS_Classic3D && st <= FS_ClassicFlatOld;
        // The clip still overlaps the frame, so a painting style has to leave pixels in the
        // clipped runs too.
        EXPECT_EQ(drawn > 0, paints);
      }
    }
  }
}

TEST(FrameClassic, Borders) {
  const TShadeRec s = Shade();
  struct Case {
    uint8_t Style;
    std::vector<std::string> Map;
  };
  // The rectangle is 5 by 3 and starts at (1, 1), so row 0 and column 0 must stay background. Dots
  // inside a border show that it does not fill its interior. In the double styles the second line
  // takes up the whole 3 by 1 interior. The last three styles paint nothing here.
  const Case cases[] = {
      {bsRaised, {"......", ".7LLLD", ".L...D", ".DDDDD"}},
      {bsSingle, {"......", ".DDDDL", ".D...L", ".LLLL7"}},
      {bsDouble, {"......", ".DDDDL", ".DKKKL", ".LLLL7"}},
      {bsFlatSingle, {"......", ".LLLLL", ".L...L", ".LLLLL"}},
      {bsFlatDouble, {"......", ".LLLLL", ".LKKKL", ".LLLLL"}},
      {bsBlack, {"......", ".KKKKK", ".K...K", ".KKKKK"}},
      {bsNone, {"......", "......", "......", "......"}},
      {bsOpaqueSingle, {"......", "......", "......", "......"}},
      {bsRounded, {"......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Style));
    auto d = Surface(6, 4);
    PaintBorderDIB(c.Style, *d, Rect(1, 1, 6, 4), s);
    ExpectMap(*d, c.Map, s, {{'7', 1.75f}});
  }
}
