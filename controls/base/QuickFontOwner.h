// The toolkit font of a control, written once for both control bases
// (TQuickGraphicControl over TControl, TQuickWinControl over TWinControl):
// made on first use; a change of it turns ParentFont off (unless the
// control is being read) and sends CM_FONTCHANGED, which is where the
// control reacts; while ParentFont is on, the toolkit parent's font
// (description and colour) is taken whenever the parent's font changes and
// after loading, else loading completes the font from the framework font;
// a scale change sizes only a font of the control's own.
#pragma once
#include <cstdint>
#include <memory>

#include "framework/WinControl.h"
#include "text/QuickFont.h"

namespace kp {

template <class Base>
class TQuickFontOwner : public Base {
 public:
  using Base::Base;

  TQuickFont* QuickFont();
  bool HasQuickFont() const { return FQuickFont != nullptr; }
  // The font when it has been made, else null.
  const TQuickFont* QuickFontIfMade() const { return FQuickFont.get(); }
  // Makes the font if needed, copies Value's description and colour into
  // it (ParentFont goes off, CM_FONTCHANGED) and repaints.
  virtual void SetQuickFont(const TQuickFont* Value);
  // Whether the font belongs with the control's stored settings: not when
  // it is inherited from a toolkit parent.
  bool QuickFontStored() const;
  // After loading: with ParentFont the toolkit parent's font is taken, else
  // the font is completed from the framework font.
  void Loaded() override;

 protected:
  // The scale change's part for the font: |M * Size / D| held in 1..1000,
  // for a font of its own only (an inherited one follows its parent).
  void ScaleQuickFont(int32_t M, int32_t D);
  // The CM_PARENTFONTCHANGED handling of both bases.
  void QuickParentFontChanged(TMessage& M);

 private:
  void OwnFontChanged(void* Sender);
  std::unique_ptr<TQuickFont> FQuickFont;
};

extern template class TQuickFontOwner<TControl>;
extern template class TQuickFontOwner<TWinControl>;

}  // namespace kp
