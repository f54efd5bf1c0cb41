// Plain geometry and handle types shared by the canvas, the graphics and the
// bitmap surface. Portable: GDI handles travel as THandle values.
#pragma once
#include <algorithm>
#include <cstdint>

#include "base/KP_Types.h"

namespace kp {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// Integer rectangle with exclusive Right and Bottom.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const TRect& O) const {
    return Left == O.Left && Top == O.Top && Right == O.Right && Bottom == O.Bottom;
  }
  bool operator!=(const TRect& O) const { return !(*this == O); }
};

inline TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  TRect R;
  R.Left = Left;
  R.Top = Top;
  R.Right = Right;
  R.Bottom = Bottom;
  return R;
}

inline TRect Bounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  return Rect(Left, Top, Left + Width, Top + Height);
}

inline TPoint Point(int32_t X, int32_t Y) {
  TPoint P;
  P.X = X;
  P.Y = Y;
  return P;
}

// Intersection of A and B in Dest; true when it is not empty. An empty result
// is stored as all zeros.
inline bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B) {
  TRect R = Rect(std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                 std::min(A.Bottom, B.Bottom));
  if (R.IsEmpty()) {
    Dest = TRect();
    return false;
  }
  Dest = R;
  return true;
}

inline TRect OffsetRect(const TRect& R, int32_t DX, int32_t DY) {
  return Rect(R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY);
}

// Four single-precision floats: left, top, right, bottom.
struct TRectF {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
};

}  // namespace kp
