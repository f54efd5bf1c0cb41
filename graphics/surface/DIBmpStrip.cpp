// TDIBmp: a surface that is a strip of glyph frames.
#include <cstdlib>

#include "base/KPMath.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

TDIB* TDIBmp::CreateCopy(bool CopyPixels) const {
  auto* D = new TDIBmp(*this, CopyPixels);
  D->CvCount = CvCount;
  D->DrawMode = DrawMode;
  return D;
}

// A positive CvCount is the number of frames, a negative one is the frame width in pixels, and 0
// means a single frame. With CvCount -16 and width 50 the result is 3; the last 2 pixels belong to
// no frame.
int32_t TDIBmp::FrameCount() const {
  if (CvCount > 0) return CvCount;
  if (CvCount < 0) return Width() / -CvCount;
  return 1;
}

// Index is not checked against FrameCount. With CvCount -16, index 2 covers 32 to 48.
TRect TDIBmp::FrameBounds(int32_t Index) const {
  if (CvCount < 0) {
    const int32_t W = -CvCount;
    return Rect(W * Index, 0, W * Index + W, Height());
  }
  const int32_t N = CvCount > 0 ? CvCount : 1;
  const double FW = static_cast<double>(Width()) / N;
  const int32_t X = Round(FW * Index + 0.49999997);
  return Rect(X, 0, X + Round(FW + 0.49999997), Height());
}

void TDIBmp::SetCvCount(int32_t Value) {
  if (Value == CvCount) return;
  CvCount = Value;
  Changed();
}

void TDIBmp::SetDrawMode(TDIBmpDrawMode Value) {
  if (Value == DrawMode) return;
  DrawMode = Value;
  Changed();
}

// A plain TDIB source leaves the strip settings as they were.
void TDIBmp::Assign(const TGraphic* Source) {
  if (const TDIBmp* B = dynamic_cast<const TDIBmp*>(Source)) {
    CvCount = B->CvCount;
    DrawMode = B->DrawMode;
  }
  TDIB::Assign(Source);
}

}  // namespace kp
