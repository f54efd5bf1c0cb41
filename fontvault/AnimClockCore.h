// The shared animation clock without its time source and timer: frames are
// counted from an injected monotonic time, callbacks run when the owner
// calls Tick (a system timer in the library, a test by hand).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "fontvault/QuickFontVaultAPI.h"

namespace qfv {

class AnimClockCore {
 public:
  using TimeSource = std::function<int64_t()>;  // microseconds, never decreasing

  explicit AnimClockCore(TimeSource now);

  int32_t FramesDue() const { return ticking_ ? due_ : 1; }
  int32_t FrameTime() const { return periodMs_; }
  void SetFramePeriod(int32_t ms);
  int32_t Add(QFV_AnimCallback cb, void* obj);
  bool Remove(QFV_AnimCallback cb, void* obj);
  bool RemoveObject(void* obj);

  // Runs the callbacks once when at least one frame is due (a timer firing
  // up to a quarter period early counts); returns the frames that were due,
  // 0 when nothing ran.
  int32_t Tick();

  // True while pairs are registered: the owner's timer runs only then.
  bool Active() const { return live_ > 0; }
  // Called with the new activity whenever Active() changes, and with true
  // when the period changes while active.
  std::function<void(bool)> OnActivity;

 private:
  struct Pair {
    QFV_AnimCallback Cb;
    void* Obj;
    bool Live;
  };
  void Compact();
  void SetLive(int n);

  TimeSource now_;
  int32_t periodMs_ = QFV_ANIM_DEFAULT_PERIOD;
  int64_t lastFrame_ = 0;
  int32_t due_ = 1;
  bool ticking_ = false;
  int live_ = 0;
  std::vector<Pair> pairs_;
};

}  // namespace qfv
