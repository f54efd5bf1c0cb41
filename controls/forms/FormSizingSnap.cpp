#include "controls/forms/FormSizingSnap.h"

#include <algorithm>
#include <cstdlib>

namespace kp {

namespace {

// A size held to Base + n * Step (n >= 0), to the nearest step.
int32_t Stepped(int32_t Size, int32_t Step, int32_t Base) {
  if (Step <= 1 || Size <= Base) return Size;
  const int32_t N = (Size - Base + Step / 2) / Step;
  return Base + N * Step;
}

}  // namespace

TRect SnapSizingRect(const TRect& In, int32_t Edge, const TSizingSnapRules& K) {
  TRect R = In;
  const bool Left = Edge == seLeft || Edge == seTopLeft || Edge == seBottomLeft;
  const bool Right = Edge == seRight || Edge == seTopRight || Edge == seBottomRight;
  const bool Top = Edge == seTop || Edge == seTopLeft || Edge == seTopRight;
  const bool Bottom = Edge == seBottom || Edge == seBottomLeft || Edge == seBottomRight;
  const int32_t BW = K.Border.Left + K.Border.Right, BH = K.Border.Top + K.Border.Bottom;
  // Edges near the work area's stick to it first; the steps then round
  // the size (an edge stuck to the work area wins over a step).
  bool StuckH = false, StuckV = false;
  const TRect& A = K.WorkArea;
  if (K.SnapH) {
    if (Left && std::abs(R.Left - A.Left) <= K.SnapDistance) R.Left = A.Left, StuckH = true;
    if (Right && std::abs(R.Right - A.Right) <= K.SnapDistance) R.Right = A.Right, StuckH = true;
  }
  if (K.SnapV) {
    if (Top && std::abs(R.Top - A.Top) <= K.SnapDistance) R.Top = A.Top, StuckV = true;
    if (Bottom && std::abs(R.Bottom - A.Bottom) <= K.SnapDistance) R.Bottom = A.Bottom, StuckV = true;
  }
  if (!StuckH && (Left || Right)) {
    const int32_t W = Stepped(R.Width() - BW, K.Step.X, K.Base.X) + BW;
    if (Left)
      R.Left = R.Right - W;
    else
      R.Right = R.Left + W;
  }
  if (!StuckV && (Top || Bottom)) {
    const int32_t H = Stepped(R.Height() - BH, K.Step.Y, K.Base.Y) + BH;
    if (Top)
      R.Top = R.Bottom - H;
    else
      R.Bottom = R.Top + H;
  }
  return R;
}

}  // namespace kp
