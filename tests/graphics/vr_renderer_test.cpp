// The renderer object: colours and blending into premultiplied pixels,
// paints and modes, transformations, clip box, hit test, joins and stroke
// extents, gradient tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/vector/VectorRendererObject_p.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Canvas {
  int W, H;
  std::vector<uint32_t> Px;
  kp::TVectorRenderer* R;
  Canvas(int w, int h, uint32_t fill = 0) : W(w), H(h), Px(static_cast<size_t>(w) * h, fill) {
    R = static_cast<kp::TVectorRenderer*>(AggCreateInstance());
    R->Attach(Px.data(), w, h, w * 4);
  }
  ~Canvas() { R->Release(); }
  uint32_t At(int x, int y) const { return Px[static_cast<size_t>(y) * W + x]; }
  int Alpha(int x, int y) const { return At(x, y) >> 24; }
  void Rect(double l, double t, double r, double b) {
    R->MoveTo(l, t);
    R->LineTo(r, t);
    R->LineTo(r, b);
    R->LineTo(l, b);
    R->ClosePolygon();
  }
  // Bounding box of the pixels that differ from Fill: l, t, r, b (exclusive).
  std::vector<int> Box(uint32_t fill = 0) const {
    int l = W, t = H, r = -1, b = -1;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (At(x, y) != fill) {
          l = std::min(l, x);
          t = std::min(t, y);
          r = std::max(r, x);
          b = std::max(b, y);
        }
    return {l, t, r + 1, b + 1};
  }
};

int Rnd255(int v) { return (v + 127) / 255; }  // v >= 0, rounds halves up as v/255 never ties

// Source-over of colour c (TColor order, opacity in byte 3) at coverage k on
// the premultiplied pixel d: s = rnd(a k / 255), byte = rnd((c s + d (255 - s)) / 255).
uint32_t Over(uint32_t d, uint32_t c, int k) {
  int a = c >> 24;
  int s = Rnd255(a * k);
  int src[4] = {static_cast<int>((c >> 16) & 255), static_cast<int>((c >> 8) & 255), static_cast<int>(c & 255), 255};
  uint32_t out = 0;
  for (int i = 0; i < 4; ++i) {
    int dv = (d >> (8 * i)) & 255;
    out |= static_cast<uint32_t>(Rnd255(src[i] * s + dv * (255 - s))) << (8 * i);
  }
  return out;
}

TEST(VectorRenderer, OpaqueFillWritesTheColourInPixelOrder) {
  Canvas c(8, 8);
  c.R->SetFillColor(0xFF332211);  // red 0x11, green 0x22, blue 0x33
  c.Rect(2, 2, 6, 5);
  c.R->DrawPath(0);
  EXPECT_EQ(c.At(2, 2), 0xFF112233u);
  EXPECT_EQ(c.At(5, 4), 0xFF112233u);
  EXPECT_EQ(c.At(1, 2), 0u);
  EXPECT_EQ(c.At(6, 2), 0u);
  EXPECT_EQ(c.At(2, 5), 0u);
  EXPECT_EQ((std::vector<int>{2, 2, 6, 5}), c.Box());
}

TEST(VectorRenderer, BlendsPremultipliedSourceOver) {
  struct Case {
    uint32_t Dst, Colour;
    double Left;  // the rectangle starts here in pixel 1: coverage of pixel 1
    int Coverage;
  } cases[] = {
      {0x00000000, 0x80FFFFFF, 1, 255},  {0xFF000000, 0x80FFFFFF, 1, 255}, {0xFF204060, 0x40C08010, 1, 255},
      {0x80402010, 0xC0102030, 1, 255},  {0xFF204060, 0xFFC08010, 1.5, 128}, {0x7F7F7F7F, 0x80FFFFFF, 1.25, 191},
      {0xFFFFFFFF, 0x01000000, 1, 255},  {0xFF102030, 0x00FFFFFF, 1, 255},
  };
  for (const Case& k : cases) {
    Canvas c(4, 1, k.Dst);
    c.R->SetFillColor(k.Colour);
    c.Rect(k.Left, 0, 3, 1);
    c.R->DrawPath(0);
    EXPECT_EQ(c.At(1, 0), Over(k.Dst, k.Colour, k.Coverage)) << std::hex << k.Dst << " " << k.Colour;
    EXPECT_EQ(c.At(2, 0), Over(k.Dst, k.Colour, 255)) << std::hex << k.Dst << " " << k.Colour;
    EXPECT_EQ(c.At(0, 0), k.Dst);
    EXPECT_EQ(c.At(3, 0), k.Dst);
  }
}

