// The windowed base that gives panels and scrollers a border: a window of
// its own draws it in its non-client frame; a root-painted one leaves the
// frame alone and its descendants draw the border in Paint.
#pragma once
#include <cstdint>

#include "controls/base/QuickControls.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/frames/FrameDesc.h"

namespace kp {

class TQuickBorderedControl : public TExtraQuickCustomControl {
  KP_MESSAGES();

 public:
  explicit TQuickBorderedControl(TComponent* AOwner);

  TQuickBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TQuickBorderStyle Value);
  int32_t BevelDepth() const { return FBevelDepth; }
  void SetBevelDepth(int32_t Value);
  const TShadeRec& BorderShade() const { return FBorderShade; }
  // A change of qcPaintRoot gives or takes the window frame.
  void SetQuickFlags(uint32_t Flags) override;
  // Pixels of window frame on every side (0 while root-painted).
  int32_t FrameWidth() const;

  // The client rectangle; descendants narrow it.
  virtual void GetInnerRect(TRect& R);

 protected:
  void UpdateShade();
  void WMNCCalcSize(TMessage& M);
  void WMNCHitTest(TMessage& M);
  void WMNCPaint(TMessage& M);
  void CMParentColorChanged(TMessage& M);

 private:
  TQuickBorderStyle FBorderStyle = bsNone;
  int32_t FBevelDepth = 86;
  TShadeRec FBorderShade;
};

}  // namespace kp
