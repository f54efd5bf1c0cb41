// A portable region: a set of non-overlapping rectangles. The paint list
// keeps each control's visible part in one of these and the occlusion pass
// subtracts opaque areas from it, so it must be exact and cheap for the
// handful of rectangles a control tree produces. Converting to a system
// region is the business of the Win32 side.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/GraphicsTypes.h"

namespace kp {

class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& R) { Add(R); }

  bool IsEmpty() const { return FRects.empty(); }
  // The pieces, disjoint; their order carries no meaning.
  const std::vector<TRect>& Rects() const { return FRects; }
  TRect BoundingBox() const;
  // True when the region covers its bounding box exactly (one rectangle).
  bool IsRectangle() const;
  bool Contains(int32_t X, int32_t Y) const;
  bool Intersects(const TRect& R) const;

  void Clear() { FRects.clear(); }
  void Union(const TRect& R);
  void Union(const TRegion& R);
  void Intersect(const TRect& R);
  void Intersect(const TRegion& R);
  void Subtract(const TRect& R);
  void Subtract(const TRegion& R);
  void Offset(int32_t DX, int32_t DY);

  // Same set of points, however it is cut into pieces.
  bool operator==(const TRegion& O) const;
  bool operator!=(const TRegion& O) const { return !(*this == O); }

 private:
  void Add(const TRect& R) {
    if (!R.IsEmpty()) FRects.push_back(R);
  }
  // Merges pieces that share a full edge, so that regions stay small.
  void Coalesce();
  std::vector<TRect> FRects;
};

}  // namespace kp