TEST(VectorRenderer, ModesChooseFillAndLinePaint) {
  const uint32_t fill = 0xFF0000FF, line = 0xFF00FF00;  // red fill, green line
  const uint32_t fillPx = 0xFFFF0000, linePx = 0xFF00FF00;
  const uint32_t halfFill = Over(0, fill, 128), halfLine = Over(0, line, 128);
  struct Case {
    int Mode;
    uint32_t Centre, Edge;  // pixel (10, 10) inside, (4, 10) on the outline (half inside the path)
  } cases[] = {{0, fillPx, halfFill}, {1, 0, linePx}, {3, linePx, halfLine}, {5, fillPx, linePx},
               {2, 0, 0},             {4, 0, 0},     {6, 0, 0}};
  for (const Case& k : cases) {
    Canvas c(20, 20);
    c.R->SetFillColor(fill);
    c.R->SetLineColor(line);
    c.R->SetLineWidth(2);
    c.Rect(4.5, 4.5, 15.5, 15.5);  // the stroke covers pixels 4 and 15 wholly
    c.R->DrawPath(k.Mode);
    EXPECT_EQ(c.At(10, 10), k.Centre) << k.Mode;
    EXPECT_EQ(c.At(4, 10), k.Edge) << k.Mode;
  }
}

TEST(VectorRenderer, TransformationsApplyInCallOrderAtDrawingTime) {
  struct Case {
    const char* Name;
    std::function<void(kp::IVectorRenderer*)> Setup;
    std::vector<int> Box;  // of the unit-square path (0,0)-(2,2) after the transformation
  } cases[] = {
      {"identity", [](kp::IVectorRenderer*) {}, {0, 0, 2, 2}},
      {"translate", [](kp::IVectorRenderer* r) { r->Translate(5, 3); }, {5, 3, 7, 5}},
      {"scale", [](kp::IVectorRenderer* r) { r->Scale(3, 2); }, {0, 0, 6, 4}},
      {"translate then scale", [](kp::IVectorRenderer* r) { r->Translate(2, 1); r->Scale(2, 3); }, {4, 3, 8, 9}},
      {"scale then translate", [](kp::IVectorRenderer* r) { r->Scale(2, 3); r->Translate(2, 1); }, {2, 1, 6, 7}},
      {"rotate quarter", [](kp::IVectorRenderer* r) { r->Rotate(kPi / 2); r->Translate(10, 0); }, {8, 0, 10, 2}},
      {"scale about a point", [](kp::IVectorRenderer* r) { r->Translate(-1, -1); r->Scale(3, 3); r->Translate(11, 11); },
       {8, 8, 14, 14}},
      {"reset", [](kp::IVectorRenderer* r) { r->Translate(5, 5); r->Scale(4, 4); r->ResetTransform(); }, {0, 0, 2, 2}},
  };
  for (const auto& k : cases) {
    Canvas c(20, 20);
    c.R->SetFillColor(0xFFFFFFFF);
    c.Rect(0, 0, 2, 2);
    k.Setup(c.R);  // set after the path was built: applies when drawing
    c.R->DrawPath(0);
    EXPECT_EQ(k.Box, c.Box()) << k.Name;
    std::vector<int> b = c.Box();
    if (b[0] < b[2]) {
      EXPECT_EQ(c.At(b[0], b[1]), 0xFFFFFFFFu) << k.Name;
    }
  }
}

