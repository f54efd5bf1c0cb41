// What the wheel tests share: an input platform whose cursor, screen and
// keys the test sets, an animation clock that runs a frame when told, and
// a shown window holding the knob, driven by the mouse messages a window
// would route to it.
#pragma once
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "controls/wheels/QuickValueControls.h"
#include "controls/wheels/RelativeDrag.h"
#include "controls/wheels/WheelInputPlatform.h"
#include "framework/WinControl.h"
#include "text/FontCacheLibrary.h"

namespace kp {
namespace test {

class TFakeInput : public TWheelInputPlatform {
 public:
  TPoint Pos;
  TRect Screen = Rect(0, 0, 1280, 1024);
  TShiftState Keys = 0;
  bool RightCtrl = false;
  int Hidden = 0;
  std::vector<TPoint> Moves;  // where the cursor was put
  bool GetCursorPos(TPoint& P) override {
    P = Pos;
    return true;
  }
  bool SetCursorPos(TPoint P) override {
    Pos = P;
    Moves.push_back(P);
    return true;
  }
  void ShowCursor(bool Show) override { Hidden += Show ? -1 : 1; }
  bool LogicalToPhysical(THandle, TPoint&) override { return false; }
  bool CursorArea(TPoint, TRect& R) override {
    R = Screen;
    return true;
  }
  TShiftState ModifierKeys() override { return Keys; }
  bool RightCtrlDown() override { return RightCtrl; }
};

// The animation clock: callbacks registered, a frame run on request.
struct TFakeClock {
  QFV_AnimClock Base;
  std::vector<std::pair<QFV_AnimCallback, void*>> Pairs;
  int32_t Frames = 1, Time = 16;
  static TFakeClock& Get();
  bool Has(void* Object) const {
    for (auto& P : Pairs)
      if (P.second == Object) return true;
    return false;
  }
  // Runs every registered callback once, as one tick of the clock.
  void Tick() {
    auto Now = Pairs;
    for (auto& P : Now) P.first(P.second);
  }
};

inline TFakeClock* ClockOf(QFV_AnimClock* S) { return reinterpret_cast<TFakeClock*>(S); }
inline int32_t QFV_CALL FakeFramesDue(QFV_AnimClock* S) { return ClockOf(S)->Frames; }
inline int32_t QFV_CALL FakeFrameTime(QFV_AnimClock* S) { return ClockOf(S)->Time; }
inline void QFV_CALL FakeSetFramePeriod(QFV_AnimClock*, int32_t) {}
inline int32_t QFV_CALL FakeAdd(QFV_AnimClock* S, QFV_AnimCallback Cb, void* O) {
  for (auto& P : ClockOf(S)->Pairs)
    if (P.first == Cb && P.second == O) return 2;
  ClockOf(S)->Pairs.push_back({Cb, O});
  return 1;
}
inline int32_t QFV_CALL FakeRemove(QFV_AnimClock* S, QFV_AnimCallback Cb, void* O) {
  auto& V = ClockOf(S)->Pairs;
  for (size_t i = 0; i < V.size(); ++i)
    if (V[i].first == Cb && V[i].second == O) {
      V.erase(V.begin() + long(i));
      return 1;
    }
  return 0;
}
inline int32_t QFV_CALL FakeRemoveObject(QFV_AnimClock* S, void* O) {
  auto& V = ClockOf(S)->Pairs;
  const size_t Before = V.size();
  for (size_t i = V.size(); i-- > 0;)
    if (V[i].second == O) V.erase(V.begin() + long(i));
  return V.size() != Before;
}
inline const QFV_AnimClockOps kFakeOps = {&FakeFramesDue, &FakeFrameTime, &FakeSetFramePeriod,
                                          &FakeAdd,       &FakeRemove,    &FakeRemoveObject};
inline QFV_AnimClock* QFV_CALL AcquireFakeClock() {
  TFakeClock::Get().Base.Ops = &kFakeOps;
  return &TFakeClock::Get().Base;
}
inline TFakeClock& TFakeClock::Get() {
  static TFakeClock C;
  return C;
}
// Installed before any animation starts: the toolkit takes its clock once.
inline void InstallFakeClock() {
  static TFontCacheEntries E;
  E.AcquireSharedAnimTimer = &AcquireFakeClock;
  SetFontCacheEntries(&E);
}

// Mouse-message key bits.
constexpr uintptr kMkLeft = 0x0001, kMkRight = 0x0002, kMkShift = 0x0004, kMkCtrl = 0x0008, kMkMiddle = 0x0010;

// A 38 x 38 knob at (50, 40) in a shown window, with counted events.
struct WheelRig : ::testing::Test {
  TFakeInput Input;
  TComponent Owner{nullptr};
  TWinControl* Host = nullptr;
  TVectorWheel* W = nullptr;
  int Changes = 0, Releases = 0;
  void Changed(void*) { ++Changes; }
  void Released(void*) { ++Releases; }

  void SetUp() override {
    InstallFakeClock();
    SetWheelInputPlatform(&Input);
    Host = new TWinControl(&Owner);
    Host->SetBounds(0, 0, 300, 200);
    Host->HandleNeeded();
    W = MakeWheel();
  }
  void TearDown() override {
    Owner.DestroyComponents();
    SetWheelInputPlatform(nullptr);
    EXPECT_FALSE(RelativeDrag().Active()) << "a drag outlived its knob";
  }
  TVectorWheel* MakeWheel(TPoint At = Point(50, 40)) {
    auto* K = new TVectorWheel(&Owner);
    K->SetBounds(At.X, At.Y, 38, 38);
    K->SetParent(Host);
    K->OnChange = MakeNotify<&WheelRig::Changed>(this);
    K->OnRelease = MakeNotify<&WheelRig::Released>(this);
    return K;
  }
  // The cursor over the knob's centre, in screen pixels.
  TPoint Centre(TControl* K) { return K->ClientToScreen(Point(19, 19)); }
  void Press(TControl* K, uint32_t Msg = WM_LBUTTONDOWN, uintptr Keys = kMkLeft) {
    Input.Pos = Centre(K);
    K->Perform(Msg, Keys, PackPoint(19, 19));
  }
  // Moves the cursor by (DX, DY) pixels and tells the knob.
  void MoveBy(TControl* K, int32_t DX, int32_t DY, uintptr Keys = kMkLeft) {
    Input.Pos = Point(Input.Pos.X + DX, Input.Pos.Y + DY);
    K->Perform(WM_MOUSEMOVE, Keys, PackPoint(19, 19));
  }
  void Release(TControl* K, uint32_t Msg = WM_LBUTTONUP) { K->Perform(Msg, 0, PackPoint(19, 19)); }
  void Wheel(TControl* K, int32_t Delta, uintptr Keys = 0) {
    K->Perform(WM_MOUSEWHEEL, (uintptr(uint16_t(int16_t(Delta))) << 16) | Keys, PackPoint(0, 0));
  }
};

}  // namespace test
}  // namespace kp
