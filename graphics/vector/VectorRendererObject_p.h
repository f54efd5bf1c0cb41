// The renderer object behind IVectorRenderer. Besides the interface it has
// a few settings that no caller of the interface reaches (caps, miter
// limit), used by tests and by code that owns the object directly.
#pragma once
#include <cstdint>

#include "graphics/vector/VectorRenderer.h"
#include "graphics/vector/VrPaint_p.h"
#include "graphics/vector/VrPath_p.h"
#include "graphics/vector/VrRasterizer_p.h"
#include "graphics/vector/VrStroker_p.h"

namespace kp {

class TVectorRenderer final : public IVectorRenderer {
 public:
  TVectorRenderer();
  void KP_VRCALL Release() override;
  void KP_VRCALL Attach(void* Bits, int Width, int Height, int Stride) override;
  void KP_VRCALL SetFillColor(uint32_t Colour) override;
  void KP_VRCALL SetLineColor(uint32_t Colour) override;
  void KP_VRCALL SetLineWidth(double Width) override;
  void KP_VRCALL SetLineJoin(int Value) override;
  void KP_VRCALL ResetTransform() override;
  void KP_VRCALL Rotate(double Angle) override;
  void KP_VRCALL Scale(double SX, double SY) override;
  void KP_VRCALL Translate(double DX, double DY) override;
  void KP_VRCALL ResetPath() override;
  void KP_VRCALL MoveTo(double X, double Y) override;
  void KP_VRCALL LineTo(double X, double Y) override;
  void KP_VRCALL ArcTo(double RX, double RY, double Angle, bool LargeArc, bool Sweep, double X, double Y) override;
  void KP_VRCALL QuadTo(double CX, double CY, double X, double Y) override;
  void KP_VRCALL CubicTo(double C1X, double C1Y, double C2X, double C2Y, double X, double Y) override;
  void KP_VRCALL AddEllipse(double CX, double CY, double RX, double RY, int Direction) override;
  void KP_VRCALL ClosePolygon() override;
  void KP_VRCALL DrawPath(int Mode) override;
  int16_t* KP_VRCALL GradientTable(int Index) override;
  void KP_VRCALL SetLinearGradient(double X1, double Y1, double X2, double Y2, int Index) override;
  void KP_VRCALL SetCircularGradient(double CX, double CY, double Radius, int Index) override;
  void KP_VRCALL SetRadialGradient(double CX, double CY, double Radius, double Zero, double Aspect,
                                   int Index) override;
  void KP_VRCALL SetClipBox(double X1, double Y1, double X2, double Y2) override;
  int KP_VRCALL HitTest(double X, double Y, int Flags) override;
  void KP_VRCALL SetQualityScale(double Factor) override;
  void KP_VRCALL SetStrokeExtent(double A, double B) override;

  void SetLineCap(VrCap Cap) { Stroke.Cap = Cap; }
  void SetMiterLimit(double Limit) { Stroke.MiterLimit = Limit; }
  // Largest distance in surface pixels between a curve and its chords, at
  // quality scale 1.
  static constexpr double kTolerance = 0.02;

 private:
  ~TVectorRenderer() = default;
  double PathTolerance() const;
  void Fill(const VrFlatPath& Path, int Paint);
  void FillPolygons(const VrPolygons& Polys, int Paint);
  void StrokePath(const VrFlatPath& Path, int Paint);
  void Render(int Paint);

  uint8_t* Bits = nullptr;
  int Width = 0, Height = 0, Stride = 0;
  double ClipX0 = 0, ClipY0 = 0, ClipX1 = 0, ClipY1 = 0;
  VrPaintDesc Paints[2];  // 0 line, 1 fill
  int16_t Tables[2][256 * 4] = {};
  VrStrokeStyle Stroke;
  double LineWidth = 1;
  bool UseExtent = false;
  double ExtentA = 0, ExtentB = 0;
  VrAffine Mtx;
  double Quality = 1;
  VrPath Path;
  // Work buffers, kept between calls so that steady drawing allocates nothing.
  VrFlatPath Flat, Moved;
  VrPolygons Polys, Device;
  VrStroker Stroker;
  VrRasterizer Raster;
  VrPainter Painter;
};

}  // namespace kp