TEST(VectorRenderer, ClipBoxLimitsDrawingAndAttachResetsIt) {
  Canvas c(20, 20);
  c.R->SetFillColor(0xFFFFFFFF);
  c.R->SetClipBox(12, 14, 3, 4);  // corners in either order
  c.Rect(-5, -5, 30, 30);
  c.R->DrawPath(0);
  EXPECT_EQ((std::vector<int>{3, 4, 12, 14}), c.Box());
  EXPECT_EQ(c.At(3, 4), 0xFFFFFFFFu);
  EXPECT_EQ(c.At(11, 13), 0xFFFFFFFFu);

  Canvas d(20, 20);
  d.R->SetFillColor(0xFFFFFFFF);
  d.R->SetClipBox(-100, -100, 1000, 1000);  // beyond the surface
  d.Rect(-5, -5, 30, 30);
  d.R->DrawPath(0);
  EXPECT_EQ((std::vector<int>{0, 0, 20, 20}), d.Box());

  Canvas e(20, 20);
  e.R->SetFillColor(0xFFFFFFFF);
  e.R->SetClipBox(0, 0, 2, 2);
  e.R->Attach(e.Px.data(), 20, 20, 80);
  e.Rect(5, 5, 7, 7);
  e.R->DrawPath(0);
  EXPECT_EQ((std::vector<int>{5, 5, 7, 7}), e.Box());

  Canvas f(20, 20);  // the clip box is not transformed
  f.R->SetFillColor(0xFFFFFFFF);
  f.R->Translate(10, 10);
  f.R->SetClipBox(0, 0, 5, 5);
  f.Rect(-10, -10, 10, 10);
  f.R->DrawPath(0);
  EXPECT_EQ((std::vector<int>{0, 0, 5, 5}), f.Box());
}

TEST(VectorRenderer, HitTestUsesNonZeroWindingInPathCoordinates) {
  Canvas c(4, 4);
  c.R->AddEllipse(50, 50, 20, 20, 1);
  c.R->AddEllipse(50, 50, 10, 10, 0);  // a hole
  c.R->AddEllipse(150, 50, 20, 20, 1);
  c.R->AddEllipse(150, 50, 10, 10, 1);  // same direction: no hole
  struct Case {
    double X, Y;
    int Hit;
  } cases[] = {{35, 50, 1}, {50, 50, 0}, {50, 31, 1}, {50, 29, 0}, {71, 50, 0}, {150, 50, 1}, {135, 50, 1},
               {100, 50, 0}, {NAN, 50, 0}, {INFINITY, 50, 0}};
  for (const Case& k : cases) EXPECT_EQ(c.R->HitTest(k.X, k.Y, 0), k.Hit) << k.X << "," << k.Y;
  c.R->Translate(100, 0);  // does not move the path for the test
  EXPECT_EQ(c.R->HitTest(35, 50, 0), 1);
  c.R->ResetPath();
  EXPECT_EQ(c.R->HitTest(35, 50, 0), 0);
  // An open path counts as closed.
  c.R->MoveTo(0, 0);
  c.R->LineTo(10, 0);
  c.R->LineTo(10, 10);
  EXPECT_EQ(c.R->HitTest(8, 2, 0), 1);
  EXPECT_EQ(c.R->HitTest(2, 8, 0), 0);
}

