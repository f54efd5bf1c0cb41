// The meter graph's background, grid, beat bands and traces, kept in a
// surface of their own that scrolls with the history ring: when the ring
// has moved by k entries since the last paint, only the k new columns are
// drawn, over the k oldest ones: the surface is a ring of columns itself,
// copied out oldest first, so no pixel moves. Every column depends only on
// its own entry and the two before it, so the result is the same as
// drawing the whole graph again, at a fraction of the cost.
#pragma once
#include <cstdint>

#include "engine/THMinMax.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

struct TMeterLook {
  int32_t Width = 0, Height = 0;
  uint32_t Back = 0, Grid = 0;
  uint32_t Trace[kMeterSeries] = {};
  int32_t Solo = 0;  // 0: all traces; s: trace s alone
  int32_t PPQ = 96;
  const THMinMax* Ring = nullptr;
  int32_t RingLength = 0;
  bool operator==(const TMeterLook& O) const;
};

class TMeterStrip {
 public:
  TMeterStrip() { FPixels.SetInMemory(true); }
  // Brings the strip to the ring's write position Pos and advance count
  // Advances (both read once by the caller) and copies it onto D at (0, 0),
  // within D's clip.
  void Draw(TDIB& D, const TMeterLook& Look, int32_t Pos, uint32_t Advances);
  // Columns drawn by the last Draw (the whole width when it started over).
  int32_t LastDrawnColumns() const { return FLastDrawn; }
  // Moves on every Draw.
  uint32_t DrawCount() const { return FDrawCount; }
  // Copies Part (the strip's coordinates) of what the last Draw put on
  // its target to DC, the strip's origin at (X, Y).
  void DrawToDC(THandle DC, int32_t X, int32_t Y, const TRect& Part);

 private:
  void DrawColumns(int32_t Pos, int32_t From);
  TDIB FPixels;
  TMeterLook FLook;
  int32_t FPos = 0;
  uint32_t FAdvances = 0;
  int32_t FHead = 0;  // the surface column that holds the strip's column 0
  bool FValid = false;
  int32_t FLastDrawn = 0;
  uint32_t FDrawCount = 0;
};

}  // namespace kp
