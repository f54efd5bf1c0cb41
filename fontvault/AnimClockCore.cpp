/*
 * Turns elapsed time into whole frames and runs the registered callbacks once per Tick, however
 * many frames are due. Callbacks may add or remove pairs while a tick runs: removal then only
 * marks a pair dead, and the list is compacted after the loop, so indexes stay valid. The count of
 * live pairs decides whether the clock is active.
 */
#include "fontvault/AnimClockCore.h"

#include <algorithm>

namespace qfv {

AnimClockCore::AnimClockCore(TimeSource now) : now_(std::move(now)) {}

void AnimClockCore::SetLive(int n) {
  bool was = live_ > 0;
  live_ = n;
  if (was != (live_ > 0)) {
    if (live_ > 0) lastFrame_ = now_();  // the first frame is one period away
    if (OnActivity) OnActivity(live_ > 0);
  }
}

void AnimClockCore::SetFramePeriod(int32_t ms) {
  // The lower limit also keeps Tick from dividing by zero.
  ms = std::min<int32_t>(1000, std::max<int32_t>(1, ms));
  if (ms == periodMs_) return;
  periodMs_ = ms;
  if (live_ > 0 && OnActivity) OnActivity(true);
}

// Returns 0 for a null callback, 1 for a new pair and 2 for one already registered, which is not
// added twice.
int32_t AnimClockCore::Add(QFV_AnimCallback cb, void* obj) {
  if (!cb) return 0;
  for (const Pair& p : pairs_)
    if (p.Live && p.Cb == cb && p.Obj == obj) return 2;
  pairs_.push_back(Pair{cb, obj, true});
  SetLive(live_ + 1);
  return 1;
}

bool AnimClockCore::Remove(QFV_AnimCallback cb, void* obj) {
  for (Pair& p : pairs_)
    if (p.Live && p.Cb == cb && p.Obj == obj) {
      p.Live = false;
      if (!ticking_) Compact();
      SetLive(live_ - 1);
      return true;
    }
  return false;
}

bool AnimClockCore::RemoveObject(void* obj) {
  int removed = 0;
  for (Pair& p : pairs_)
    if (p.Live && p.Obj == obj) {
      p.Live = false;
      ++removed;
    }
  if (!removed) return false;
  if (!ticking_) Compact();
  SetLive(live_ - removed);
  return true;
}

void AnimClockCore::Compact() {
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.Live; }), pairs_.end());
}

int32_t AnimClockCore::Tick() {
  // A callback that calls Tick itself gets 0 here instead of starting a nested run.
  if (ticking_ || live_ == 0) return 0;
  const int64_t period = int64_t(periodMs_) * 1000;
  const int64_t now = now_();
  // With a 16 ms period, 12 ms elapsed already count as one frame and 28 ms as two.
  int64_t frames = (now - lastFrame_ + period / 4) / period;
  if (frames < 1) return 0;
  if (frames > QFV_ANIM_MAX_FRAMES_DUE) {
    frames = QFV_ANIM_MAX_FRAMES_DUE;
    lastFrame_ = now;  // after a stall, start counting afresh
  } else {
    // Advancing by whole periods, not to now, carries the remainder over, so timer jitter does not
    // add up to drift.
    lastFrame_ += frames * period;
  }
  due_ = int32_t(frames);
  ticking_ = true;
  const size_t n = pairs_.size();  // pairs added by callbacks wait for the next tick
  // Goes by index because a callback's Add may reallocate the vector.
  for (size_t i = 0; i < n; ++i) {
    if (!pairs_[i].Live) continue;
    // A throwing callback must not stop the others or leave ticking_ set, which would block later
    // ticks.
    try {
      pairs_[i].Cb(pairs_[i].Obj);
    } catch (...) {
    }
  }
  ticking_ = false;
  due_ = 1;
  Compact();
  return int32_t(frames);
}

}  // namespace qfv