TEST(VectorRenderer, LineJoinsShapeTheOuterCorner) {
  // A right angle at (10, 10) stroked 8 wide: the outer corner square from
  // (6, 6) is full with a miter, cut along x + y = 16 by a bevel and rounded
  // with radius 4 around (10, 10) by a round join. -1: partly covered.
  struct Case {
    int Join;
    int Tip;   // pixel [6, 7)^2
    int Near;  // pixel [7, 8)^2
  } cases[] = {{0, 255, 255}, {1, 0, 0}, {2, 0, -1}};
  for (const Case& k : cases) {
    Canvas c(40, 40);
    c.R->SetLineColor(0xFFFFFFFF);
    c.R->SetLineWidth(8);
    c.R->SetLineJoin(k.Join);
    c.R->MoveTo(10, 30);
    c.R->LineTo(10, 10);
    c.R->LineTo(30, 10);
    c.R->DrawPath(1);
    EXPECT_EQ(c.Alpha(6, 6), k.Tip) << k.Join;
    if (k.Near >= 0) {
      EXPECT_EQ(c.Alpha(7, 7), k.Near) << k.Join;
    } else {
      EXPECT_GT(c.Alpha(7, 7), 0) << k.Join;
      EXPECT_LT(c.Alpha(7, 7), 255) << k.Join;
    }
    EXPECT_EQ(c.Alpha(8, 8), 255) << k.Join;
    EXPECT_EQ(c.Alpha(13, 13), 255) << k.Join;  // inner corner
    EXPECT_EQ(c.Alpha(15, 15), 0) << k.Join;
  }
  // A turn whose miter would be 4.6 line widths long: bevelled at the
  // default limit of 4, mitred at a limit of 5 (tip near x = 63.8).
  for (double limit : {4.0, 5.0}) {
    Canvas c(70, 40);
    c.R->SetLineColor(0xFFFFFFFF);
    c.R->SetLineWidth(6);
    c.R->SetLineJoin(0);
    if (limit != 4) c.R->SetMiterLimit(limit);
    c.R->MoveTo(5, 10);
    c.R->LineTo(50, 20);
    c.R->LineTo(5, 30);
    c.R->DrawPath(1);
    EXPECT_GT(c.Alpha(50, 20), 0);
    EXPECT_EQ(c.Alpha(51, 20), limit == 4 ? 0 : 255);
    EXPECT_EQ(c.Alpha(56, 20), limit == 4 ? 0 : 255);
  }
}

TEST(VectorRenderer, CapsEndTheLines) {
  struct Case {
    kp::VrCap Cap;
    std::vector<int> Box;
    int Corner;  // -1: partly covered
  } cases[] = {{kp::VrCap::Butt, {5, 3, 25, 7}, 0}, {kp::VrCap::Square, {3, 3, 27, 7}, 255},
               {kp::VrCap::Round, {3, 3, 27, 7}, -1}};
  for (const Case& k : cases) {
    Canvas c(30, 10);
    c.R->SetLineColor(0xFFFFFFFF);
    c.R->SetLineWidth(4);
    c.R->SetLineCap(k.Cap);
    c.R->MoveTo(5, 5);
    c.R->LineTo(25, 5);
    c.R->DrawPath(1);
    EXPECT_EQ(k.Box, c.Box());
    EXPECT_EQ(c.Alpha(5, 3), 255);
    if (k.Corner >= 0) {
      EXPECT_EQ(c.Alpha(3, 3), k.Corner);
    } else {
      EXPECT_GT(c.Alpha(3, 3), 0);
      EXPECT_LT(c.Alpha(3, 3), 128);
    }
  }
}

