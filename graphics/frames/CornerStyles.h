// Corner radii and shapes of a frame description, and how far content must
// keep away from the corners.
#pragma once
#include "graphics/frames/FrameDesc.h"

namespace kp {

// 1 - (sqrt(2) - 1) * 4/3: 1 - K is the Bezier handle length of a quarter circle.
extern const float CornerK;
// 1 / sin(pi / 4), i.e. sqrt(2) as a single float.
extern const float CornerR2;

// The six numbers t0..t5 of two-curve shape Type (2..13); nullptr otherwise.
const float* CornerShapeTable(int Type);

// Fills Shape from the frame's rectangle, corner styles and metrics.
void ComputeCorners(const TFrameDesc& Frame, TCornerShape& Shape);

// Shrinks the frame's rectangle by what its corners take away.
void ContentRect(TFrameDesc& Frame);

// The free span of the frame along one axis: 1 vertical, otherwise horizontal.
void ContentRange(const TFrameDesc& Frame, int Axis, float& First, float& Last);

}  // namespace kp
