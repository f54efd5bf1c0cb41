// A panel's scrolling in motion on the animation clock: wheel and bar
// steps glide to their target, a pan follows the finger or the mouse (past
// the ends only with sbElastic, and less and less), a pan let go glides on
// with sbInertia, and at rest the position comes back into range or onto a
// page (sbPages); sbEndless wraps the position round instead of stopping.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/base/QuickTimers.h"
#include "controls/panels/VectorPanel.h"

namespace kp {

namespace {

// 99 % of a step is gone in this time.
constexpr double kGlideMs = 180;
// A glide let go of loses 99 % of its speed in this time; below the
// stopping speed (pixels per ms) it ends.
constexpr double kInertiaMs = 1500;
constexpr float kStopSpeed = 0.02f;
// Beyond an end the content keeps up to this share of the pull.
constexpr double kElasticShare = 0.35;

void QFV_CALL MotionCallback(void* Object) { static_cast<TCustomVectorPanel*>(Object)->ScrollStep(); }

double DecayOver(double Ms, double T) { return std::exp(std::log(0.01) * Ms / T); }

}  // namespace

void TCustomVectorPanel::StartMotion() {
  if (!FMotion.Active) {
    FMotion.Pos[0] = static_cast<float>(FHPos);
    FMotion.Pos[1] = static_cast<float>(FVPos);
  }
  FMotion.Active = true;
  if (!AnimStart(false, &MotionCallback, this)) {
    // Without a clock motion jumps to its end.
    FMotion.Velocity[0] = FMotion.Velocity[1] = 0;
    FMotion.Gliding = false;
    FMotion.Active = false;
    SetScrollPosRaw(Round(FMotion.Target[0]), Round(FMotion.Target[1]));
  }
}

void TCustomVectorPanel::StopScrollMotion() {
  if (!FMotion.Active && !FMotion.Panning) return;
  AnimStop(&MotionCallback, this);
  FMotion = TMotion();
}

// Where a position comes to rest: in range (wrapped with sbEndless) and,
// with sbPages, on the nearest page.
static float RestingPos(const TCustomVectorPanel& P, bool H, float Pos) {
  const int32_t Range = P.ScrollRange(H);
  if (Range <= 0) return 0;
  if (P.ScrollOptions() & sbEndless) {
    const float Period = static_cast<float>(Range) + 1;
    Pos = std::fmod(Pos, Period);
    if (Pos < 0) Pos += Period;
  }
  if (P.ScrollOptions() & sbPages) {
    const float Page = static_cast<float>(P.ScrollPage(H));
    Pos = std::round(Pos / Page) * Page;
  }
  return std::clamp(Pos, 0.0f, static_cast<float>(Range));
}

void TCustomVectorPanel::ScrollByUser(int32_t DX, int32_t DY, bool Animate) {
  if (FMotion.Panning) return;
  const bool Moving = FMotion.Active && !FMotion.Gliding;
  float T[2] = {Moving ? FMotion.Target[0] : float(FHPos), Moving ? FMotion.Target[1] : float(FVPos)};
  T[0] += DX;
  T[1] += DY;
  for (int A = 0; A < 2; ++A) {
    const bool H = A == 0;
    const int32_t Range = ScrollRange(H);
    if (FScrollOptions & sbEndless) {
      // Past an end the other end comes next.
      const float Period = float(Range) + 1;
      if (T[A] > Range) T[A] -= Period;
      if (T[A] < 0) T[A] += Period;
    }
    T[A] = std::clamp(T[A], 0.0f, float(Range));
  }
  FMotion.Gliding = false;
  FMotion.Velocity[0] = FMotion.Velocity[1] = 0;
  FMotion.Target[0] = T[0];
  FMotion.Target[1] = T[1];
  if (!Animate) {
    StopScrollMotion();
    SetScrollPosRaw(Round(T[0]), Round(T[1]));
    return;
  }
  StartMotion();
}

void TCustomVectorPanel::ScrollToUser(bool Horizontal, int32_t Pos) {
  StopScrollMotion();
  Pos = std::clamp(Pos, 0, ScrollRange(Horizontal));
  SetScrollPosRaw(Horizontal ? Pos : FHPos, Horizontal ? FVPos : Pos);
}

void TCustomVectorPanel::ScrollSettled() {
  const float H = RestingPos(*this, true, float(FHPos)), V = RestingPos(*this, false, float(FVPos));
  if (Round(H) == FHPos && Round(V) == FVPos) return;
  FMotion.Target[0] = H;
  FMotion.Target[1] = V;
  StartMotion();
}

void TCustomVectorPanel::PanBegin(TPoint P) {
  StopScrollMotion();
  FMotion.Panning = true;
  FMotion.PanFrom = P;
  FMotion.PanStartPos[0] = FHPos;
  FMotion.PanStartPos[1] = FVPos;
  FMotion.Sampled[0] = float(FHPos);
  FMotion.Sampled[1] = float(FVPos);
  FMotion.Pos[0] = float(FHPos);
  FMotion.Pos[1] = float(FVPos);
  // The clock samples the pan's speed while it runs.
  AnimStart(false, &MotionCallback, this);
}

void TCustomVectorPanel::PanMove(TPoint P) {
  if (!FMotion.Panning) return;
  const int32_t Pull[2] = {FMotion.PanFrom.X - P.X, FMotion.PanFrom.Y - P.Y};
  int32_t New[2];
  for (int A = 0; A < 2; ++A) {
    const bool H = A == 0;
    const int32_t Range = ScrollRange(H);
    double Want = double(FMotion.PanStartPos[A]) + Pull[A];
    if (Range <= 0) Want = 0;
    else if (FScrollOptions & sbEndless) {
      const double Period = double(Range) + 1;
      Want = std::fmod(Want, Period);
      if (Want < 0) Want += Period;
    } else if (Want < 0 || Want > Range) {
      if (FScrollOptions & sbElastic) {
        // The further it is pulled, the less it follows.
        const double K = ScrollPage(H) * kElasticShare;
        const double Over = Want < 0 ? -Want : Want - Range;
        const double Shown = K * (1 - 1 / (Over / K + 1));
        Want = Want < 0 ? -Shown : Range + Shown;
      } else {
        Want = std::clamp(Want, 0.0, double(Range));
      }
    }
    New[A] = static_cast<int32_t>(std::lround(Want));
  }
  FMotion.Pos[0] = float(New[0]);
  FMotion.Pos[1] = float(New[1]);
  SetScrollPosRaw(New[0], New[1]);
}

void TCustomVectorPanel::PanEnd() {
  if (!FMotion.Panning) return;
  FMotion.Panning = false;
  FMotion.Pos[0] = float(FHPos);
  FMotion.Pos[1] = float(FVPos);
  const bool Glide = (FScrollOptions & sbInertia) &&
                     (std::fabs(FMotion.Velocity[0]) >= kStopSpeed || std::fabs(FMotion.Velocity[1]) >= kStopSpeed);
  if (Glide) {
    FMotion.Gliding = true;
    FMotion.Active = true;
    if (AnimStart(false, &MotionCallback, this)) return;
    FMotion.Gliding = false;
  }
  FMotion.Velocity[0] = FMotion.Velocity[1] = 0;
  AnimStop(&MotionCallback, this);
  FMotion.Active = false;
  ScrollSettled();
}

bool TCustomVectorPanel::ScrollStep() {
  const double Ms = double(std::max(1, AnimFramesDue())) * std::max(1, AnimFrameTime());
  if (FMotion.Panning) {
    // Speed of the last frame, smoothed with the one before.
    for (int A = 0; A < 2; ++A) {
      const float Now = float(A == 0 ? FHPos : FVPos);
      const float V = static_cast<float>((Now - FMotion.Sampled[A]) / Ms);
      FMotion.Velocity[A] = 0.5f * (FMotion.Velocity[A] + V);
      FMotion.Sampled[A] = Now;
    }
    return true;
  }
  if (!FMotion.Active) {
    AnimStop(&MotionCallback, this);
    return false;
  }
  bool Rest = true;
  if (FMotion.Gliding) {
    const double K = DecayOver(Ms, kInertiaMs);
    for (int A = 0; A < 2; ++A) {
      const bool H = A == 0;
      float& V = FMotion.Velocity[A];
      FMotion.Pos[A] += static_cast<float>(V * Ms);
      const float Range = float(ScrollRange(H));
      if (FScrollOptions & sbEndless) {
        FMotion.Pos[A] = std::fmod(FMotion.Pos[A], Range + 1);
        if (FMotion.Pos[A] < 0) FMotion.Pos[A] += Range + 1;
      } else if (FMotion.Pos[A] < 0 || FMotion.Pos[A] > Range) {
        // An end stops the glide: elastic ends let it run a little past.
        const float End = FMotion.Pos[A] < 0 ? 0.0f : Range;
        if (FScrollOptions & sbElastic) {
          V *= 0.5f;
          const float Limit = static_cast<float>(ScrollPage(H) * kElasticShare);
          FMotion.Pos[A] = std::clamp(FMotion.Pos[A], -Limit, Range + Limit);
        } else {
          V = 0;
          FMotion.Pos[A] = End;
        }
      }
      V = static_cast<float>(V * K);
      if (std::fabs(V) < kStopSpeed) V = 0;
      if (V != 0) Rest = false;
    }
    if (Rest) {
      // The glide is over: come to rest in range and on a page.
      FMotion.Gliding = false;
      FMotion.Target[0] = RestingPos(*this, true, FMotion.Pos[0]);
      FMotion.Target[1] = RestingPos(*this, false, FMotion.Pos[1]);
      Rest = false;
    }
  } else {
    const double K = DecayOver(Ms, kGlideMs);
    for (int A = 0; A < 2; ++A) {
      float& P = FMotion.Pos[A];
      const float T = FMotion.Target[A];
      P = static_cast<float>(T + (P - T) * K);
      if (std::fabs(P - T) < 0.5f)
        P = T;
      else
        Rest = false;
    }
  }
  SetScrollPosRaw(Round(FMotion.Pos[0]), Round(FMotion.Pos[1]));
  if (Rest) {
    AnimStop(&MotionCallback, this);
    FMotion.Active = false;
    return false;
  }
  return true;
}

}  // namespace kp
