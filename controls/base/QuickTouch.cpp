// The touch engine: gesture configuration, gesture routing and contact
// tracking (see QuickTouch.h).
#include "controls/base/QuickTouch.h"

#include <cmath>
#include <map>
#include <memory>

#include "controls/base/QuickSettings.h"
#include "controls/base/QuickTouchPlatform.h"
#include "framework/WinControl.h"

namespace kp {

namespace {

// Holds a control the engine is talking to, and lets go when it is freed.
class TTargetWatch : public TComponent {
 public:
  TTargetWatch() : TComponent(nullptr) {}
  // Unhooks from the control, which would otherwise notify a watch that no longer exists.
  ~TTargetWatch() override { Set(nullptr); }
  TControl* Get() const { return FTarget; }
  void Set(TControl* C) {
    if (C == FTarget) return;
    if (FTarget) FTarget->RemoveFreeNotification(this);
    FTarget = C;
    if (C) C->FreeNotification(this);
  }

 protected:
  // The control is on its way out, so the pointer is only cleared. From then on Get returns null,
  // which callers take as "target gone".
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FTarget) FTarget = nullptr;
  }

 private:
  TControl* FTarget = nullptr;
};

// A single watch serves the whole engine, so one gesture is followed at a time.
TTargetWatch& GestureTarget() {
  static TTargetWatch W;
  return W;
}

// The watch is held by pointer because the control keeps its address for the free notification, so
// it must not move with the contact. Start and Last are whole screen pixels.
struct TContact {
  std::unique_ptr<TTargetWatch> Target;
  TPoint Start, Last;
};

std::map<uint32_t, TContact>& Contacts() {
  static std::map<uint32_t, TContact> C;
  return C;
}

TGestureEventInfo EventFor(const TRawGesture& G, TControl* C) {
  TGestureEventInfo E;
  E.GestureID = G.Id;
  E.Flags = G.Flags;
  E.Location = C->ScreenToClient(G.Location);
  // The low 32 bits hold the distance or the angle; the high 32 bits are used only for pan
  // inertia.
  const uint32_t Low = static_cast<uint32_t>(G.Arguments & 0xFFFFFFFFu);
  switch (G.Id) {
    case kGestureZoom:
    case kGestureTwoFingerTap:
      E.Distance = static_cast<int32_t>(Low);
      break;
    // An argument of 0 gives -2pi and 65535 gives 2pi; 32768 comes out at about 0.0001 radian,
    // practically no turn.
    case kGestureRotate:
      // The system's rotation argument: 0..65535 over -2pi..2pi.
      E.Angle = (static_cast<double>(Low & 0xFFFF) / 65535.0) * 4.0 * 3.14159265358979323846 -
                2.0 * 3.14159265358979323846;
      break;
    case kGesturePan:
      if (G.Flags & kGestureInertia) {
        const uint32_t High = static_cast<uint32_t>(G.Arguments >> 32);
        // Each half is cast to a signed 16-bit value so that leftward and upward speeds stay
        // negative: High = 0xFFF60005 gives X = 5 and Y = -10.
        E.InertiaVector = Point(static_cast<int16_t>(High & 0xFFFF), static_cast<int16_t>(High >> 16));
      }
      break;
    default:
      break;
  }
  return E;
}

// The event lives on this stack frame, so a handler may use the pointer only during the call and
// must copy what it wants to keep.
bool Offer(TControl* C, const TRawGesture& G) {
  TGestureEventInfo E = EventFor(G, C);
  return C->Perform(CM_GESTURE, 0, reinterpret_cast<intptr>(&E)) != 0;
}

}  // namespace

TInteractiveGestures GestureBit(int32_t Id) {
  switch (Id) {
    case kGestureZoom: return igZoom;
    case kGesturePan: return igPan;
    case kGestureRotate: return igRotate;
    case kGestureTwoFingerTap: return igTwoFingerTap;
    case kGesturePressAndTap: return igPressAndTap;
    default: return 0;
  }
}

