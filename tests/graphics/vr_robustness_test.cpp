// Bad input never crashes the renderer nor makes it write outside the rows
// it was given: non-finite and huge coordinates, degenerate shapes, empty
// paths, missing or zero-sized storage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "graphics/vector/VectorRenderer.h"

namespace {

// Quiet NaN compares false with everything, itself included, so a range check written as "x < lo
// or x > hi" lets it through. That makes it a different test from infinity, which ordinary
// comparisons do catch.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Differs from both the cleared pixels (0) and the opaque white fill, so an overwritten guard word
// shows up.
constexpr uint32_t kGuard = 0xDEADBEEF;

// A 24 x 16 surface whose rows are 32 words apart inside a larger block:
// everything outside the 24 used words of each row must stay untouched.
struct Guarded {
  // W, H and Pitch count 32-bit words, so the block holds 64 * 2 + 32 * 16 = 640 words. Margin
  // puts 64 guard words before the first row and 64 after the last, and each row ends in 8 more.
  static constexpr int W = 24, H = 16, Pitch = 32, Margin = 64;
  std::vector<uint32_t> Block;
  kp::IVectorRenderer* R;
  Guarded() : Block(Margin * 2 + Pitch * H, kGuard) {
    // Only the visible words are cleared; the rest keep kGuard from the constructor's fill.
    // Painted relies on this start at zero.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) Block[Margin + y * Pitch + x] = 0;
    R = AggCreateInstance();
    // Attach takes the stride in bytes, hence 32 words * 4 = 128. The renderer draws straight into
    // Block, so Block must not be resized while R is attached.
    R->Attach(Block.data() + Margin, W, H, Pitch * 4);
  }
  // The destructor body runs before the members are destroyed, so the renderer is released while
  // its pixels still exist.
  ~Guarded() { R->Release(); }
  bool GuardsIntact() const {
    for (size_t i = 0; i < Block.size(); ++i) {
      // Offset from the first visible word, signed because the leading margin gives negative
      // values. Word 64 + 24 = 88 has offset 24, the first padding word of row 0, and must still
      // hold the guard.
      long off = static_cast<long>(i) - Margin;
      bool inside = off >= 0 && off < Pitch * H && off % Pitch < W;
      if (!inside && Block[i] != kGuard) return false;
    }
    return true;
  }
  // Counts the visible words that are no longer zero, at most 24 * 16 = 384. The amount of
  // coverage does not matter, only whether something was drawn.
  int Painted() const {
    int n = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) n += Block[Margin + y * Pitch + x] != 0;
    return n;
  }
};

using Draw = std::function<void(kp::IVectorRenderer*)>;

// Adds one closed rectangle as a subpath and leaves earlier ones in place, so two calls build a
// path of two squares.
void Square(kp::IVectorRenderer* r, double l, double t, double rr, double b) {
  r->MoveTo(l, t);
  r->LineTo(rr, t);
  r->LineTo(rr, b);
  r->LineTo(l, b);
  r->ClosePolygon();
}

