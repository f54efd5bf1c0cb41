// A stand-in for the font cache's animation clock: callbacks are run only
// when a test ticks it, with as many frames due as the test says.
#pragma once
#include <utility>
#include <vector>

#include "fontvault/QuickFontVaultAPI.h"

namespace kp {
namespace test {

struct FakeAnimClock {
  QFV_AnimClock Base;
  std::vector<std::pair<QFV_AnimCallback, void*>> Pairs;
  int32_t Frames = 1;
  // When set, FrameTime is the length of one frame, as the font cache's
  // clock gives it; otherwise the time of all frames due.
  int32_t Period = 0;

  static FakeAnimClock& Get() {
    static FakeAnimClock C;
    return C;
  }
  static FakeAnimClock* Of(QFV_AnimClock* S) { return reinterpret_cast<FakeAnimClock*>(S); }
  static int32_t QFV_CALL FramesDue(QFV_AnimClock* S) { return Of(S)->Frames; }
  static int32_t QFV_CALL FrameTime(QFV_AnimClock* S) {
    return Of(S)->Period > 0 ? Of(S)->Period : 16 * Of(S)->Frames;
  }
  static void QFV_CALL SetFramePeriod(QFV_AnimClock*, int32_t) {}
  static int32_t QFV_CALL Add(QFV_AnimClock* S, QFV_AnimCallback Cb, void* O) {
    for (auto& P : Of(S)->Pairs)
      if (P.first == Cb && P.second == O) return 2;
    Of(S)->Pairs.push_back({Cb, O});
    return 1;
  }
  static int32_t QFV_CALL Remove(QFV_AnimClock* S, QFV_AnimCallback Cb, void* O) {
    auto& V = Of(S)->Pairs;
    for (size_t i = 0; i < V.size(); ++i)
      if (V[i].first == Cb && V[i].second == O) {
        V.erase(V.begin() + i);
        return 1;
      }
    return 0;
  }
  static int32_t QFV_CALL RemoveObject(QFV_AnimClock* S, void* O) {
    auto& V = Of(S)->Pairs;
    const size_t Before = V.size();
    for (size_t i = V.size(); i-- > 0;)
      if (V[i].second == O) V.erase(V.begin() + i);
    return V.size() != Before;
  }
  static QFV_AnimClock* QFV_CALL Acquire() {
    static const QFV_AnimClockOps Ops = {&FramesDue, &FrameTime, &SetFramePeriod, &Add, &Remove, &RemoveObject};
    Get().Base.Ops = &Ops;
    return &Get().Base;
  }

  bool Registered(void* O) const {
    for (auto& P : Pairs)
      if (P.second == O) return true;
    return false;
  }
  // N frames: every registered callback runs once per frame.
  void Tick(int N = 1) {
    for (int i = 0; i < N; ++i) {
      auto Now = Pairs;
      for (auto& P : Now) P.first(P.second);
    }
  }
};

}  // namespace test
}  // namespace kp