TEST(VectorRenderer, StrokeExtentPlacesTheBandOutsideAndInside) {
  // A square contour from 10 to 30 in either winding; the extent (A, B)
  // covers the band from B - A inside to A outside.
  struct Case {
    double A, B;
    bool Reverse;
    int FirstX, LastX;  // fully covered pixels along row 20, left side
    bool Filled;        // the middle is covered
  } cases[] = {
      {2, 3, false, 8, 10, false}, {2, 3, true, 8, 10, false}, {0, 2, false, 10, 11, false},
      {3, 1, false, 7, 7, false},  {1, -1, false, 9, 9, true},
  };
  for (const Case& k : cases) {
    Canvas c(40, 40);
    c.R->SetLineColor(0xFFFFFFFF);
    c.R->SetLineJoin(0);
    c.R->SetStrokeExtent(k.A, k.B);
    if (k.Reverse) {
      c.R->MoveTo(10, 10);
      c.R->LineTo(10, 30);
      c.R->LineTo(30, 30);
      c.R->LineTo(30, 10);
    } else {
      c.Rect(10, 10, 30, 30);
    }
    c.R->ClosePolygon();
    c.R->DrawPath(1);
    EXPECT_EQ(c.Alpha(k.FirstX - 1, 20), 0) << k.A << " " << k.B;
    EXPECT_EQ(c.Alpha(k.FirstX, 20), 255) << k.A << " " << k.B;
    EXPECT_EQ(c.Alpha(k.LastX, 20), 255) << k.A << " " << k.B;
    EXPECT_EQ(c.Alpha(k.LastX + 1, 20), k.Filled ? 255 : 0) << k.A << " " << k.B;
    EXPECT_EQ(c.Alpha(20, 20), k.Filled ? 255 : 0);
  }
  // SetLineWidth goes back to a centred stroke.
  Canvas c(40, 40);
  c.R->SetLineColor(0xFFFFFFFF);
  c.R->SetStrokeExtent(5, 1);
  c.R->SetLineWidth(2);
  c.Rect(10, 10, 30, 30);
  c.R->DrawPath(1);
  EXPECT_EQ(c.Alpha(8, 20), 0);
  EXPECT_EQ(c.Alpha(9, 20), 255);
  EXPECT_EQ(c.Alpha(10, 20), 255);
  EXPECT_EQ(c.Alpha(11, 20), 0);
}

TEST(VectorRenderer, EllipseDirectionsMakeRings) {
  Canvas c(40, 40);
  c.R->SetFillColor(0xFFFFFFFF);
  c.R->AddEllipse(20, 20, 15, 15, 1);
  c.R->AddEllipse(20, 20, 8, 8, 0);
  c.R->DrawPath(0);
  EXPECT_EQ(c.Alpha(20, 20), 0);
  EXPECT_EQ(c.Alpha(8, 20), 255);
  Canvas d(40, 40);
  d.R->SetFillColor(0xFFFFFFFF);
  d.R->AddEllipse(20, 20, 15, 15, 0);
  d.R->AddEllipse(20, 20, 8, 8, 0);
  d.R->DrawPath(0);
  EXPECT_EQ(d.Alpha(20, 20), 255);
}

TEST(VectorRenderer, ArcToPicksTheArcByItsFlags) {
  // From (10, 20) to (30, 20) with radius 10: the clockwise small arc runs
  // over the top (y < 20 on the screen), the large clockwise one would need a
  // larger radius, so both flags pick half circles on one side or the other.
  struct Case {
    bool Large, Sweep;
    bool Top;
  } cases[] = {{false, true, true}, {false, false, false}, {true, true, true}, {true, false, false}};
  for (const Case& k : cases) {
    Canvas c(40, 40);
    c.R->SetFillColor(0xFFFFFFFF);
    c.R->MoveTo(10, 20);
    c.R->ArcTo(10, 10, 0, k.Large, k.Sweep, 30, 20);
    c.R->ClosePolygon();
    c.R->DrawPath(0);
    EXPECT_EQ(c.Alpha(20, 12), k.Top ? 255 : 0);
    EXPECT_EQ(c.Alpha(20, 27), k.Top ? 0 : 255);
  }
  // A quarter: clockwise small arc from (30, 20) to (20, 30) around (20, 20).
  Canvas c(40, 40);
  c.R->SetFillColor(0xFFFFFFFF);
  c.R->MoveTo(20, 20);
  c.R->LineTo(30, 20);
  c.R->ArcTo(10, 10, 0, false, true, 20, 30);
  c.R->ClosePolygon();
  c.R->DrawPath(0);
  EXPECT_EQ(c.Alpha(24, 24), 255);
  EXPECT_EQ(c.Alpha(15, 24), 0);
  EXPECT_EQ(c.Alpha(24, 15), 0);
  EXPECT_EQ(c.Alpha(28, 28), 0);  // outside the radius
}

