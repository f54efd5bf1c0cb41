/*
 * Draws vector paths into a 32-bit pixel buffer supplied by the caller. Paths are recorded in
 * their own coordinates; DrawPath flattens them to polylines, turns these into fill or stroke
 * polygons, and FillPolygons applies the matrix, rasterises within the clip box and paints spans.
 * Paint 0 serves lines and paint 1 fills, each with its own gradient table. Attach must come
 * before drawing and before SetClipBox, because it resets the clip. Scratch buffers are members
 * reused between calls, so one instance cannot draw from two threads at once.
 */
#include "graphics/vector/VectorRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "graphics/vector/VectorRendererObject_p.h"

namespace kp {

namespace {
// 2^20 * 256 = 2^28, which still fits a 32-bit int.
constexpr int kMaxSide = 1 << 20;  // keeps 1/256 pixel coordinates in range
}

TVectorRenderer::TVectorRenderer() {
  Stroke.Join = VrJoin::Round;
  Stroke.Cap = VrCap::Butt;
  Stroke.MiterLimit = 4;
}

// There is no reference count: one call destroys the object, which must therefore come from new.
void TVectorRenderer::Release() { delete this; }

// Keeps the pointer without copying, so the buffer must outlive all drawing. Unusable arguments
// detach the surface, and DrawPath then does nothing. S is the distance between rows in bytes.
void TVectorRenderer::Attach(void* B, int W, int H, int S) {
  if (!B || W <= 0 || H <= 0 || W > kMaxSide || H > kMaxSide) {
    Bits = nullptr;
    Width = Height = Stride = 0;
  } else {
    Bits = static_cast<uint8_t*>(B);
    Width = W;
    Height = H;
    Stride = S;
  }
  ClipX0 = ClipY0 = 0;
  ClipX1 = Width;
  ClipY1 = Height;
}

// Replaces the whole descriptor, so a gradient set earlier for fills is dropped.
void TVectorRenderer::SetFillColor(uint32_t C) {
  Paints[1] = VrPaintDesc{};
  Paints[1].Colour = C;
}

void TVectorRenderer::SetLineColor(uint32_t C) {
  Paints[0] = VrPaintDesc{};
  Paints[0].Colour = C;
}

// Also cancels SetStrokeExtent; whichever of the two was called last decides the stroke.
void TVectorRenderer::SetLineWidth(double W) {
  LineWidth = W;
  UseExtent = false;
}

void TVectorRenderer::SetLineJoin(int V) {
  Stroke.Join = V == 0 ? VrJoin::Miter : (V == 1 ? VrJoin::Bevel : VrJoin::Round);
}

void TVectorRenderer::ResetTransform() { Mtx = VrAffine{}; }

// Like Scale and Translate, this combines a new matrix with the current one, so the order of the
// calls matters.
void TVectorRenderer::Rotate(double Angle) {
  VrAffine r;
  r.A = std::cos(Angle);
  r.B = std::sin(Angle);
  r.C = -r.B;
  r.D = r.A;
  Mtx.Then(r);
}

void TVectorRenderer::Scale(double SX, double SY) {
  VrAffine s;
  s.A = SX;
  s.D = SY;
  Mtx.Then(s);
}

void TVectorRenderer::Translate(double DX, double DY) {
  VrAffine t;
  t.E = DX;
  t.F = DY;
  Mtx.Then(t);
}

void TVectorRenderer::ResetPath() { Path.Reset(); }
void TVectorRenderer::MoveTo(double X, double Y) { Path.MoveTo(X, Y); }
void TVectorRenderer::LineTo(double X, double Y) { Path.LineTo(X, Y); }
void TVectorRenderer::ArcTo(double RX, double RY, double Angle, bool LargeArc, bool Sweep, double X, double Y) {
  Path.ArcTo(RX, RY, Angle, LargeArc, Sweep, X, Y);
}
void TVectorRenderer::QuadTo(double CX, double CY, double X, double Y) { Path.QuadTo(CX, CY, X, Y); }
void TVectorRenderer::CubicTo(double C1X, double C1Y, double C2X, double C2Y, double X, double Y) {
  Path.CubicTo(C1X, C1Y, C2X, C2Y, X, Y);
}
void TVectorRenderer::AddEllipse(double CX, double CY, double RX, double RY, int Direction) {
  Path.AddEllipse(CX, CY, RX, RY, Direction);
}
void TVectorRenderer::ClosePolygon() { Path.Close(); }

// Hands out the internal table for the caller to fill. It is read at drawing time, and setting a
// colour or gradient does not clear it.
int16_t* TVectorRenderer::GradientTable(int Index) {
  return Index == 0 || Index == 1 ? Tables[Index] : nullptr;
}

void TVectorRenderer::SetLinearGradient(double X1, double Y1, double X2, double Y2, int Index) {
  if (Index != 0 && Index != 1) return;
  VrPaintDesc& p = Paints[Index];
  p = VrPaintDesc{};
  p.K = VrPaintDesc::Linear;
  p.X1 = X1;
  p.Y1 = Y1;
  p.X2 = X2;
  p.Y2 = Y2;
}

void TVectorRenderer::SetCircularGradient(double CX, double CY, double Radius, int Index) {
  if (Index != 0 && Index != 1) return;
  VrPaintDesc& p = Paints[Index];
  p = VrPaintDesc{};
  p.K = VrPaintDesc::Circular;
  p.CX = CX;
  p.CY = CY;
  p.Radius = Radius;
}

// The unnamed fourth argument is ignored.
void TVectorRenderer::SetRadialGradient(double CX, double CY, double Radius, double, double Aspect, int Index) {
  if (Index != 0 && Index != 1) return;
  VrPaintDesc& p = Paints[Index];
  p = VrPaintDesc{};
  p.K = VrPaintDesc::Radial;
  p.CX = CX;
  p.CY = CY;
  p.Radius = Radius;
  p.Aspect = Aspect;
}

// Corners may come in any order, and NaN becomes 0 so that later comparisons and integer casts
// stay defined. X values 50 and 20 give the range 20 to 50.
void TVectorRenderer::SetClipBox(double X1, double Y1, double X2, double Y2) {
  auto fix = [](double v) { return std::isnan(v) ? 0.0 : v; };
  X1 = fix(X1);
  Y1 = fix(Y1);
  X2 = fix(X2);
  Y2 = fix(Y2);
  ClipX0 = std::min(X1, X2);
  ClipX1 = std::max(X1, X2);
  ClipY0 = std::min(Y1, Y2);
  ClipY1 = std::max(Y1, Y2);
}

void TVectorRenderer::SetQualityScale(double Factor) {
  if (std::isfinite(Factor) && Factor > 0) Quality = std::min(std::max(Factor, 0.05), 20.0);
}

void TVectorRenderer::SetStrokeExtent(double A, double B) {
  UseExtent = true;
  ExtentA = A;
  ExtentB = B;
}

// Flattening happens before the matrix is applied, so the tolerance is divided by its scale: with
// scale 4 and quality 2 it is kTolerance / 8. The negated test also catches NaN; 0 means that
// nothing can be drawn.
double TVectorRenderer::PathTolerance() const {
  double s = Mtx.ScaleFactor();
  if (!(s > 0)) return 0;
  return kTolerance / Quality / s;
}

// Tests a point in path coordinates, not surface pixels, by the nonzero winding rule. Open
// polylines are treated as closed. It overwrites Flat, just as DrawPath does.
int TVectorRenderer::HitTest(double X, double Y, int) {
  if (!std::isfinite(X) || !std::isfinite(Y) || Path.Empty()) return 0;
  double tol = PathTolerance();
  Path.Flatten(tol > 0 ? tol : kTolerance, Flat);
  int winding = 0;
  for (const VrPolyline& l : Flat.Lines) {
    const VrPoint* p = Flat.Points.data() + l.Start;
    for (int i = 0; i < l.Count; ++i) {
      const VrPoint& a = p[i];
      const VrPoint& b = p[i + 1 == l.Count ? 0 : i + 1];
      double side = (b.X - a.X) * (Y - a.Y) - (X - a.X) * (b.Y - a.Y);
      // Each edge includes its lower Y and excludes its upper one, so a vertex shared by two edges
      // is not counted twice. For the square (0,0), (10,0), (10,10), (0,10) and point (5,5), only
      // the edge at X = 10 counts: side is 50 and winding becomes 1.
      if (a.Y <= Y) {
        if (b.Y > Y && side > 0) ++winding;
      } else if (b.Y <= Y && side < 0) {
        --winding;
      }
    }
  }
  return winding != 0 ? 1 : 0;
}

// Transforms the polygons to surface pixels, rasterises them within the
// clip box and paints the coverage with paint number Paint.
void TVectorRenderer::FillPolygons(const VrPolygons& P, int PaintIndex) {
  if (!Bits || P.Sizes.empty()) return;
  // Clip edges round to the nearest pixel, 10.5 to 11, and are limited to the surface while still
  // doubles, so huge values never reach the cast.
  const int x0 = static_cast<int>(std::max(0.0, std::min<double>(Width, std::floor(ClipX0 + 0.5))));
  const int x1 = static_cast<int>(std::max(0.0, std::min<double>(Width, std::floor(ClipX1 + 0.5))));
  const int y0 = static_cast<int>(std::max(0.0, std::min<double>(Height, std::floor(ClipY0 + 0.5))));
  const int y1 = static_cast<int>(std::max(0.0, std::min<double>(Height, std::floor(ClipY1 + 0.5))));
  if (x1 <= x0 || y1 <= y0) return;
  VrAffine inv;
  // The painter needs the way back from pixels to path coordinates, so a matrix without an inverse
  // draws nothing.
  if (!Mtx.Invert(inv)) return;
  if (!Painter.Prepare(Paints[PaintIndex], Tables[PaintIndex], inv)) return;
  Raster.Reset(x0, y0, x1, y1);
  Device.Points.resize(P.Points.size());
  for (size_t i = 0; i < P.Points.size(); ++i) Device.Points[i] = Mtx.Apply(P.Points[i]);
  size_t at = 0;
  for (int n : P.Sizes) {
    Raster.AddPolygon(Device.Points.data() + at, n);
    at += n;
  }
  uint8_t* bits = Bits;
  const int stride = Stride;
  Raster.Sweep([&](int y, const VrSpan* spans, int count) {
    Painter.Row(reinterpret_cast<uint32_t*>(bits + static_cast<ptrdiff_t>(y) * stride), y, spans, count);
  });
}

void TVectorRenderer::Fill(const VrFlatPath& F, int PaintIndex) {
  Polys.Clear();
  for (const VrPolyline& l : F.Lines) {
    // Fewer than three points enclose no area.
    if (l.Count < 3) continue;
    Polys.Points.insert(Polys.Points.end(), F.Points.begin() + l.Start, F.Points.begin() + l.Start + l.Count);
    Polys.Sizes.push_back(l.Count);
  }
  FillPolygons(Polys, PaintIndex);
}

// Expects a positive tolerance, which DrawPath has checked. The source is read from F or Moved,
// never written to F, so Flat stays valid.
void TVectorRenderer::StrokePath(const VrFlatPath& F, int PaintIndex) {
  const double tol = PathTolerance();
  Stroke.Tolerance = tol;
  const VrFlatPath* src = &F;
  double width = LineWidth;
  if (UseExtent) {
    // A negative ExtentB asks for no line at all: the outline moved by ExtentA is filled instead.
    if (ExtentB < 0) {
      Stroker.Offset(F, ExtentA, Stroke.MiterLimit, Moved);
      Fill(Moved, PaintIndex);
      return;
    }
    width = ExtentB;
    // ExtentA is the far edge of the line and ExtentB its width. With 3 and 2 the centre is 3 - 1
    // = 2, and the stroke covers offsets 1 to 3.
    double centre = ExtentA - ExtentB / 2;
    if (centre != 0) {
      Stroker.Offset(F, centre, Stroke.MiterLimit, Moved);
      src = &Moved;
    }
  }
  if (!(width > 0)) return;
  Stroke.HalfWidth = width / 2;
  Polys.Clear();
  Stroker.Stroke(*src, Stroke, Polys);
  FillPolygons(Polys, PaintIndex);
}

// The path is kept afterwards, so it can be drawn again until ResetPath. Modes other than 0, 1, 3
// and 5 are ignored.
void TVectorRenderer::DrawPath(int Mode) {
  if (!Bits || Path.Empty() || !Mtx.IsFinite()) return;
  if (Mode != 0 && Mode != 1 && Mode != 3 && Mode != 5) return;
  const double tol = PathTolerance();
  if (!(tol > 0)) return;
  Path.Flatten(tol, Flat);
  switch (Mode) {
    case 0:
      Fill(Flat, 1);
      break;
    case 1:
      StrokePath(Flat, 0);
      break;
    case 3:
      Fill(Flat, 0);
      break;
    // The fill goes first so that the line lies on top of it.
    case 5:
      Fill(Flat, 1);
      StrokePath(Flat, 0);
      break;
  }
}

}  // namespace kp

// Returns null when memory runs out instead of throwing across the C interface; the caller ends
// the object with Release.
extern "C" kp::IVectorRenderer* AggCreateInstance() { return new (std::nothrow) kp::TVectorRenderer(); }
