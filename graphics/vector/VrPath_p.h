// Path storage of the vector renderer. Commands are kept in path
// coordinates, so that the transformation in force at drawing time applies
// to them, and are flattened into polylines on demand with a tolerance that
// the caller derives from that transformation.
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/vector/VrGeometry_p.h"

namespace kp {

// Flattened subpaths: Points[Start .. Start + Count), closed or open.
struct VrPolyline {
  int Start = 0, Count = 0;
  bool Closed = false;
};

struct VrFlatPath {
  std::vector<VrPoint> Points;
  std::vector<VrPolyline> Lines;
  void Clear() {
    Points.clear();
    Lines.clear();
  }
};

class VrPath {
 public:
  void Reset();
  void MoveTo(double X, double Y);
  void LineTo(double X, double Y);
  // Elliptical arc from the current point to (X, Y) with radii RX, RY
  // rotated by Angle (radians); LargeArc picks the longer of the two arcs,
  // Sweep the one that turns clockwise on the screen (y down).
  void ArcTo(double RX, double RY, double Angle, bool LargeArc, bool Sweep, double X, double Y);
  void QuadTo(double CX, double CY, double X, double Y);
  void CubicTo(double C1X, double C1Y, double C2X, double C2Y, double X, double Y);
  // A closed ellipse; Direction 1 turns clockwise on the screen, 0 the other way.
  void AddEllipse(double CX, double CY, double RX, double RY, int Direction);
  void Close();
  bool Empty() const { return Cmds.empty(); }

  // Flattens into Out (cleared first). Tolerance is the largest distance,
  // in path units, between a curve and its chords.
  void Flatten(double Tolerance, VrFlatPath& Out) const;

 private:
  enum Kind : uint8_t { cMove, cLine, cQuad, cCubic, cArc, cClose };
  struct Cmd {
    Kind K;
    double V[7];  // points, or for arcs: cx, cy, rx, ry, phi, theta0, dtheta
  };
  void EnsureStart();
  std::vector<Cmd> Cmds;
  VrPoint Cur, Start;
  bool HasCur = false;
};

// Number of chords that keep a circular arc of radius R and angle Sweep
// within Tolerance, at least 1 and bounded for absurd inputs.
int VrArcSegments(double R, double Sweep, double Tolerance);

}  // namespace kp
