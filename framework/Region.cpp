/*
 * Does set arithmetic on areas held as disjoint rectangles. Subtract cuts the pieces with CutAway,
 * and Union, IsRectangle and the comparison are built on it. The pieces must not overlap, so Union
 * adds only what is not yet covered. Union, Subtract and the region form of Intersect finish with
 * Coalesce, which joins neighbours to keep the list short.
 */
#include "framework/Region.h"

#include <algorithm>

namespace kp {

namespace {

// The parts of A outside B, at most four rectangles, appended to Out.
void CutAway(const TRect& A, const TRect& B, std::vector<TRect>& Out) {
  TRect I;
  if (!IntersectRect(I, A, B)) {
    Out.push_back(A);
    return;
  }
  // The strips above and below take A's full width, those at the sides only the rows of the
  // overlap, so no two share a point. Cutting (2,2,4,4) out of (0,0,10,10) leaves (0,0,10,2),
  // (0,4,10,10), (0,2,2,4) and (4,2,10,4).
  if (A.Top < I.Top) Out.push_back(Rect(A.Left, A.Top, A.Right, I.Top));
  if (I.Bottom < A.Bottom) Out.push_back(Rect(A.Left, I.Bottom, A.Right, A.Bottom));
  if (A.Left < I.Left) Out.push_back(Rect(A.Left, I.Top, I.Left, I.Bottom));
  if (I.Right < A.Right) Out.push_back(Rect(I.Right, I.Top, A.Right, I.Bottom));
}

}  // namespace

TRect TRegion::BoundingBox() const {
  if (FRects.empty()) return TRect();
  TRect B = FRects[0];
  for (const TRect& R : FRects) {
    B.Left = std::min(B.Left, R.Left);
    B.Top = std::min(B.Top, R.Top);
    B.Right = std::max(B.Right, R.Right);
    B.Bottom = std::max(B.Bottom, R.Bottom);
  }
  return B;
}

bool TRegion::IsRectangle() const {
  if (FRects.size() <= 1) return !FRects.empty();
  // Several pieces may still fill their box; they do when nothing of the box is left after taking
  // them away.
  TRegion Rest(BoundingBox());
  Rest.Subtract(*this);
  return Rest.IsEmpty();
}

// Right and bottom edges lie outside, so a point on the seam of two touching pieces belongs to one
// of them.
bool TRegion::Contains(int32_t X, int32_t Y) const {
  for (const TRect& R : FRects)
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) return true;
  return false;
}

bool TRegion::Intersects(const TRect& R) const {
  TRect I;
  for (const TRect& P : FRects)
    if (IntersectRect(I, P, R)) return true;
  return false;
}

void TRegion::Union(const TRect& R) {
  if (R.IsEmpty()) return;
  TRegion Piece(R);
  // With (0,0,10,10) held, adding (5,0,15,10) leaves the piece (10,0,15,10), which Coalesce then
  // joins to (0,0,15,10).
  Piece.Subtract(*this);
  FRects.insert(FRects.end(), Piece.FRects.begin(), Piece.FRects.end());
  Coalesce();
}

void TRegion::Union(const TRegion& R) {
  for (const TRect& P : R.FRects) Union(P);
}

void TRegion::Intersect(const TRect& R) {
  std::vector<TRect> Out;
  TRect I;
  for (const TRect& P : FRects)
    if (IntersectRect(I, P, R)) Out.push_back(I);
  FRects.swap(Out);
}

void TRegion::Intersect(const TRegion& R) {
  // Pieces of two disjoint sets intersect into a disjoint set.
  std::vector<TRect> Out;
  TRect I;
  for (const TRect& A : FRects)
    for (const TRect& B : R.FRects)
      if (IntersectRect(I, A, B)) Out.push_back(I);
  FRects.swap(Out);
  Coalesce();
}

void TRegion::Subtract(const TRect& R) {
  if (R.IsEmpty() || FRects.empty()) return;
  std::vector<TRect> Out;
  Out.reserve(FRects.size() + 4);
  for (const TRect& P : FRects) CutAway(P, R, Out);
  FRects.swap(Out);
  Coalesce();
}

void TRegion::Subtract(const TRegion& R) {
  for (const TRect& P : R.FRects) {
    if (FRects.empty()) return;
    Subtract(P);
  }
}

void TRegion::Offset(int32_t DX, int32_t DY) {
  for (TRect& R : FRects) R = OffsetRect(R, DX, DY);
}

bool TRegion::operator==(const TRegion& O) const {
  TRegion A = *this;
  A.Subtract(O);
  if (!A.IsEmpty()) return false;
  TRegion B = O;
  B.Subtract(*this);
  return B.IsEmpty();
}

void TRegion::Coalesce() {
  bool Merged = true;
  while (Merged && FRects.size() > 1) {
    Merged = false;
    for (size_t i = 0; i < FRects.size() && !Merged; ++i)
      for (size_t j = i + 1; j < FRects.size(); ++j) {
        TRect& A = FRects[i];
        const TRect& B = FRects[j];
        bool SameRows = A.Top == B.Top && A.Bottom == B.Bottom && (A.Right == B.Left || B.Right == A.Left);
        bool SameCols = A.Left == B.Left && A.Right == B.Right && (A.Bottom == B.Top || B.Bottom == A.Top);
        if (SameRows || SameCols) {
          // A is widened before B is erased; j lies behind i, so the erase leaves A in place. The
          // search then starts over, since the grown piece may now match one already passed.
          A = Rect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                   std::max(A.Bottom, B.Bottom));
          FRects.erase(FRects.begin() + static_cast<std::ptrdiff_t>(j));
          Merged = true;
          break;
        }
      }
  }
}

}  // namespace kp
