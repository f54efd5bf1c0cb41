// A windowless surface whose owner paints it in OnPaint (a meter graph),
// with an optional thin border drawn outside its bounds.
#pragma once
#include <cstdint>

#include "controls/base/QuickControls.h"
#include "graphics/frames/FrameDesc.h"

namespace kp {

class TQuickPaintBox : public TQuickGraphicControl {
 public:
  explicit TQuickPaintBox(TComponent* AOwner);

  TNotifyEvent OnPaint;
  // Pixels the border reaches beyond every side of the bounds.
  int32_t BorderWidth() const { return FBorderWidth; }
  TQuickBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TQuickBorderStyle Value);
  bool NoFlicker() const { return (FQuickFlags & qcNoFlicker) != 0; }
  void SetNoFlicker(bool Value);
  bool Transparent() const { return (FQuickFlags & qcTransparent) != 0; }
  void SetTransparent(bool Value);

  // Runs OnPaint; the handler calls DrawBorder when it wants the border.
  void Paint() override;
  void DrawBorder();
  void UpdateBorderWidth();
  void GetRect_Outside(TRect& R) const override;
  void GetRect_Opacity(TRect& R) const override;
  void ChangeScale(int32_t M, int32_t D) override;

 private:
  int32_t FBorderWidth = 0;
  TQuickBorderStyle FBorderStyle = bsNone;
};

}  // namespace kp
