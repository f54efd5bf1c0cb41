/*
 * Turns a frame's four corner style bytes into the numbers an outline is built from, and works out
 * how much room the corners leave for content. ComputeCorners asks CornerValues for the radii,
 * factor and shape code of each corner, then pulls in the sides where a corner cuts inward.
 * ContentRange reads its span back from that result. ContentRect instead uses the separate
 * CornerInsets choices and overwrites the frame's rectangle, so the outline of the full frame has
 * to be computed before it. A new corner style may need an entry in CornerValues, CornerInsets and
 * the weights of ContentRange.
 */
#include "graphics/frames/CornerStyles.h"

#include <algorithm>
#include <cmath>

#include "base/KPMath.h"

namespace kp {

const float CornerK = static_cast<float>(1.0 - (std::sqrt(2.0) - 1.0) * 4.0 / 3.0);
const float CornerR2 = static_cast<float>(1.0 / std::sin(3.14159265358979323846 / 4.0));

namespace {

// Row 0 belongs to Type 2 and row 11 to Type 13. CornerValues hands out these codes as plain
// numbers, so inserting a row would shift the shapes after it.
const float kShapeTable[12][6] = {
    {1.0f, 0.5f, 0, 0, 1.0f, 0.5f},   // 2
    {0.5f, 1.0f, 0, 0, 0.5f, 1.0f},   // 3
    {0, 1.0f, 0, -1.0f, 0, 1.0f},     // 4
    {1.0f, 0, -1.0f, 0, 1.0f, 0},     // 5
    {0, 0, 1.0f, -1.0f, 0, 0},        // 6
    {0, 0, -1.0f, 1.0f, 0, 0},        // 7
    {1.0f, 0.5f, 0, 0, 1.0f, 0.5f},   // 8
    {0.5f, 1.0f, 0, 0, 0.5f, 1.0f},   // 9
    {1.0f, 0, 0, 0, 1.0f, 0},         // 10
    {0, 1.0f, 0, 0, 0, 1.0f},         // 11
    {1.0f, 1.0f, 0, 0, 1.0f, 1.0f},   // 12
    {1.0f, 1.0f, 0, 0, 0, 0},         // 13
};

// CornerValues fills this by position, so reordering the fields would silently swap radii, factor
// and shape code. A negative RX or RY marks a corner that cuts inward.
struct TCornerValues {
  float RX, RY, Factor;
  uint8_t Shape;
};

float Rnd(float X) { return static_cast<float>(Round(X)); }

TCornerValues CornerValues(uint8_t Style, float hw, float hh, float W, float H,
                           const TFrameMetrics& Mt) {
  const float S = Mt.Scale;
  const float m = std::min(hw, hh);
  // Pad corners stop one scaled unit short of the half side: hw 50, hh 20 and scale 1 give 19.
  const float padR = m - static_cast<float>(Mt.ScaleRound(1));
  switch (Style) {
    case BC_Square: return {0, 0, 1, 0};
    case BC_Rounded_Light: return {S / 3, S / 3, 1, 1};
    case BC_Rounded_Medium: return {3.5f * S, 3.5f * S, 1, 1};
    case BC_Rounded_Full:
    case BC_Rounded_Full_MoreRoom: return {m, m, 1, 1};
    case BC_Rounded_Full_H: return {hh, hh, 1, 1};
    case BC_Rounded_Full_V: return {hw, hw, 1, 1};
    case BC_Rounded_Rel_Light: return {m / 16, m / 16, 1, 1};
    case BC_Balloon_Light: return {m / 3, m / 3, 0, 1};
    case BC_Balloon_Medium: return {2 * m / 3, 2 * m / 3, 0, 1};
    case BC_Balloon_Full: return {hw, hh, 0.5f, 1};
    case BC_CRT: return {hw, hh, 0, 1};
    case BC_Pad_Soft: return {padR, padR, 0.92f, 12};
    case BC_Pad_Light: return {padR, padR, 0.92f, 13};
    case BC_Pad_Medium: return {padR, padR, 0.84f, 13};
    case BC_Pad_Full: return {padR, padR, 0.76f, 13};
    case BC_Pad_Cut: return {0.4f * m, 0.4f * m, 1.0f / 3.0f, 12};
    case BC_Bulge_H: return {static_cast<float>(Mt.ScaleRound(4)), m, 2.0f / 3.0f, 1};
    case BC_Bulge_V: return {m, static_cast<float>(Mt.ScaleRound(4)), 2.0f / 3.0f, 1};
    // The cap at hw keeps a left and a right corner from overlapping in narrow frames: hh 30 asks
    // for 20, but hw 12 limits it to 12.
    case BC_Drop_H: return {std::min(hw, 2 * hh / 3), hh, 1, 1};
    case BC_Drop_V: return {hw, std::min(hh, 2 * hw / 3), 1, 1};
    case BC_Bean: return {hw, hh, 0.15f, 1};
    case BC_Bean_H: return {std::min(hw, 2 * hh / 3), hh, 0.15f, 1};
    case BC_Bean_V: return {hw, std::min(hh, 2 * hw / 3), 0.15f, 1};
    case BC_Bean_Alt_H: return {std::min(m, 11 * S), std::min(hh, 11 * S), 0.15f, 1};
    case BC_Cushion_Light_H: return {std::min(hw, 0.4f * hh), hh, 0, 1};
    case BC_Cushion_Medium_H: return {std::min(hw, 0.5f * hh), hh, 0.1f, 1};
    case BC_Drop_In_H: return {-std::min(hw, 2 * hh / 3), hh, 1, 1};
    // Rounding comes before the 0.15 is added: hh 20 gives -7.42, rounded to -7, then -6.85.
    // CornerInsets rounds the same product without the 0.15.
    case BC_Arrow_In_H: return {Rnd(-0.3709171875f * hh) + 0.15f, hh, 0.45f, 4};
    case BC_Arrow_In_V: return {hw, Rnd(-0.3709171875f * hw) + 0.15f, 0.45f, 5};
    case BC_Arrow_Out_H: return {Rnd(0.8242604166667f * hh), hh, 0.225f, 2};
    case BC_Arrow_Out_V: return {hw, Rnd(0.8242604166667f * hw), 0.225f, 3};
    // Skews span the full height rather than half of it: H 40 gives RX of about 26.4 and RY 40.
    case BC_Skew_H: return {0.6590990257655f * H, H, 0.3f, 8};
    case BC_Skew_V: return {W, 0.6590990257655f * W, 0.3f, 9};
    case BC_AltSkew_H: return {0.712132034354f * H, H, 0.3f, 10};
    case BC_AltSkew_V: return {W, 0.712132034354f * W, 0.3f, 11};
    case BC_SharpSkew_H: return {H / 2, H, 1, 0};
    case BC_SharpSkew_V: return {W, W / 2, 1, 0};
    // NoCorner also ends here, so a frame with only some corners set to it gets square ones there.
    default: return {0, 0, 1, 0};
  }
}

bool IsLeftCorner(int c) { return c == 0 || c == 3; }
bool IsTopCorner(int c) { return c == 0 || c == 1; }

}  // namespace

const float* CornerShapeTable(int Type) {
  if (Type < 2 || Type > 13) return nullptr;
  return kShapeTable[Type - 2];
}

int32_t TFrameMetrics::ScaleRound(float X) const {
  // Taking off just under one half rounds positive products down: 1.5 becomes 1.00000003 and gives
  // 1. With exactly 0.5, a product of 1 would become the tie 0.5 and go to the even 0.
  return Round(static_cast<float>(X * Scale) - 0.49999997L);
}

TFrameMetrics TFrameMetrics::ForScale(float S) {
  TFrameMetrics M;
  M.Scale = S;
  // Fractions are dropped as in ScaleRound: scale 1.75 gives a width of 1, and a positive scale
  // below 1 gives 0.
  M.LineWidth = Round(S - 0.49999997L);
  M.LineWidthF = static_cast<float>(M.LineWidth);
  M.IntScale = Round(S - 0.49999997L);
  return M;
}

void SetAllCorners(uint8_t (&Corners)[4], uint8_t Style) {
  for (auto& c : Corners) c = Style;
}

void SetCorner(uint8_t (&Corners)[4], int Index, uint8_t Style) {
  if (Index >= 0 && Index < 4) Corners[Index] = Style;
}

void ClearCorners(uint8_t (&Corners)[4]) { SetAllCorners(Corners, BC_Square); }

bool HasNoOutline(const uint8_t (&Corners)[4]) {
  return Corners[0] == NoCorner && Corners[1] == NoCorner && Corners[2] == NoCorner &&
         Corners[3] == NoCorner;
}

void ComputeCorners(const TFrameDesc& Frame, TCornerShape& Shape) {
  Shape.Left = Frame.Left;
  Shape.Top = Frame.Top;
  Shape.Right = Frame.Right;
  Shape.Bottom = Frame.Bottom;
  // Radii follow the frame's own size, not Shape's sides, so narrowing by one corner leaves the
  // radii of the others unchanged.
  const float W = Frame.Right - Frame.Left;
  const float H = Frame.Bottom - Frame.Top;
  const float hw = W / 2;
  const float hh = H / 2;
  for (int c = 0; c < 4; ++c) {
    const uint8_t style = Frame.Corners[c];
    const TCornerValues v = CornerValues(style, hw, hh, W, H, Frame.Metrics);
    Shape.RX[c] = v.RX;
    Shape.RY[c] = v.RY;
    Shape.Factor[c] = v.Factor;
    Shape.Shape[c] = v.Shape;
    // Corners that bulge inward narrow the rectangle the path follows.
    if (style == BC_Drop_In_H || style == BC_Arrow_In_H) {
      // RX is negative here, so subtracting it moves the left side inward: Left 0 and RX -6.85
      // give 6.85. The max and min keep the deeper cut when the two corners of a side differ.
      if (IsLeftCorner(c))
        Shape.Left = std::max(Shape.Left, Frame.Left - v.RX);
      else
        Shape.Right = std::min(Shape.Right, Frame.Right + v.RX);
    } else if (style == BC_Arrow_In_V) {
      if (IsTopCorner(c))
        Shape.Top = std::max(Shape.Top, Frame.Top - v.RY);
      else
        Shape.Bottom = std::min(Shape.Bottom, Frame.Bottom + v.RY);
    }
  }
}

namespace {

// ih is the horizontal loss and iv the vertical one; unlisted styles take nothing. In a 100 by 40
// frame BC_Rounded_Full gives 5 both ways, BC_Skew_H 12 horizontally.
void CornerInsets(uint8_t Style, float hw, float hh, float W, float H, float& ih,
                  float& iv) {
  const float m = std::min(hw, hh);
  ih = 0;
  iv = 0;
  switch (Style) {
    case BC_Rounded_Full: ih = iv = m / 4; break;
    case BC_Rounded_Full_MoreRoom: ih = iv = m / 10; break;
    case BC_Rounded_Full_H:
    case BC_Arrow_Out_H: ih = hh / 4; break;
    case BC_Rounded_Full_V:
    case BC_Arrow_Out_V: iv = hw / 3; break;
    case BC_Drop_H: ih = m * 2 / 3 / 4; break;
    case BC_Drop_V: iv = m * 2 / 3 / 4; break;
    case BC_Drop_In_H: ih = m * 2 / 3; break;
    case BC_Arrow_In_H: ih = Rnd(0.3709171875f * hh); break;
    case BC_Arrow_In_V: iv = Rnd(0.3709171875f * hw); break;
    case BC_Skew_H:
    case BC_AltSkew_H:
    case BC_SharpSkew_H: ih = 0.3f * H; break;
    case BC_Skew_V:
    case BC_AltSkew_V:
    case BC_SharpSkew_V: iv = 0.3f * W; break;
    default: break;
  }
}

}  // namespace

void ContentRect(TFrameDesc& Frame) {
  const float W = Frame.Right - Frame.Left;
  const float H = Frame.Bottom - Frame.Top;
  float ih[4], iv[4];
  // The insets are all worked out from the original size before a side moves.
  for (int c = 0; c < 4; ++c) CornerInsets(Frame.Corners[c], W / 2, H / 2, W, H, ih[c], iv[c]);
  const float eps = 1.0f / 65536;
  // Two corners share a side, so the larger inset wins; eps is added even when both are 0.
  Frame.Left += std::max(ih[0], ih[3]) + eps;
  Frame.Right -= std::max(ih[1], ih[2]) + eps;
  Frame.Top += std::max(iv[0], iv[1]) + eps;
  Frame.Bottom -= std::max(iv[2], iv[3]) + eps;
}

void ContentRange(const TFrameDesc& Frame, int Axis, float& First, float& Last) {
  TCornerShape s;
  ComputeCorners(Frame, s);
  auto weight = [&](int c) {
    const uint8_t st = Frame.Corners[c];
    // This range test relies on the enum order: a style inserted between these two would also get
    // weight 0.
    if (st >= BC_Bean && st <= BC_Bean_Alt_H) return 0.0f;
    if (st == BC_Arrow_Out_H) return 0.85f;
    return 1.0f;
  };
  if (Axis == 1) {
    First = s.Top + s.RY[1] * weight(1);
    Last = s.Bottom - s.RY[2] * weight(2);
  } else {
    // Only the two bottom corners count here, and only the two right ones for the vertical axis.
    // With alike inward corners the negative RX cancels the shift made by ComputeCorners, so First
    // is the frame's own Left again.
    First = s.Left + s.RX[3] * weight(3);
    Last = s.Right - s.RX[2] * weight(2);
  }
}

}  // namespace kp
