// Turns flattened polylines into the polygons of their strokes. The outline
// of each polyline is one loop (two for a closed one) made of the offset
// sides, the joins on the outer side of each corner and the caps; inner
// corners pass through the vertex. Filled with the non-zero rule this gives
// exactly the union of segment bodies, joins and caps.
#pragma once
#include <vector>

#include "graphics/vector/VrPath_p.h"

namespace kp {

enum class VrJoin { Miter, Bevel, Round };
enum class VrCap { Butt, Square, Round };

struct VrStrokeStyle {
  double HalfWidth = 0.5;
  VrJoin Join = VrJoin::Round;
  VrCap Cap = VrCap::Butt;
  double MiterLimit = 4;    // miter length over line width, beyond it a bevel
  double Tolerance = 0.05;  // flattening tolerance of round joins and caps
};

struct VrPolygons {
  std::vector<VrPoint> Points;
  std::vector<int> Sizes;
  void Clear() {
    Points.clear();
    Sizes.clear();
  }
};

class VrStroker {
 public:
  // Appends the stroke polygons of every polyline of In to Out.
  void Stroke(const VrFlatPath& In, const VrStrokeStyle& Style, VrPolygons& Out);
  // Moves every polyline of In by Distance along its outward normal (the
  // outside of its implicit closed contour; negative moves inward) into Out.
  // Corners move along their bisectors, limited like a miter of MiterLimit.
  void Offset(const VrFlatPath& In, double Distance, double MiterLimit, VrFlatPath& Out);

 private:
  int Clean(const VrPoint* p, int n, bool closed);
  void Side(const VrPoint* p, int n, bool closed, VrPolygons& out);
  void Join(const VrPoint& v, const VrPoint& a, const VrPoint& b, double lenIn, double lenOut, VrPolygons& out);
  void Cap(const VrPoint& v, const VrPoint& n, const VrPoint& u, VrPolygons& out);
  void Spot(const VrPoint& v, VrPolygons& out);
  void Arc(const VrPoint& v, const VrPoint& from, double sweep, VrPolygons& out);
  VrStrokeStyle S;
  std::vector<VrPoint> Work, Reversed;
};

}  // namespace kp
