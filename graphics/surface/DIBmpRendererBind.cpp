// The surface's default binding of the vector renderer: the built-in
// AggCreateInstance and the interface's own operations. The primitive
// library loader may bind another entry through BindVectorRenderer.
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

TVectorRendererOps BuiltInVectorRendererOps() {
  TVectorRendererOps Ops;
  Ops.AggCreateInstance = []() -> IVectorRenderer* { return ::AggCreateInstance(); };
  Ops.Release = [](IVectorRenderer* R) { R->Release(); };
  Ops.Attach = [](IVectorRenderer* R, void* Bits, int32_t W, int32_t H, int32_t Stride) {
    R->Attach(Bits, W, H, Stride);
  };
  Ops.ResetTransform = [](IVectorRenderer* R) { R->ResetTransform(); };
  Ops.Translate = [](IVectorRenderer* R, double DX, double DY) { R->Translate(DX, DY); };
  Ops.SetClipBox = [](IVectorRenderer* R, double X1, double Y1, double X2, double Y2) {
    R->SetClipBox(X1, Y1, X2, Y2);
  };
  return Ops;
}

}  // namespace kp
