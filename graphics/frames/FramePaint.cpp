/*
 * Feeds frame outlines and chevrons to the surface's vector renderer and hands classic frames and
 * borders to the system layer. An outline goes from frame description to corner shape to path
 * operations, which an adapter forwards to the renderer. The renderer holds one current path, so
 * building an outline, hit testing and drawing a chevron each replace what was there. Classic
 * frames fall back to the surface primitives when the system layer declines them.
 */
#include "graphics/frames/FramePaint.h"

#include <cmath>

#include "base/KPMath.h"
#include "graphics/frames/CornerPath_p.h"
#include "graphics/frames/CornerStyles.h"
#include "graphics/frames/FrameClassic_p.h"
#include "graphics/frames/FramePaintPlatform.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

class TRendererPathSink : public TCornerPathSink {
 public:
  explicit TRendererPathSink(IVectorRenderer& R) : R(R) {}
  void ResetPath() override { R.ResetPath(); }
  void MoveTo(double X, double Y) override { R.MoveTo(X, Y); }
  void LineTo(double X, double Y) override { R.LineTo(X, Y); }
  void CubicTo(double a, double b, double c, double d, double x, double y) override {
    R.CubicTo(a, b, c, d, x, y);
  }
  void ClosePolygon() override { R.ClosePolygon(); }

 private:
  IVectorRenderer& R;
};

// Halving of a whole number, rounded down.
int32_t HalfDown(int32_t V) { return static_cast<int32_t>(std::floor(V / 2.0)); }

}  // namespace

void BuildCornerPath(TDIB& Surface, const TCornerShape& Shape) {
  IVectorRenderer* R = Surface.Renderer();
  if (!R) return;
  // The sink only borrows the renderer, so it must not outlive this call.
  TRendererPathSink sink(*R);
  BuildCornerPath(sink, Shape);
}

void BuildFramePath(const TFrameDesc& Frame, TDIB& Surface) {
  if (HasNoOutline(Frame.Corners)) return;
  TCornerShape shape;
  ComputeCorners(Frame, shape);
  BuildCornerPath(Surface, shape);
}

bool FrameHitTest(const TFrameDesc& Frame, TDIB& Surface, double X, double Y) {
  IVectorRenderer* R = Surface.Renderer();
  // Without an outline BuildFramePath leaves the previous path in place, and the test would then
  // answer for that stale shape.
  if (!R || HasNoOutline(Frame.Corners)) return false;
  BuildFramePath(Frame, Surface);
  return R->HitTest(X, Y, 0) != 0;
}

void DrawChevron(TDIB& Surface, uint32_t Colour, uint32_t Flags, float CX, float CY, float Size,
                 float Aspect, float Width, float Angle) {
  IVectorRenderer* R = Surface.Renderer();
  if (!R) return;
  float h, p;
  if (Flags & CHV_ExactSize) {
    h = Size / 2;
    p = -h / 2;
  } else {
    // Snaps to whole pixels: Size 8 gives hi 4, h 4 and p -1.5, so the tip lies at 2.5. With the
    // 0.5 added below, a downward chevron at whole CY runs from CY - 1 to CY + 3.
    const int32_t hi = HalfDown(Round(Size + 1.0f));
    h = static_cast<float>(hi);
    p = -0.5f - static_cast<float>(HalfDown(hi - 1));
  }
  const float a = h * Aspect;
  // The shape is modelled pointing down; Angle -pi/2 makes theta -2 pi, which leaves it unrotated.
  const double theta = static_cast<double>(Angle) - 3 * 3.14159265358979323846 / 2;
  const double cs = std::cos(theta), sn = std::sin(theta);
  auto tx = [&](double x, double y) { return CX + 0.5 - (x * cs - y * sn); };
  auto ty = [&](double x, double y) { return CY + 0.5 + (x * sn + y * cs); };
  const double tipY = p + h;
  R->ResetPath();
  R->MoveTo(tx(a, p), ty(a, p));
  // Both control points coincide near the tip, so each arm bends slightly just before reaching it.
  R->CubicTo(tx(0.12 * a, tipY), ty(0.12 * a, tipY), tx(0.12 * a, tipY), ty(0.12 * a, tipY), tx(0, tipY),
             ty(0, tipY));
  R->CubicTo(tx(-0.12 * a, tipY), ty(-0.12 * a, tipY), tx(-0.12 * a, tipY), ty(-0.12 * a, tipY), tx(-a, p),
             ty(-a, p));
  const uint32_t paint = ColorToPixel(Colour);
  // Width is the line width here, but in the filled form it sets how deeply the back edge is
  // notched.
  if (Flags & CHV_Stroke) {
    R->SetLineWidth(Width);
    if (!(Flags & CHV_KeepPaint)) R->SetLineColor(paint);
    R->DrawPath(1);
    return;
  }
  if (Width == 0) {
    R->LineTo(tx(a, p), ty(a, p));
  } else {
    // The back edge's midpoint reaches half the control depth: Width 1 notches it by h / 2.
    const double by = p + h * static_cast<double>(Width);
    R->QuadTo(tx(0, by), ty(0, by), tx(a, p), ty(a, p));
  }
  R->ClosePolygon();
  R->SetLineJoin(1);
  if (!(Flags & CHV_KeepPaint)) R->SetFillColor(paint);
  R->DrawPath(0);
  R->SetLineJoin(2);
}

void PaintClassicFrame(uint8_t Style, TDIB& Surface, const TRect& Rect, bool Down,
                       const TShadeRec& Shade, int32_t MainLineWidth) {
  if (sys::PaintClassicFrameOnDC(Style, Surface, Rect, Down, Shade, MainLineWidth)) return;
  TDIBClassicPainter p(Surface);
  PaintClassicStyle(p, Surface, Style, Rect, Down, Shade, MainLineWidth);
}

void PaintBorder(uint8_t Style, TCanvas& Canvas, const TRect& Rect, const TShadeRec& Shade) {
  sys::PaintBorderOnDC(Style, Canvas, Rect, Shade);
}

}  // namespace kp
