// The vector frame painter, the frame hit test and the chevron, against a
// recording renderer (exact call sequences) and the real one (pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "frames_recorder.h"
#include "graphics/frames/CornerStyles.h"
#include "graphics/frames/FrameBorderStyles.h"
#include "graphics/frames/FramePaint.h"

using namespace kp;
using namespace kp::test;

namespace {

constexpr float kEps = 1.0f / 65536;
constexpr double kHalfDiag = 0.70710678118;
constexpr double kPi = 3.14159265358979323846;

TFrameDesc Frame(float L, float T, float R, float B, uint8_t Style, uint8_t Corner,
                 TQuickBorderStyleEx Set = 0, float Amount = 0) {
  TFrameDesc f;
  f.FrameColor = 0x00C08040;
  f.OutlineColor = 0x00202020;
  f.SecondColor = 0x004080C0;
  f.Left = L, f.Top = T, f.Right = R, f.Bottom = B;
  SetAllCorners(f.Corners, Corner);
  f.FrameStyle = Style;
  f.BorderStyleEx = Set;
  f.Amount = Amount;
  return f;
}

struct Recorded {
  TDIB Dib{40, 30, 32, true};
  TRecordingRenderer* R = nullptr;
  Recorded() {
    BindRecorder();
    R = static_cast<TRecordingRenderer*>(Dib.Renderer());
    R->Clear();
  }
  ~Recorded() {
    Dib.FreeRenderer();  // through the binding that made it
    BindNoRenderer();
  }
};

std::vector<std::vector<double>> ArgsOf(const TRecordingRenderer& R, const std::string& Name) {
  std::vector<std::vector<double>> out;
  for (auto& c : R.Calls)
    if (c.Name == Name) out.push_back(c.Args);
  return out;
}

void ExpectRect(const TFrameDesc& f, float L, float T, float R, float B) {
  EXPECT_FLOAT_EQ(f.Left, L);
  EXPECT_FLOAT_EQ(f.Top, T);
  EXPECT_FLOAT_EQ(f.Right, R);
  EXPECT_FLOAT_EQ(f.Bottom, B);
}

}  // namespace

TEST(FramePaint, OutlineTransparentWithoutBorderDrawsNothing) {
  Recorded rec;
  TFrameDesc f = Frame(0, 0, 100, 20, FS_SoberOutlineTransparent, BC_Rounded_Full, 0, 1);
  PaintVectorFrame(f, rec.Dib);
  EXPECT_TRUE(rec.R->Calls.empty()) << rec.R->Names();
  ExpectRect(f, 0, 0, 100, 20);
}

TEST(FramePaint, OutlineTransparentAtRestOnlyTakesTheContentRect) {
  Recorded rec;
  TFrameDesc f = Frame(0, 0, 100, 20, FS_SoberOutlineTransparent, BC_Rounded_Full,
                       BsxSet(bsxSingle), 0);
  PaintVectorFrame(f, rec.Dib);
  EXPECT_EQ(rec.R->Count("DrawPath"), 0) << rec.R->Names();
  // Shrunk by U to 98 x 18 (m 9, inset 2.25), reduced, grown by U.
  ExpectRect(f, 2.25f + kEps, 2.25f + kEps, 97.75f - kEps, 17.75f - kEps);
}

TEST(FramePaint, AnyAmountAboveZeroCountsAsPressed) {
  auto calls = [](float Amount) {
    Recorded rec;
    TFrameDesc f = Frame(0, 0, 60, 24, FS_SoberFlat, BC_Rounded_Medium, BsxSet(bsxSingle, bsxOpaque), Amount);
    PaintVectorFrame(f, rec.Dib);
    std::string s;
    for (auto& c : rec.R->Calls) {
      s += c.Name;
      for (double a : c.Args) s += " " + std::to_string(a);
      s += ";";
    }
    return s;
  };
  EXPECT_EQ(calls(0.5f), calls(1.0f));
  EXPECT_NE(calls(0.0f), calls(1.0f));
  EXPECT_EQ(calls(-0.5f), calls(0.0f));
}

