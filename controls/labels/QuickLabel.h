// A windowless caption drawn with the toolkit's text renderer: alignment,
// vertical centring, wrapping and ellipses through its options, an optional
// rounded background, and a size that follows its text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "controls/base/QuickControls.h"
#include "text/QuickFont.h"

namespace kp {

enum TQuickLabelStyle : uint8_t { QL_Square, QL_Rounded, QL_RoundedTop, QL_RoundedBottom, QL_RoundedSubtle };
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

// Members of TQuickLabelOptions by bit.
enum TQuickLabelOption : uint8_t {
  loAutoSize = 0,
  loAutoWidth,
  loKeepInside,
  loVCenter,
  loVCenterUpper,
  loWordWrap,
  loEndEllipsis,
  loPathEllipsis,
  loTransparent,
  loNoFlicker,  // stored only
  loNoClicks,
  loShowDisabled,
  loNoMoveUp,
  loHCenter,
};
using TQuickLabelOptions = uint16_t;
constexpr TQuickLabelOptions LoBit(TQuickLabelOption O) { return static_cast<TQuickLabelOptions>(1u << O); }
template <typename... Members>
constexpr TQuickLabelOptions LoSet(Members... M) {
  return static_cast<TQuickLabelOptions>((0u | ... | (1u << M)));
}

class TQuickLabel : public TQuickGraphicControl {
  KP_MESSAGES();

 public:
  explicit TQuickLabel(TComponent* AOwner);

  TQuickLabelStyle Style() const { return FStyle; }
  void SetStyle(TQuickLabelStyle Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  TQuickLabelOptions Options() const { return FOptions; }
  void SetOptions(TQuickLabelOptions Value);
  bool Has(TQuickLabelOption O) const { return (FOptions & LoBit(O)) != 0; }

  const std::u16string& Caption() const { return FCaption; }
  void SetCaption(const std::u16string& Value);
  // The control base's font, which a label always has (made at creation):
  // the parent's while ParentFont is on, its own and scaled with the label
  // otherwise.
  TQuickFont& QuickFont() { return *TQuickGraphicControl::QuickFont(); }
  const TQuickFont& QuickFont() const { return *QuickFontIfMade(); }

  // Derived from Options; 0 until Options is first assigned.
  uint32_t TextFlags = 0;
  int32_t TextWeight = 272;
  float TextOffsetX = 0;
  // The area the label paints, in its own coordinates.
  const TRect& OutsideRect() const { return FOutsideRect; }

  void Paint() override;
  bool PaintIsReplayable() const override { return true; }
  uint32_t PaintLooksDigest() const override;
  void AutoSizeLabel();
  void GetRect_Outside(TRect& R) const override { R = FOutsideRect; }
  void ChangeScale(int32_t M, int32_t D) override;
  void Loaded() override;

 protected:
  void Resize() override;
  void UpdateOutsideRect();
  // A change of the font, its own or the parent's taken over.
  void CMFontChanged(TMessage& M);

 private:
  std::u16string FCaption;
  TQuickLabelStyle FStyle = QL_Square;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  TQuickLabelOptions FOptions = LoBit(loAutoSize);
  TRect FOutsideRect;
};

}  // namespace kp
