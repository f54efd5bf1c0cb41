#include "editor/SynthMeterStrip.h"

#include <algorithm>
#include <climits>

#include "graphics/draw/DrawSpans.h"

namespace kp {

namespace {

constexpr float kTraceHalfWidth[kMeterSeries] = {0, 0, 0, 0.25f};

}  // namespace

bool TMeterLook::operator==(const TMeterLook& O) const {
  if (Width != O.Width || Height != O.Height || Back != O.Back || Grid != O.Grid || Solo != O.Solo || PPQ != O.PPQ ||
      Ring != O.Ring || RingLength != O.RingLength)
    return false;
  for (int t = 0; t < kMeterSeries; ++t)
    if (Trace[t] != O.Trace[t]) return false;
  return true;
}

// Strip columns [From, W) in ring columns: the strip's column x lives in the
// surface's column (FHead + x) mod W, so a scroll moves no pixels.
void TMeterStrip::DrawColumns(int32_t Pos, int32_t From) {
  const TMeterLook& L = FLook;
  const int32_t W = L.Width, H = L.Height;
  TDIB& S = FPixels;
  auto RingX = [&](int32_t x) { return (FHead + x) % W; };
  // The background and the grid lines, in one or two pieces of the ring.
  const int32_t A = RingX(From), Len = W - From;
  const TRect Pieces[2] = {Rect(A, 0, std::min(W, A + Len), H), Rect(0, 0, A + Len - W, H)};
  const float q = 0.25f * static_cast<float>(H - 1);
  for (const TRect& P : Pieces) {
    if (P.Right <= P.Left) continue;
    S.SetClipRect(P);
    S.FillRect(P, L.Back, 256);
    for (int i = 1; i <= 3; ++i) {
      const float y = static_cast<float>(i) * q;
      S.FillRectF(TRectF{0, y, static_cast<float>(W), y + 1}, L.Grid, 256, 2);
    }
  }
  S.ResetClip();
  const THMinMax* Ring = L.Ring;
  const int32_t N = L.RingLength;
  if (Ring && N > 0) {
    const float Hb = static_cast<float>(H - 1);
    const int32_t PPQ = L.PPQ > 0 ? L.PPQ : 96;
    // Column W - 1 shows the newest finished entry, the one before Pos;
    // columns -2 and -1 only start the traces. A column's span depends on
    // its entry and the two before it, so tracking starts two columns
    // before the first one drawn.
    const int32_t Start = std::max(-2, From - 2);
    int32_t s0 = Pos - W + Start;
    while (s0 < 0) s0 += N;
    s0 %= N;
    const int First = L.Solo >= 1 ? L.Solo : 0;
    const int Last = L.Solo >= 1 ? L.Solo : kMeterSeries - 1;
    for (int t = First; t <= Last; ++t) {
      int32_t i = s0;
      int32_t Skip = 1;
      TSpanTracker Tracker;
      for (int32_t x = Start; x <= W - 1; ++x) {
        const THMinMax& e = Ring[i];
        if (e.Position == INT_MAX) Skip = 2;
        const float yMin = Hb - Hb * e.Min[t];
        const float yMax = Hb - Hb * e.Max[t];
        TrackSpan(Tracker, Skip > 0 ? 1 : 0, yMin, yMax, kTraceHalfWidth[t]);
        if (Skip > 0) {
          --Skip;
        } else if (x >= From) {
          const int32_t rx = RingX(x);
          if (t == First && ((e.Position / PPQ) & 1)) S.FillRect(Rect(rx, 0, rx + 1, H), 0xFF000000, 12);
          S.DrawVSpanAA(rx, L.Trace[t], Tracker.PrevTop, Tracker.Top, Tracker.PrevBottom, Tracker.Bottom, 0, 256);
        }
        if (++i >= N) i = 0;
      }
    }
  }
}

void TMeterStrip::Draw(TDIB& D, const TMeterLook& Look, int32_t Pos, uint32_t Advances) {
  const int32_t W = Look.Width, H = Look.Height;
  if (W <= 0 || H <= 0) return;
  int32_t From = 0;
  if (!FValid || !(Look == FLook) || FPixels.Width() != W || FPixels.Height() != H) {
    FPixels.SetSize(W, H, 32);
    FLook = Look;
    FHead = 0;
  } else {
    // How far the ring moved; anything that does not add up (a reset, a
    // read between the two stores of an advance, more than a width) draws
    // the whole strip again.
    const uint32_t k = Advances - FAdvances;
    const int32_t N = Look.RingLength;
    if (k == 0 && Pos == FPos) {
      From = W;
    } else if (N > 0 && k < uint32_t(W) && (int64_t(FPos) + k) % N == Pos) {
      From = W - int32_t(k);
      FHead = (FHead + int32_t(k)) % W;
    } else {
      FHead = 0;
    }
  }
  FValid = false;
  ++FDrawCount;
  if (From < W) DrawColumns(Pos, From);
  FLastDrawn = W - From;
  FPos = Pos;
  FAdvances = Advances;
  FValid = true;
  // The oldest column first: from the head to the end, then the start.
  FPixels.CopyTo(D, 0, 0, Rect(FHead, 0, W, H));
  if (FHead > 0) FPixels.CopyTo(D, W - FHead, 0, Rect(0, 0, FHead, H));
}

void TMeterStrip::DrawToDC(THandle DC, int32_t X, int32_t Y, const TRect& Part) {
  if (!FValid) return;
  const int32_t W = FLook.Width;
  TRect P;
  if (!IntersectRect(P, Part, Rect(0, 0, W, FLook.Height))) return;
  // Strip column x lives in surface column (FHead + x) mod W: the part
  // before the seam, then the part after it.
  const int32_t Seam = W - FHead;
  if (P.Left < Seam)
    FPixels.DrawToDC(DC, X + P.Left, Y + P.Top, Rect(FHead + P.Left, P.Top, FHead + std::min(P.Right, Seam), P.Bottom));
  if (P.Right > Seam) {
    const int32_t L = std::max(P.Left, Seam);
    FPixels.DrawToDC(DC, X + L, Y + P.Top, Rect(L - Seam, P.Top, P.Right - Seam, P.Bottom));
  }
}

}  // namespace kp