TEST(FramePaint, SoberSingleBorderSequence) {
  Recorded rec;
  TFrameDesc f = Frame(0, 0, 100, 20, FS_Sober, BC_Rounded_Full, BsxSet(bsxSingle, bsxOpaque));
  PaintVectorFrame(f, rec.Dib);
  // Path 2 inside the frame (w 1 + e 1): a capsule of radius 8.
  auto moves = ArgsOf(*rec.R, "MoveTo");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_DOUBLE_EQ(moves[0][0], 2);
  EXPECT_DOUBLE_EQ(moves[0][1], 10);
  auto ext = ArgsOf(*rec.R, "SetStrokeExtent");
  ASSERT_EQ(ext.size(), 2u);
  EXPECT_DOUBLE_EQ(ext[0][0], 2);  // outline U + w
  EXPECT_NEAR(ext[0][1], 1 + kHalfDiag, 1e-6);
  EXPECT_DOUBLE_EQ(ext[1][0], 1);  // body w
  EXPECT_NEAR(ext[1][1], 1 + kHalfDiag, 1e-6);
  auto modes = ArgsOf(*rec.R, "DrawPath");
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[0][0], 1);
  EXPECT_EQ(modes[1][0], 5);
  EXPECT_EQ(rec.R->Calls.back().Name, "SetLineJoin");
  EXPECT_EQ(rec.R->Calls.back().Args[0], 2);
  // Content: shrunk by U + e to (2, 2, 98, 18), reduced by m / 4 = 2, grown by U.
  ExpectRect(f, 3 + kEps, 3 + kEps, 97 - kEps, 17 - kEps);
}

TEST(FramePaint, DoubleBorderStrokesAShadowFirst) {
  Recorded rec;
  TFrameDesc f = Frame(0, 0, 100, 30, FS_Sober, BC_Rounded_Medium, BsxSet(bsxDouble, bsxOpaque));
  PaintVectorFrame(f, rec.Dib);
  auto ext = ArgsOf(*rec.R, "SetStrokeExtent");
  ASSERT_EQ(ext.size(), 3u);
  EXPECT_NEAR(ext[0][0], 1.75 + 1, 1e-6);  // q + w
  EXPECT_NEAR(ext[0][1], 1.75 + kHalfDiag + 0.25, 1e-6);
  EXPECT_NEAR(ext[1][0], 2, 1e-6);
  auto tr = ArgsOf(*rec.R, "Translate");
  ASSERT_GE(tr.size(), 2u);
  EXPECT_DOUBLE_EQ(tr[0][1], 0.25);  // the shadow moves down by u
  EXPECT_DOUBLE_EQ(tr[1][1], 0);     // and the origin is restored
  // The path lies w + e = 1 + 2 inside.
  EXPECT_DOUBLE_EQ(ArgsOf(*rec.R, "MoveTo")[0][0], 3);
}

TEST(FramePaint, StylesOutsideTheVectorRangeDoNothing) {
  for (uint8_t st : {uint8_t(0), uint8_t(FS_VectorTransparent), uint8_t(38), uint8_t(255)}) {
    Recorded rec;
    TFrameDesc f = Frame(0, 0, 30, 20, st, BC_Rounded_Full, BsxSet(bsxSingle));
    PaintVectorFrame(f, rec.Dib);
    EXPECT_TRUE(rec.R->Calls.empty());
    ExpectRect(f, 0, 0, 30, 20);
  }
}

TEST(FramePaint, NoOutlineCornersBuildNoPath) {
  Recorded rec;
  TFrameDesc f = Frame(0, 0, 30, 20, FS_Sober, NoCorner, BsxSet(bsxSingle));
  BuildFramePath(f, rec.Dib);
  EXPECT_FALSE(FrameHitTest(f, rec.Dib, 10, 10));
  PaintVectorFrame(f, rec.Dib);
  EXPECT_EQ(rec.R->Count("ResetPath"), 0);
  EXPECT_EQ(rec.R->Count("DrawPath"), 0);
  EXPECT_LT(f.Right - f.Left, 30.0f);  // the content rectangle is still given
}

TEST(FramePaint, WithoutRendererStillGivesTheContentRect) {
  BindNoRenderer();
  TDIB dib(20, 20, 32, true);
  TFrameDesc f = Frame(0, 0, 100, 20, FS_Sober, BC_Rounded_Full, BsxSet(bsxSingle, bsxOpaque));
  PaintVectorFrame(f, dib);
  ExpectRect(f, 3 + kEps, 3 + kEps, 97 - kEps, 17 - kEps);
  EXPECT_FALSE(FrameHitTest(f, dib, 50, 10));
  DrawChevron(dib, 0xFFFFFFFF, 0, 10, 10, 7, 1, 0, 0);
}