TEST(VectorRendererRobustness, BadGeometryStaysInsideTheSurface) {
  struct Case {
    const char* Name;
    Draw Build;
    bool Paints;  // whether something must still be painted
  } cases[] = {
      {"nan point", [](kp::IVectorRenderer* r) { Square(r, 2, 2, kNaN, 10); }, false},
      {"inf point", [](kp::IVectorRenderer* r) { Square(r, 2, 2, kInf, 10); }, false},
      {"nan subpath beside a good one",
       [](kp::IVectorRenderer* r) {
         // The bad square comes first: the good one after it must still be painted, so a NaN may
         // not spoil the rest of the path.
         Square(r, kNaN, 2, 5, 5);
         Square(r, 8, 8, 12, 12);
       },
       true},
      {"huge coordinates", [](kp::IVectorRenderer* r) { Square(r, -1e30, -1e30, 1e30, 1e30); }, true},
      {"huge slanted edges",
       [](kp::IVectorRenderer* r) {
         // Near the surface the first edge runs at y = 6, halfway between 5 and 7, and the third
         // corner lies far below. The rows under y = 6 are therefore inside the triangle and must
         // be painted.
         r->MoveTo(-1e12, 5);
         r->LineTo(1e12, 7);
         r->LineTo(3, 1e15);
         r->ClosePolygon();
       },
       true},
      {"enormous coordinates", [](kp::IVectorRenderer* r) { Square(r, -1e300, -1e300, 1e300, 1e300); }, true},
      {"far outside", [](kp::IVectorRenderer* r) { Square(r, 1e9, 1e9, 1e9 + 5, 1e9 + 5); }, false},
      {"left of the surface", [](kp::IVectorRenderer* r) { Square(r, -50, 2, -10, 10); }, false},
      {"crossing every border", [](kp::IVectorRenderer* r) { Square(r, -3.3, -2.7, 30.1, 19.9); }, true},
      {"nan curve", [](kp::IVectorRenderer* r) {
         r->MoveTo(1, 1);
         // Both curves end at finite points. Joining those by straight lines would give a visible
         // triangle (1,1), (10,10), (2,10), so expecting no paint means a bad control point does
         // not turn a curve into a line.
         r->CubicTo(kNaN, 2, 3, kInf, 10, 10);
         r->QuadTo(kInf, kInf, 2, 10);
         r->ClosePolygon();
       }, false},
      {"huge curve", [](kp::IVectorRenderer* r) {
         r->MoveTo(1, 1);
         r->CubicTo(1e18, -1e18, -1e18, 1e18, 10, 10);
         r->ClosePolygon();
       }, true},
      {"nan ellipse", [](kp::IVectorRenderer* r) { r->AddEllipse(10, 8, kNaN, 5, 1); }, false},
      {"huge ellipse", [](kp::IVectorRenderer* r) { r->AddEllipse(10, 8, 1e12, 1e12, 1); }, true},
      {"zero ellipse", [](kp::IVectorRenderer* r) { r->AddEllipse(10, 8, 0, 0, 1); }, false},
      {"nan arc falls back to a line", [](kp::IVectorRenderer* r) {
         r->MoveTo(2, 2);
         // An arc does fall back to a line: the path becomes the triangle (2,2), (12,12), (2,12),
         // which has area and must be painted.
         r->ArcTo(kNaN, kInf, kNaN, true, true, 12, 12);
         r->LineTo(2, 12);
         r->ClosePolygon();
       }, true},
      {"arc with zero radius is a line", [](kp::IVectorRenderer* r) {
         r->MoveTo(2, 2);
         r->ArcTo(0, 0, 0, false, true, 12, 12);
         r->LineTo(2, 12);
         r->ClosePolygon();
       }, true},
      {"tiny arc radius grows to fit", [](kp::IVectorRenderer* r) {
         r->MoveTo(2, 8);
         // The end points are 18 apart, so the radius has to grow from 0.5 to at least 9. Were the
         // arc flattened to a line instead, the closed shape would have no area and nothing would
         // be painted.
         r->ArcTo(0.5, 0.5, 0, false, true, 20, 8);
         r->ClosePolygon();
       }, true},
      {"single point", [](kp::IVectorRenderer* r) { r->MoveTo(5, 5); }, false},
      {"empty path", [](kp::IVectorRenderer*) {}, false},
      {"curves without a start", [](kp::IVectorRenderer* r) {
         // No MoveTo comes first, yet the curves must still produce a shape that paints.
         r->QuadTo(10, 10, 20, 0);
         r->CubicTo(5, 5, 6, 6, 0, 10);
       }, true},
  };
  for (const Case& k : cases) {
    for (int mode : {0, 1, 5}) {
      // A new surface and renderer for each case and mode, so no path, setting or pixel carries
      // over.
      Guarded g;
      g.R->SetFillColor(0xFFFFFFFF);
      g.R->SetLineColor(0xFF808080);
      g.R->SetLineWidth(3);
      k.Build(g.R);
      g.R->DrawPath(mode);
      EXPECT_TRUE(g.GuardsIntact()) << k.Name << " mode " << mode;
      // The Paints flag describes mode 0 alone. The other modes are held only to the guards.
      if (mode == 0) {
        if (k.Paints) {
          EXPECT_GT(g.Painted(), 0) << k.Name;
        } else {
          EXPECT_EQ(g.Painted(), 0) << k.Name;
        }
      }
      (void)g.R->HitTest(5, 5, 0);
    }
  }
}

