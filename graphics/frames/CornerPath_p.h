// Builds a frame outline from its corner shapes as lines and cubic Bezier
// curves, into any receiver of path operations (the vector renderer, or a
// recorder in tests).
#pragma once
#include "graphics/frames/FrameDesc.h"

namespace kp {

class TCornerPathSink {
 public:
  virtual ~TCornerPathSink() = default;
  virtual void ResetPath() = 0;
  virtual void MoveTo(double X, double Y) = 0;
  virtual void LineTo(double X, double Y) = 0;
  virtual void CubicTo(double C1X, double C1Y, double C2X, double C2Y, double X, double Y) = 0;
  virtual void ClosePolygon() = 0;
};

// ResetPath, the closed outline of Shape, ClosePolygon; nothing is drawn.
void BuildCornerPath(TCornerPathSink& Sink, const TCornerShape& Shape);

}  // namespace kp