TEST(FramePaint, ChevronPointsDown) {
  Recorded rec;
  DrawChevron(rec.Dib, 0x80112233, 0, 10, 10, 7, 1, 0, float(3 * kPi / 2));
  EXPECT_EQ(rec.R->Names(),
            "ResetPath MoveTo CubicTo CubicTo LineTo ClosePolygon SetLineJoin SetFillColor DrawPath "
            "SetLineJoin");
  // h = 4, p = -1.5: wings 1.5 above (10.5, 10.5), tip 2.5 below it.
  auto& mv = rec.R->Calls[1].Args;
  EXPECT_NEAR(mv[0], 10.5 - 4, 1e-6);
  EXPECT_NEAR(mv[1], 9, 1e-6);
  auto& c1 = rec.R->Calls[2].Args;
  EXPECT_NEAR(c1[0], 10.5 - 0.48, 1e-6);
  EXPECT_NEAR(c1[1], 13, 1e-6);
  EXPECT_NEAR(c1[4], 10.5, 1e-6);
  EXPECT_NEAR(c1[5], 13, 1e-6);
  auto& c2 = rec.R->Calls[3].Args;
  EXPECT_NEAR(c2[4], 14.5, 1e-6);
  EXPECT_NEAR(c2[5], 9, 1e-6);
  EXPECT_EQ(rec.R->Calls[6].Args[0], 1);
  EXPECT_EQ(uint32_t(rec.R->Calls[7].Args[0]), 0x80332211u);  // handed over in TColor order
  EXPECT_EQ(rec.R->Calls[8].Args[0], 0);
}

TEST(FramePaint, ChevronVariants) {
  struct Case {
    uint32_t Flags;
    float Width, Angle;
    const char* Names;
    double TipX, TipY;
  };
  const Case cases[] = {
      // Pointing right, exact size 7: h 3.5, p -1.75, tip at x 10.5 + 1.75.
      {CHV_ExactSize, 0, 0, "ResetPath MoveTo CubicTo CubicTo LineTo ClosePolygon SetLineJoin "
                            "SetFillColor DrawPath SetLineJoin", 12.25, 10.5},
      // Pointing up, stroked: an open V.
      {CHV_Stroke, 1.5f, float(kPi / 2), "ResetPath MoveTo CubicTo CubicTo SetLineWidth SetLineColor "
                                          "DrawPath", 10.5, 8},
      // Pointing left, notched back, keeping the paint.
      {CHV_KeepPaint, 0.5f, float(kPi), "ResetPath MoveTo CubicTo CubicTo QuadTo ClosePolygon "
                                         "SetLineJoin DrawPath SetLineJoin", 8, 10.5},
  };
  for (const Case& c : cases) {
    Recorded rec;
    DrawChevron(rec.Dib, 0xFF0000FF, c.Flags, 10, 10, 7, 1, c.Width, c.Angle);
    EXPECT_EQ(rec.R->Names(), c.Names);
    auto& tip = rec.R->Calls[2].Args;
    EXPECT_NEAR(tip[4], c.TipX, 1e-6);
    EXPECT_NEAR(tip[5], c.TipY, 1e-6);
    if (c.Flags & CHV_Stroke) { EXPECT_DOUBLE_EQ(rec.R->Calls[4].Args[0], 1.5); }
    if (c.Flags == CHV_KeepPaint) {
      // The notch point B = (0, p + h * Width) = (0, 0.5) before turning.
      auto& q = rec.R->Calls[4].Args;
      EXPECT_NEAR(q[0], 10, 1e-6);
      EXPECT_NEAR(q[1], 10.5, 1e-6);
    }
  }
}

TEST(FramePaint, HitTestAsksTheRendererAboutThePath) {
  Recorded rec;
  rec.R->HitResult = 1;
  TFrameDesc f = Frame(0, 0, 100, 20, FS_Sober, BC_Rounded_Full);
  EXPECT_TRUE(FrameHitTest(f, rec.Dib, 3, 4));
  auto hit = ArgsOf(*rec.R, "HitTest");
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_EQ(hit[0], (std::vector<double>{3, 4, 0}));
  EXPECT_EQ(rec.R->Calls.front().Name, "ResetPath");
  rec.R->HitResult = 0;
  EXPECT_FALSE(FrameHitTest(f, rec.Dib, 3, 4));
}