TEST(VectorRenderer, GradientTablesHoldColoursTimes128) {
  Canvas c(10, 4);
  EXPECT_NE(c.R->GradientTable(0), nullptr);
  EXPECT_NE(c.R->GradientTable(1), nullptr);
  EXPECT_NE(c.R->GradientTable(0), c.R->GradientTable(1));
  EXPECT_EQ(c.R->GradientTable(2), nullptr);
  EXPECT_EQ(c.R->GradientTable(-1), nullptr);
  int16_t* t = c.R->GradientTable(1);
  for (int i = 0; i < 256; ++i) {
    // left half: red 10 green 20 blue 30; right half: out-of-range values clamp
    bool left = i < 128;
    t[4 * i + 0] = left ? 10 * 128 : -500;
    t[4 * i + 1] = left ? 20 * 128 : 32767;
    t[4 * i + 2] = left ? 30 * 128 : 100 * 128 + 63;
    t[4 * i + 3] = 255 * 128;
  }
  c.R->SetLinearGradient(0, 0, 10, 0, 1);
  c.Rect(0, 0, 10, 4);
  c.R->DrawPath(0);
  EXPECT_EQ(c.At(0, 0), 0xFF0A141Eu);
  EXPECT_EQ(c.At(4, 2), 0xFF0A141Eu);
  EXPECT_EQ(c.At(5, 2), 0xFF00FF64u);
  EXPECT_EQ(c.At(9, 3), 0xFF00FF64u);
  // The line paint uses table 0, which is still zero: transparent, nothing drawn.
  Canvas d(10, 4, 0xFF123456);
  d.R->SetLinearGradient(0, 0, 10, 0, 0);
  d.Rect(0, 0, 10, 4);
  d.R->DrawPath(3);
  EXPECT_EQ(d.At(5, 2), 0xFF123456u);
  // SetFillColor makes the paint solid again.
  c.R->SetFillColor(0xFF000000);
  c.R->DrawPath(0);
  EXPECT_EQ(c.At(5, 2), 0xFF000000u);
}

TEST(VectorRenderer, GradientSpreadsFollowTheirGeometry) {
  auto ramp = [](int16_t* t) {
    for (int i = 0; i < 256; ++i) {
      t[4 * i] = static_cast<int16_t>(i * 128);  // red = entry index
      t[4 * i + 1] = t[4 * i + 2] = 0;
      t[4 * i + 3] = 255 * 128;
    }
  };
  auto red = [](uint32_t p) { return static_cast<int>((p >> 16) & 255); };
  {  // linear, padded beyond its ends, along a vertical line
    Canvas c(4, 40);
    ramp(c.R->GradientTable(1));
    c.R->SetLinearGradient(0, 10, 0, 30, 1);
    c.Rect(0, 0, 4, 40);
    c.R->DrawPath(0);
    EXPECT_EQ(red(c.At(1, 2)), 0);
    EXPECT_EQ(red(c.At(1, 35)), 255);
    EXPECT_EQ(red(c.At(1, 20)), 134);  // t = 10.5 / 20 -> entry 134
    EXPECT_EQ(red(c.At(3, 20)), 134);
  }
  {  // circular and radial with aspect: equal entries on the ellipse of radii (R * Aspect, R)
    Canvas c(80, 80);
    ramp(c.R->GradientTable(1));
    c.R->SetRadialGradient(40, 40, 20, 0, 2, 1);
    c.Rect(0, 0, 80, 80);
    c.R->DrawPath(0);
    // entry = floor(256 * distance / 20) with the horizontal distance halved
    EXPECT_EQ(red(c.At(39, 39)), 7);    // (-0.25, -0.5): 0.559
    EXPECT_EQ(red(c.At(58, 39)), 118);  // (9.25, -0.5): 9.264
    EXPECT_EQ(red(c.At(39, 49)), 121);  // (-0.25, 9.5): 9.503
    EXPECT_EQ(red(c.At(49, 39)), 61);   // (4.75, -0.5): 4.776
    EXPECT_EQ(red(c.At(79, 39)), 252);  // (19.75, -0.5): 19.756
    Canvas d(80, 80);
    ramp(d.R->GradientTable(1));
    d.R->SetCircularGradient(40, 40, 20, 1);
    d.Rect(0, 0, 80, 80);
    d.R->DrawPath(0);
    EXPECT_EQ(red(d.At(49, 39)), 121);
    EXPECT_EQ(red(d.At(39, 49)), 121);
    EXPECT_EQ(red(d.At(58, 39)), 236);  // (18.5, -0.5): 18.507
  }
  {  // the gradient moves with the transformation in force when drawing
    Canvas c(4, 40), d(4, 40);
    ramp(c.R->GradientTable(1));
    ramp(d.R->GradientTable(1));
    c.R->SetLinearGradient(0, 10, 0, 30, 1);
    c.Rect(0, -10, 4, 40);
    c.R->Translate(0, 5);
    c.R->DrawPath(0);
    d.R->SetLinearGradient(0, 15, 0, 35, 1);
    d.Rect(0, -5, 4, 45);
    d.R->DrawPath(0);
    EXPECT_EQ(c.Px, d.Px);
  }
}

