// A windowless control's last painted pixels, replayed while nothing they
// depend on has changed: the control's paint stamp (moved by every
// Invalidate), its place and size on the surface, its paint alpha and the
// surface's pixel mode, and the pixels that lay below it when it painted.
// A full repaint of a form of knobs then costs a comparison and a copy per
// knob instead of its vector drawing. Only 32-bit surfaces, and only when
// the control's whole outside rectangle is being painted.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/GraphicsTypes.h"

namespace kp {

class TDIB;

struct TPaintMemoKey {
  uint32_t Stamp = 0;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;  // storage coordinates of the box
  int32_t Alpha = 0;
  uint32_t Mode = 0;  // pixel mode, dither origin
  bool operator==(const TPaintMemoKey& O) const {
    return Stamp == O.Stamp && X == O.X && Y == O.Y && Width == O.Width && Height == O.Height && Alpha == O.Alpha &&
           Mode == O.Mode;
  }
};

class TPaintMemo {
 public:
  // The key of a paint of Box (origin-relative) on D by a control whose
  // stamp is Stamp.
  static TPaintMemoKey KeyOf(const TDIB& D, const TRect& Box, uint32_t Stamp, int32_t Alpha);
  // Copies the remembered pixels onto D when Key and the pixels below
  // match; true when it did.
  bool Replay(TDIB& D, const TRect& Box, const TPaintMemoKey& Key) const;
  // Remembers what lies below before the control paints...
  void Begin(const TDIB& D, const TRect& Box, const TPaintMemoKey& Key);
  // ...and what it painted; a paint that failed calls Forget instead.
  void End(const TDIB& D, const TRect& Box);
  void Forget() { FValid = false; }
  bool Valid() const { return FValid; }

 private:
  TPaintMemoKey FKey;
  std::vector<uint32_t> FBelow, FPainted;
  bool FValid = false;
};

}  // namespace kp