// --- With the real renderer ---------------------------------------------------

namespace {

struct Real {
  Real() { BindRealRenderer(); }
  ~Real() { BindNoRenderer(); }
};

}  // namespace

TEST(FramePaintPixels, HitTestAtTheEdges) {
  Real real;
  TDIB dib(120, 40, 32, true);
  TFrameDesc f = Frame(10, 10, 110, 30, FS_Sober, BC_Rounded_Full);
  struct Case {
    double X, Y;
    bool Inside;
  };
  const Case cases[] = {
      {60, 20, true},   {11, 20, true},    {109, 20, true},  {60, 10.5, true}, {60, 29.5, true},
      {11, 11, false},  {109, 29, false},  {9.5, 20, false}, {60, 9.5, false}, {110.5, 20, false},
      {12.5, 13, false}, {20, 10.5, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FrameHitTest(f, dib, c.X, c.Y), c.Inside) << c.X << "," << c.Y;
  // A square frame accepts its corner.
  SetAllCorners(f.Corners, BC_Square);
  EXPECT_TRUE(FrameHitTest(f, dib, 11, 11));
}

TEST(FramePaintPixels, BlackFillFillsTheWholeFrameRectangle) {
  Real real;
  TDIB dib(60, 40, 32, true);
  dib.FillRect(dib.BoundsRect(), 0, 256);
  TFrameDesc f = Frame(4.4f, 5.6f, 50, 30, FS_Sober, BC_Rounded_Full, BsxSet(bsxSingle, bsxBlackFill));
  PaintVectorFrame(f, dib);
  // Edges rounded: (4, 6, 50, 30); its corners lie outside the rounded body.
  EXPECT_EQ(*dib.PixelWord(4, 6), 0xFF000000u);
  EXPECT_EQ(*dib.PixelWord(49, 29), 0xFF000000u);
  EXPECT_EQ(*dib.PixelWord(3, 6), 0u);
  EXPECT_EQ(*dib.PixelWord(4, 5), 0u);
  EXPECT_EQ(*dib.PixelWord(50, 29), 0u);
  EXPECT_EQ(*dib.PixelWord(49, 30), 0u);
  EXPECT_NE(*dib.PixelWord(27, 18), 0xFF000000u);  // the body is painted over it
}

// Every vector style with every kind of border and amount paints something,
// only inside its rectangle, and nothing outside the clip.
TEST(FramePaintPixels, EveryStyleStaysInsideRectAndClip) {
  Real real;
  const TQuickBorderStyleEx sets[] = {
      0,
      BsxSet(bsxSingle),
      BsxSet(bsxSingle, bsxOpaque, bsxMiter),
      BsxSet(bsxSingle, bsxColor),
      BsxSet(bsxDouble),
      BsxSet(bsxDouble, bsxOpaque, bsxGradient, bsxMiter),
      BsxSet(bsxDoubleAlt, bsxOpaque),
      BsxSet(bsxDoubleOutline, bsxOpaque),
      BsxSet(bsxSingle, bsxRoom),
  };
  const uint8_t corners[] = {BC_Square, BC_Rounded_Full, BC_Pad_Light, BC_Arrow_Out_H};
  const int W = 72, H = 40;
  const TRect frameBox = Rect(6, 5, 66, 33);
  const TRect clip = Rect(0, 0, 40, 19);
  TDIB dib(W, H, 32, true);
  for (int st = FS_Sober; st <= FS_Pad2Color; ++st) {
    for (TQuickBorderStyleEx set : sets) {
      for (float amount : {0.0f, 0.6f, 1.0f}) {
        for (uint8_t corner : corners) {
          for (int clipped = 0; clipped < 2; ++clipped) {
            SCOPED_TRACE(testing::Message() << "style " << st << " set " << set << " amount " << amount
                                            << " corner " << int(corner) << " clipped " << clipped);
            dib.ResetClip(DF_Renderer);
            dib.FillRect(dib.BoundsRect(), 0, 256);
            if (clipped) dib.SetClipRect(clip, DF_Renderer);
            TFrameDesc f = Frame(frameBox.Left, frameBox.Top, frameBox.Right, frameBox.Bottom, uint8_t(st),
                                 corner, set, amount);
            f.Amount2 = amount;
            PaintVectorFrame(f, dib);
            EXPECT_TRUE(std::isfinite(f.Left) && std::isfinite(f.Right));
            // The double outline's stroke reaches 4.7 pixels inwards from a
            // path 2 pixels inside the frame; around the tight turns of the
            // pad corners the renderer's stroker lets such a band spill up to
            // one pixel outwards, so that case gets a one-pixel margin.
            const int margin = BsxHas(set, bsxDoubleOutline) && corner == BC_Pad_Light ? 1 : 0;
            int drawn = 0, outside = 0;
            for (int y = 0; y < H; ++y)
              for (int x = 0; x < W; ++x) {
                if (*dib.PixelWord(x, y) == 0) continue;
                ++drawn;
                const bool inFrame = x >= frameBox.Left - margin && x < frameBox.Right + margin &&
                                     y >= frameBox.Top - margin && y < frameBox.Bottom + margin;
                const bool inClip = !clipped || (x < clip.Right && y < clip.Bottom);
                if (!inFrame || !inClip) ++outside;
              }
            EXPECT_EQ(outside, 0);
            const bool mayBeEmpty =
                (st >= FS_SoberOutline && st <= FS_SoberOutlineFill && (set == 0 || amount == 0)) ||
                (st == FS_SoberPlainFadeIn && amount == 0);
            if (!mayBeEmpty) { EXPECT_GT(drawn, 0); }
          }
        }
      }
    }
  }
}

TEST(FramePaintPixels, ChevronCoversItsTriangle) {
  Real real;
  TDIB dib(21, 21, 32, true);
  dib.FillRect(dib.BoundsRect(), 0, 256);
  DrawChevron(dib, 0xFFFFFFFF, 0, 10, 10, 7, 1, 0, float(3 * kPi / 2));
  // The arrow spans rows 9 .. 12 (y 9 to 13) and columns 6 .. 14 (x 6.5 to 14.5).
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) {
      const uint32_t p = *dib.PixelWord(x, y);
      if (y < 9 || y > 12 || x < 6 || x > 14) { EXPECT_EQ(p, 0u) << x << "," << y; }
    }
  EXPECT_EQ(*dib.PixelWord(10, 10) >> 24, 0xFFu);  // well inside
  EXPECT_EQ(*dib.PixelWord(10, 12) >> 24 > 0, true);  // near the tip
}