TEST(VectorRenderer, QualityScaleChangesCurveFlattening) {
  auto draw = [](double q) {
    Canvas c(70, 70);
    if (q > 0) c.R->SetQualityScale(q);
    c.R->SetFillColor(0xFFFFFFFF);
    c.R->AddEllipse(35, 35, 30, 30, 1);
    c.R->DrawPath(0);
    return c.Px;
  };
  auto diff = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    long s = 0;
    for (size_t i = 0; i < a.size(); ++i) s += std::abs(static_cast<int>(a[i] >> 24) - static_cast<int>(b[i] >> 24));
    return s;
  };
  std::vector<uint32_t> normal = draw(0), coarse = draw(0.02), fine = draw(4), bad = draw(-1);
  EXPECT_GT(diff(normal, coarse), 5000);
  EXPECT_LT(diff(normal, fine), 400);
  EXPECT_EQ(normal, bad);  // ignored
}

TEST(VectorRenderer, ManyShapesInOneRowInAnyOrder) {
  // Squares in shuffled order put many interleaved cell runs into the same
  // rows; every pixel must still get exactly its own coverage.
  for (int count : {10, 40, 150}) {
    std::vector<int> xs;
    for (int i = 0; i < count; ++i) xs.push_back(2 * i);
    for (int i = count - 1; i > 0; --i) std::swap(xs[i], xs[(i * 7919 + 13) % (i + 1)]);
    Canvas c(2 * count + 2, 6);
    c.R->SetFillColor(0xFFFFFFFF);
    for (int x : xs) {
      c.Rect(x + 0.25, 1, x + 0.75, 2.5);  // half a pixel wide
      c.Rect(x + 1, 3, x + 2, 5);          // the whole next pixel
    }
    c.R->DrawPath(0);
    for (int x = 0; x < 2 * count; ++x) {
      const bool even = x % 2 == 0;
      EXPECT_EQ(c.Alpha(x, 1), even ? 128 : 0) << count << " " << x;
      EXPECT_EQ(c.Alpha(x, 2), even ? 64 : 0) << count << " " << x;
      EXPECT_EQ(c.Alpha(x, 3), even ? 0 : 255) << count << " " << x;
    }
  }
}

TEST(VectorRenderer, BottomUpStorageWithNegativeStride) {
  std::vector<uint32_t> px(10 * 6, 0);
  kp::IVectorRenderer* r = AggCreateInstance();
  // Row 0 is the last row in memory.
  r->Attach(px.data() + 5 * 10, 10, 6, -40);
  r->SetFillColor(0xFFFFFFFF);
  r->MoveTo(0, 0);
  r->LineTo(10, 0);
  r->LineTo(10, 1);
  r->LineTo(0, 1);
  r->DrawPath(0);
  r->Release();
  EXPECT_EQ(px[5 * 10 + 3], 0xFFFFFFFFu);
  EXPECT_EQ(px[0 * 10 + 3], 0u);
}

}  // namespace