// The control that stops the walk still counts. If a child takes zoom and passes through, and its
// parent takes pan and does not, the result is zoom and pan, and the grandparent is not asked.
// Null gives 0.
TInteractiveGestures WantedGestures(TControl* C) {
  TInteractiveGestures G = 0;
  for (; C; C = C->Parent()) {
    G |= C->Touch.InteractiveGestures;
    if (!(C->Touch.InteractiveGestureOptions & igoParentPassthrough)) break;
  }
  return G;
}

// The topmost control's own options apply even if it asks for its parent's, as there is none left
// to ask. Null gives the defaults of a fresh touch manager.
TTabletOptions EffectiveTabletOptions(TControl* C) {
  while (C && C->Touch.ParentTabletOptions && C->Parent()) C = C->Parent();
  return C ? C->Touch.TabletOptions : TTouchManager().TabletOptions;
}

// Most system flags switch a feature off, so they are set when the option is absent; the two force
// options and toTouchSwitch map directly. With only toFlicks set the result is 0x180019.
uint32_t TabletStatusFlags(TTabletOptions O) {
  uint32_t F = 0;
  if (!(O & toPressAndHold)) F |= 0x00000001;
  if (!(O & toPenTapFeedback)) F |= 0x00000008;
  if (!(O & toPenBarrelFeedback)) F |= 0x00000010;
  if (O & toTouchUIForceOn) F |= 0x00000100;
  if (O & toTouchUIForceOff) F |= 0x00000200;
  if (O & toTouchSwitch) F |= 0x00008000;
  if (!(O & toFlicks)) F |= 0x00010000;
  if (!(O & toSmoothScrolling)) F |= 0x00080000;
  if (!(O & toFlickFallbackKeys)) F |= 0x00100000;
  return F;
}

bool DeliverGesture(const TRawGesture& G) {
  const TInteractiveGestures Bit = GestureBit(G.Id);
  if (!Bit) return false;
  TTargetWatch& W = GestureTarget();
  bool Taken = false;
  // A target that declines a later step keeps the gesture, and no other control is tried. If it
  // was freed in the meantime, Get is null and the search below starts afresh from the current
  // location.
  if (TControl* T = W.Get(); T && !(G.Flags & kGestureBegin)) {
    // The rest of a gesture goes where it began.
    Taken = Offer(T, G);
  } else {
    W.Set(nullptr);
    for (TControl* C = FindDragTarget(G.Location, false); C; C = C->Parent()) {
      // A control that lacks the gesture, is disabled or declines it lets the search go on to its
      // parent, but only if it has igoParentPassthrough.
      if ((C->Touch.InteractiveGestures & Bit) && C->Enabled() && Offer(C, G)) {
        W.Set(C);
        Taken = true;
        break;
      }
      if (!(C->Touch.InteractiveGestureOptions & igoParentPassthrough)) break;
    }
  }
  // Released only after delivery, so the target still gets the closing step.
  if (G.Flags & kGestureEnd) W.Set(nullptr);
  return Taken;
}