TEST(FramePaint, ContentRectFollowsTheScale) {
  struct Case {
    float Scale, L, T, R, B;
  };
  // FS_Sober with a single border on (0, 0, 100, 20), capsule corners: the
  // rectangle shrinks by U + LW, loses m / 4 at each end, grows by U.
  const Case cases[] = {{1, 3, 3, 97, 17}, {2, 3.5f, 3.5f, 96.5f, 16.5f}};
  for (const Case& c : cases) {
    Recorded rec;
    TFrameDesc f = Frame(0, 0, 100, 20, FS_Sober, BC_Rounded_Full, BsxSet(bsxSingle, bsxOpaque));
    f.Metrics = TFrameMetrics::ForScale(c.Scale);
    PaintVectorFrame(f, rec.Dib);
    ExpectRect(f, c.L + kEps, c.T + kEps, c.R - kEps, c.B - kEps);
  }
}

// Odd rectangles (empty, inverted, not a number, huge) raise nothing and
// leave a valid surface: every pixel premultiplied (no channel above its
// alpha), nothing painted farther from the rectangle than a frame's outer
// parts reach, nothing at all for a rectangle whose left is not a number,
// and the hit test answers as the rectangle says: outside an empty or
// inverted one, inside a huge one.
TEST(FramePaintPixels, OddRectanglesDoNotFail) {
  Real real;
  const float nan = std::nanf("");
  constexpr int kReach = 8;  // the outer parts (outline, double border) stay within this
  enum Hit { kNo, kYes, kAny };
  const struct {
    float L, T, R, B;
    Hit At5;      // the hit test at (5, 5)
    bool Nothing;  // nothing painted
  } rects[] = {{10, 10, 10, 10, kNo, false}, {20, 20, 5, 5, kNo, false},    {nan, 0, 10, 10, kNo, true},
               {0, nan, 10, 10, kAny, false}, {-1e6f, -1e6f, 1e6f, 1e6f, kYes, false}, {0, 0, 1e30f, 8, kAny, false}};
  for (const auto& r : rects)
    for (int st = FS_Sober; st <= FS_Pad2Color; ++st) {
      SCOPED_TRACE(testing::Message() << "(" << r.L << ", " << r.T << ", " << r.R << ", " << r.B << ") style " << st);
      TDIB dib(32, 32, 32, true);
      dib.FillRect(dib.BoundsRect(), 0, 256);
      TFrameDesc f = Frame(r.L, r.T, r.R, r.B, uint8_t(st), BC_Rounded_Full,
                           BsxSet(bsxDouble, bsxOpaque, bsxGradient), 0.5f);
      bool hit = false;
      EXPECT_NO_THROW(PaintVectorFrame(f, dib));
      EXPECT_NO_THROW(hit = FrameHitTest(f, dib, 5, 5));
      // Where painting may reach: the rectangle, its corners in either order,
      // grown by the outer parts (the whole surface for an unbounded one).
      const bool bounded = std::isfinite(r.L) && std::isfinite(r.T) && std::fabs(r.R) < 1e4f && std::fabs(r.B) < 1e4f;
      const float x0 = std::min(r.L, r.R) - kReach, x1 = std::max(r.L, r.R) + kReach;
      const float y0 = std::min(r.T, r.B) - kReach, y1 = std::max(r.T, r.B) + kReach;
      int painted = 0, invalid = 0, far = 0;
      for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x) {
          const uint32_t p = *dib.PixelWord(x, y);
          if (p == 0) continue;
          ++painted;
          const uint32_t a = p >> 24;
          invalid += (p & 0xFF) > a || ((p >> 8) & 0xFF) > a || ((p >> 16) & 0xFF) > a;
          far += bounded && (x < x0 || x + 1 > x1 || y < y0 || y + 1 > y1);
        }
      EXPECT_EQ(invalid, 0) << "pixels that are not premultiplied";
      EXPECT_EQ(far, 0) << "pixels painted far from the rectangle";
      if (r.Nothing) {
        EXPECT_EQ(painted, 0);
      }
      if (r.At5 != kAny) {
        EXPECT_EQ(hit, r.At5 == kYes);
      }
    }
}