TEST(VectorRendererRobustness, BadStrokesAndSettings) {
  // Each entry spoils one setting, or one call's worth of arguments; the path drawn afterwards is
  // the same for all of them.
  const Draw settings[] = {
      [](kp::IVectorRenderer* r) { r->SetLineWidth(kNaN); },
      [](kp::IVectorRenderer* r) { r->SetLineWidth(kInf); },
      [](kp::IVectorRenderer* r) { r->SetLineWidth(-4); },
      [](kp::IVectorRenderer* r) { r->SetLineWidth(1e9); },
      [](kp::IVectorRenderer* r) { r->SetLineWidth(1e-9); },
      [](kp::IVectorRenderer* r) { r->SetStrokeExtent(kNaN, kNaN); },
      [](kp::IVectorRenderer* r) { r->SetStrokeExtent(1e9, -1); },
      [](kp::IVectorRenderer* r) { r->SetStrokeExtent(-1e9, 1e9); },
      [](kp::IVectorRenderer* r) { r->Scale(0, 0); },
      [](kp::IVectorRenderer* r) { r->Scale(kNaN, 1); },
      [](kp::IVectorRenderer* r) { r->Scale(1e300, 1e300); },
      [](kp::IVectorRenderer* r) { r->Scale(1e-300, 1e-300); },
      [](kp::IVectorRenderer* r) { r->Rotate(kInf); },
      [](kp::IVectorRenderer* r) { r->Translate(kNaN, 0); },
      [](kp::IVectorRenderer* r) { r->SetClipBox(kNaN, kNaN, kInf, -kInf); },
      [](kp::IVectorRenderer* r) { r->SetQualityScale(kNaN); },
      [](kp::IVectorRenderer* r) { r->SetQualityScale(1e300); },
      [](kp::IVectorRenderer* r) { r->SetLineJoin(-7); },
      [](kp::IVectorRenderer* r) { r->SetRadialGradient(5, 5, 0, 0, 0, 1); },
      [](kp::IVectorRenderer* r) { r->SetRadialGradient(kNaN, 5, kInf, 0, kNaN, 1); },
      [](kp::IVectorRenderer* r) { r->SetLinearGradient(3, 3, 3, 3, 1); },
      [](kp::IVectorRenderer* r) { r->SetCircularGradient(3, 3, -1, 1); },
      [](kp::IVectorRenderer* r) { r->SetLinearGradient(0, 0, 0, 1, 7); },
  };
  for (size_t i = 0; i < sizeof(settings) / sizeof(settings[0]); ++i) {
    for (int mode : {0, 1, 3, 5}) {
      Guarded g;
      int16_t* t = g.R->GradientTable(1);
      // Fills the table with steep values of both signs. The products outgrow 16 bits and wrap:
      // entry 647 is 32759, entry 648 would be 32856 and becomes -32680.
      for (int e = 0; e < 1024; ++e) t[e] = static_cast<int16_t>(e * 97 - 30000);
      g.R->SetFillColor(0xFFFFFFFF);
      g.R->SetLineColor(0xFF808080);
      settings[i](g.R);
      // The join cycles through 0, 1 and 2 with the index, which spreads the three values over the
      // settings.
      g.R->SetLineJoin(static_cast<int>(i % 3));
      g.R->MoveTo(3, 3);
      g.R->LineTo(20, 4);
      g.R->QuadTo(2, 8, 20, 13);
      g.R->LineTo(20, 13);  // a repeated point
      g.R->LineTo(3, 3);    // back onto the start: a cusp
      g.R->ClosePolygon();
      g.R->AddEllipse(12, 8, 3, 2, 0);
      g.R->DrawPath(mode);
      // Only the guards are checked, since the list does not say what a given setting should
      // paint.
      EXPECT_TRUE(g.GuardsIntact()) << "setting " << i << " mode " << mode;
    }
  }
}

TEST(VectorRendererRobustness, MissingOrEmptyStorageDrawsNothing) {
  uint32_t px[4] = {0, 0, 0, 0};
  struct Case {
    void* Bits;
    int W, H, Stride;
  } cases[] = {{nullptr, 2, 2, 8}, {px, 0, 2, 8}, {px, 2, 0, 8}, {px, -3, 2, 8}, {px, 2, -1, 8}, {px, 1 << 30, 1, 0}};
  // The last case is about overflow: a row of 2^30 pixels takes 2^32 bytes, which wraps to 0 in
  // 32-bit arithmetic and would then seem to fit a stride of 0.
  for (const Case& k : cases) {
    kp::IVectorRenderer* r = AggCreateInstance();
    r->Attach(k.Bits, k.W, k.H, k.Stride);
    r->SetFillColor(0xFFFFFFFF);
    // Covers the whole 2 x 2 surface, so a case wrongly accepted would leave white in px.
    Square(r, -10, -10, 10, 10);
    r->DrawPath(0);
    r->DrawPath(5);
    r->Release();
    for (uint32_t p : px) EXPECT_EQ(p, 0u);
  }
  // Never attached at all.
  kp::IVectorRenderer* r = AggCreateInstance();
  Square(r, 0, 0, 5, 5);
  r->DrawPath(0);
  // The point lies inside the square. The hit must be found from the path alone, as there are no
  // pixels, and the path must outlast DrawPath.
  EXPECT_EQ(r->HitTest(1, 1, 0), 1);
  r->Release();
}

}  // namespace