void DeliverTouches(const std::vector<TRawTouchPoint>& Points) {
  auto& All = Contacts();
  for (const TRawTouchPoint& P : Points) {
    // Hundredths are rounded to the nearest pixel, halves away from zero: 12350 becomes 124 and
    // -50 becomes -1.
    const TPoint At = Point(static_cast<int32_t>(std::lround(P.X100 / 100.0)),
                            static_cast<int32_t>(std::lround(P.Y100 / 100.0)));
    TTouchInfo I;
    I.Id = P.Id;
    if (P.Flags & kTouchDown) {
      // A touch down with an id still on record replaces the old contact, which gets no tpEnd.
      All.erase(P.Id);
      I.Phase = tpStart;
      // Parents are asked in turn until one takes the contact; unlike gestures, this does not
      // depend on igoParentPassthrough. If none does, nothing is stored and later points with this
      // id are skipped.
      for (TControl* C = FindDragTarget(At, false); C; C = C->Parent()) {
        const TPoint L = C->ScreenToClient(At);
        I.X = L.X;
        I.Y = L.Y;
        if (C->Perform(CM_QUICKTOUCH, 0, reinterpret_cast<intptr>(&I)) != 0) {
          TContact& K = All[P.Id];
          K.Target = std::make_unique<TTargetWatch>();
          K.Target->Set(C);
          K.Start = K.Last = At;
          break;
        }
      }
      continue;
    }
    auto It = All.find(P.Id);
    if (It == All.end()) continue;
    TControl* C = It->second.Target->Get();
    const bool Up = (P.Flags & kTouchUp) != 0;
    // Moves that stay within the same pixel are not reported, but lifting the finger is reported
    // even without movement.
    if (C && (Up || At.X != It->second.Last.X || At.Y != It->second.Last.Y)) {
      const TPoint L = C->ScreenToClient(At);
      I.Phase = Up ? tpEnd : tpMove;
      I.X = L.X;
      I.Y = L.Y;
      // Measured from where the contact landed, not from the last point: landing at 100 and now at
      // 130 gives 30, and leftward travel is negative.
      I.PerpendicularDistance = static_cast<float>(At.X - It->second.Start.X);
      C->Perform(CM_QUICKTOUCH, 0, reinterpret_cast<intptr>(&I));
    }
    It->second.Last = At;
    if (Up || !C) All.erase(It);
  }
}

// Erasing a contact also destroys its watch, which ends the free notification on C.
void ForgetTouchTarget(TControl* C) {
  if (GestureTarget().Get() == C) GestureTarget().Set(nullptr);
  auto& All = Contacts();
  for (auto It = All.begin(); It != All.end();)
    if (It->second.Target->Get() == C)
      It = All.erase(It);
    else
      ++It;
}

bool HandleTouchMessage(TWinControl* Window, TMessage& M) {
  switch (M.Msg) {
    case touch::WM_GESTURENOTIFY_: {
      // Before a gesture: the window takes what the control under the
      // finger takes; the default handling follows.
      TPoint At;
      if (touch::ReadNotifyLocation(M.LParam, At)) {
        TControl* C = FindDragTarget(At, false);
        TInteractiveGestureOptions O = 0;
        // The options are gathered from all parents, while WantedGestures stops at the first
        // control that does not pass through.
        for (TControl* P = C; P; P = P->Parent()) O |= P->Touch.InteractiveGestureOptions;
        touch::ConfigureGestures(Window->Handle(), WantedGestures(C), O);
      }
      return false;
    }
    case touch::WM_GESTURE_: {
      TRawGesture G;
      if (!touch::ReadGesture(M.LParam, G)) return false;
      // On false the handle stays open, because the default window procedure still needs it and
      // closes it. Only a gesture that was taken is closed here.
      if (G.Id == kGestureBeginId || G.Id == kGestureEndId || !DeliverGesture(G)) return false;
      touch::CloseGesture(M.LParam);
      M.Result = 0;
      return true;
    }
    case touch::WM_TOUCH_: {
      std::vector<TRawTouchPoint> Points;
      if (!touch::ReadTouches(M.WParam, M.LParam, Points)) return false;
      // Once the points have been read the message counts as handled, even if no control took a
      // contact.
      DeliverTouches(Points);
      touch::CloseTouches(M.LParam);
      M.Result = 0;
      return true;
    }
    case touch::WM_TABLET_QUERYSYSTEMGESTURESTATUS_: {
      const TPoint At = Point(PointX(M.LParam), PointY(M.LParam));
      TControl* C = FindDragTarget(At, false);
      M.Result = static_cast<intptr>(TabletStatusFlags(EffectiveTabletOptions(C ? C : Window)));
      return true;
    }
    default:
      return false;
  }
}

void SetUpTouchWindow(TWinControl* Window) {
  // Windows sends a window registered for raw touch WM_TOUCH in place of WM_GESTURE, so below 2
  // the gesture route stays in use.
  if (Window && Window->HandleAllocated() && ToolkitSettings().InputDeviceType >= 2)
    touch::RegisterTouch(Window->Handle());
}

}  // namespace kp