namespace {

float ContrastOf(uint32_t G) {
  return 3.85f * ((G & 0xFF) * 0.00116796875f + ((G >> 8) & 0xFF) * 0.00229296875f +
                  ((G >> 16) & 0xFF) * 0.0004453125f);
}

// Entry I of a recorded gradient table as a colour word (bytes rounded back from x128).
uint32_t TableEntry(const TRecordingRenderer& R, int Table, int I) {
  uint32_t c = 0;
  for (int b = 0; b < 4; ++b) c |= uint32_t((R.Tables[Table][I * 4 + b] + 64) / 128) << (8 * b);
  return c;
}

}  // namespace

TEST(FramePaint, SoberColoursFollowTheContrastFactor) {
  Recorded rec;
  TFrameDesc f = Frame(0, 0, 60, 24, FS_Sober, BC_Rounded_Medium, BsxSet(bsxSingle, bsxOpaque));
  PaintVectorFrame(f, rec.Dib);
  const uint32_t G = f.FrameColor | 0xFF000000u;
  const float c = ContrastOf(G);
  // At rest: v = -5, O1 = 18.4 c, O2 = -6 c, k = 60, kb = 60.
  const uint32_t M = ContrastColor(f.OutlineColor, AddBrightness(G, kp::Round(-6 * c)), 60, 60);
  auto lines = ArgsOf(*rec.R, "SetLineColor");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(uint32_t(lines[0][0]), M);
  EXPECT_EQ(TableEntry(*rec.R, 1, 0), AddBrightness(G, kp::Round(c * 4)));
  EXPECT_EQ(TableEntry(*rec.R, 1, 255), AddBrightness(G, kp::Round(c * -14)));
  EXPECT_EQ(TableEntry(*rec.R, 0, 0), AddBrightness(G, kp::Round(18.4f * c)));
  EXPECT_EQ(TableEntry(*rec.R, 0, 255), AddBrightness(G, kp::Round(-6 * c)));
  // Both gradients run down the path's left edge, w / 2 beyond its ends.
  auto grads = ArgsOf(*rec.R, "SetLinearGradient");
  ASSERT_EQ(grads.size(), 2u);
  EXPECT_EQ(grads[0], (std::vector<double>{2, 1.5, 2, 22.5, 0}));
  EXPECT_EQ(grads[1], (std::vector<double>{2, 1.5, 2, 22.5, 1}));
}

