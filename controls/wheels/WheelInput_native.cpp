// Natively the cursor lives in memory on one 1280 x 1024 screen and no key
// is ever held.
#include "controls/wheels/WheelInputPlatform.h"

namespace kp {

namespace {

class TMemoryInputPlatform : public TWheelInputPlatform {
 public:
  bool GetCursorPos(TPoint& P) override {
    P = FPos;
    return true;
  }
  bool SetCursorPos(TPoint P) override {
    FPos = P;
    return true;
  }
  void ShowCursor(bool) override {}
  bool LogicalToPhysical(THandle, TPoint&) override { return false; }
  bool CursorArea(TPoint, TRect& R) override {
    R = Rect(0, 0, 1280, 1024);
    return true;
  }
  TShiftState ModifierKeys() override { return 0; }
  bool RightCtrlDown() override { return false; }

 private:
  TPoint FPos;
};

}  // namespace

TWheelInputPlatform& SystemWheelInputPlatform() {
  static TMemoryInputPlatform P;
  return P;
}

}  // namespace kp
