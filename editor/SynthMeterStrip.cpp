#include "editor/SynthMeterStrip.h"

#include <climits>
#include <cstring>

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

void TMeterStrip::DrawColumns(int32_t Pos, int32_t From) {
  const TMeterLook& L = FLook;
  const int32_t W = L.Width, H = L.Height;
  TDIB& S = FPixels;
  S.SetClipRect(Rect(From, 0, W, H));
  S.FillRect(Rect(From, 0, W, H), L.Back, 256);
  const float q = 0.25f * static_cast<float>(H - 1);
  for (int i = 1; i <= 3; ++i) {
    const float y = static_cast<float>(i) * q;
    S.FillRectF(TRectF{0, y, static_cast<float>(W), y + 1}, L.Grid, 256, 2);
  }
  const THMinMax* Ring = L.Ring;
  const int32_t N = L.RingLength;
  if (Ring && N > 0) {
    const float Hb = static_cast<float>(H - 1);
    const int32_t PPQ = L.PPQ > 0 ? L.PPQ : 96;
    // Column W - 1 shows the newest finished entry, the one before Pos;
    // columns -2 and -1 only start the traces.
    int32_t s0 = Pos - W - 2;
    while (s0 < 0) s0 += N;
    s0 %= N;
    const int First = L.Solo >= 1 ? L.Solo : 0;
    const int Last = L.Solo >= 1 ? L.Solo : kMeterSeries - 1;
    for (int t = First; t <= Last; ++t) {
      int32_t i = s0;
      int32_t Skip = 1;
      TSpanTracker Tracker;
      for (int32_t x = -2; x <= W - 1; ++x) {
        const THMinMax& e = Ring[i];
        if (e.Position == INT_MAX) Skip = 2;
        const float yMin = Hb - Hb * e.Min[t];
        const float yMax = Hb - Hb * e.Max[t];
        TrackSpan(Tracker, Skip > 0 ? 1 : 0, yMin, yMax, kTraceHalfWidth[t]);
        if (Skip > 0) {
          --Skip;
        } else if (x >= From) {
          if (t == First && ((e.Position / PPQ) & 1)) S.FillRect(Rect(x, 0, x + 1, H), 0xFF000000, 12);
          S.DrawVSpanAA(x, L.Trace[t], Tracker.PrevTop, Tracker.Top, Tracker.PrevBottom, Tracker.Bottom, 0, 256);
        }
        if (++i >= N) i = 0;
      }
    }
  }
  S.ResetClip();
}

void TMeterStrip::Draw(TDIB& D, const TMeterLook& Look, int32_t Pos, uint32_t Advances) {
  const int32_t W = Look.Width, H = Look.Height;
  if (W <= 0 || H <= 0) return;
  int32_t From = 0;
  if (!FValid || !(Look == FLook) || FPixels.Width() != W || FPixels.Height() != H) {
    FPixels.SetSize(W, H, 32);
    FLook = Look;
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
      const size_t Keep = size_t(From) * 4;
      for (int32_t y = 0; y < H; ++y) {
        uint32_t* Row = FPixels.PixelWord(0, y);
        std::memmove(Row, Row + k, Keep);
      }
    }
  }
  FValid = false;
  if (From < W) DrawColumns(Pos, From);
  FLastDrawn = W - From;
  FPos = Pos;
  FAdvances = Advances;
  FValid = true;
  FPixels.CopyTo(D, 0, 0, Rect(0, 0, W, H));
}

}  // namespace kp
