// The vector frame styles FS_Sober .. FS_Pad2Color: the style's row gives
// the settings, the border set the outline; then the corner path is built
// inside the rim, the frame becomes its content rectangle, and the outline
// and the body are painted along the path.
#include "graphics/frames/CornerStyles.h"
#include "graphics/frames/FramePaint.h"
#include "graphics/frames/FrameVectorPaint_p.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

// Builds the corner path inside the outline and the rim; gives its left,
// top and bottom.
void BuildRimPath(const TVectorPaint& P, TBodyGeometry& G) {
  TFrameDesc inner = P.Frame;
  Shrink(inner, P.Rim + P.Edge);
  TCornerShape sh;
  ComputeCorners(inner, sh);
  BuildCornerPath(P.Surface, sh);
  G.PathLeft = sh.Left, G.PathTop = sh.Top, G.PathBottom = sh.Bottom;
}

// The centre and half sizes of the content rectangle, and the radius and
// aspect of radial gradients inside the rim.
void MeasureBody(const TVectorPaint& P, TBodyGeometry& G) {
  const TFrameDesc& f = P.Frame;
  G.HalfW = (f.Right - f.Left) / 2, G.HalfH = (f.Bottom - f.Top) / 2;
  G.CX = (f.Left + f.Right) / 2, G.CY = (f.Top + f.Bottom) / 2;
  G.Radius = (G.HalfH - P.Rim / 2) * CornerR2;
  G.Aspect = Ratio(G.HalfW - P.Rim / 2, G.HalfH - P.Rim / 2);
}

}  // namespace

void PaintVectorFrame(TFrameDesc& Frame, TDIB& Surface) {
  const TVectorStyle* style = FindVectorStyle(Frame.FrameStyle);
  if (!style) return;
  TVectorPaint p(*style, Frame, Surface);
  if (!SetUpStyle(p)) return;
  p.R = Surface.Renderer();
  if (!(style->Traits & VS_OwnBorder)) SetUpBorder(p);

  const bool hasPath = !HasNoOutline(Frame.Corners);
  TBodyGeometry g = {};
  if (hasPath && p.R) BuildRimPath(p, g);
  ToContentRect(Frame, p.Line, p.Edge);
  if (!p.R || !hasPath) return;

  PaintOutline(p);
  MeasureBody(p, g);
  PaintBody(p, g);
  p.R->SetLineJoin(VR_RoundJoin);
}

}  // namespace kp