TEST(FramePaint, ContrastIsAboutOneOnTheUsualDarkGrey) {
  // 0x47423A: c = 3.85 * luma = 0.965, so the top of the outline gradient is
  // 18 levels brighter and the bottom of the body 14 darker.
  EXPECT_NEAR(ContrastOf(0xFF47423Au), 0.965, 0.001);
  Recorded rec;
  TFrameDesc f = Frame(0, 0, 60, 24, FS_Sober, BC_Rounded_Medium, BsxSet(bsxSingle, bsxOpaque));
  f.FrameColor = 0x47423A;
  PaintVectorFrame(f, rec.Dib);
  EXPECT_EQ(TableEntry(*rec.R, 0, 0), 0xFF59544Cu);
  EXPECT_EQ(TableEntry(*rec.R, 1, 255), 0xFF39342Cu);
}

TEST(FramePaint, StyleSequences) {
  struct Case {
    const char* Name;
    uint8_t Style;
    TQuickBorderStyleEx Set;
    float Amount;
    const char* Draws;     // DrawPath modes in order
    double MoveX;          // x of the path's first point (Square corners: the path's left edge)
    double FirstExtentA;   // first SetStrokeExtent's A, or NAN when there is none
  };
  const double none = std::nan("");
  const Case cases[] = {
      // w = rnd(99 * 0.04) + U = 5, e = LW: outline (U + w) then the pad body.
      {"pad double", FS_Pad, BsxSet(bsxDouble), 0, "15", 6, 6},
      // w = rnd(U - q) * A + U + 0.15 with q = rnd(0.8) = 1: 1.15.
      {"pad single", FS_Pad, BsxSet(bsxSingle), 1, "15", 2.15, 2.15},
      // No rim, no margin: one fill of the path on the frame's edge.
      {"title bar", FS_TitleBar, BsxSet(bsxSingle), 0, "0", 0, none},
      {"light fill", FS_SoberLightFill, 0, 0, "0", 0, none},
      {"light fill bordered", FS_SoberLightFill, BsxSet(bsxSingle, bsxOpaque), 0, "10", 1, 1},
      // w = U - 0.40710678118, no margin, the fill then the rim.
      {"outline fill", FS_SoberOutlineFill, BsxSet(bsxSingle), 1, "11", 1 - 0.40710678118,
       1 - 0.40710678118},
      {"outline double", FS_SoberOutline, BsxSet(bsxDouble), 0, "1", 1.6 - 0.70710678118,
       1.6 - 0.70710678118},
      {"digi wheel", FS_DigiWheel, 0, 0, "10", 1, 1},
      {"sunken", FS_SoberSunken, BsxSet(bsxSingle), 0, "15", 2, 2},
      {"channel pressed", FS_Channel, BsxSet(bsxSingle), 1, "15", 2.2, 2.2},
      {"dark bottom rest", FS_SoberDarkBottom, 0, 0, "5", 1.1, 1.1},
      {"fade in", FS_SoberPlainFadeIn, 0, 1, "0", 0, none},
      {"room", FS_Sober, BsxSet(bsxSingle, bsxRoom), 0, "5", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Recorded rec;
    TFrameDesc f = Frame(0, 0, 100, 40, c.Style, BC_Square, c.Set, c.Amount);
    PaintVectorFrame(f, rec.Dib);
    std::string draws;
    for (auto& a : ArgsOf(*rec.R, "DrawPath")) draws += char('0' + int(a[0]));
    EXPECT_EQ(draws, c.Draws);
    auto moves = ArgsOf(*rec.R, "MoveTo");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NEAR(moves[0][0], c.MoveX, 1e-5);
    auto ext = ArgsOf(*rec.R, "SetStrokeExtent");
    if (std::isnan(c.FirstExtentA)) {
      EXPECT_TRUE(ext.empty());
    }
    else if (!ext.empty())
      EXPECT_NEAR(ext[0][0], c.FirstExtentA, 1e-5);
    else
      ADD_FAILURE() << "no stroke extent";
    EXPECT_EQ(rec.R->Calls.back().Name, "SetLineJoin");
  }
}
