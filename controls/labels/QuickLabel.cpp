#include "controls/labels/QuickLabel.h"

#include "controls/base/QuickPaintRoot.h"

namespace kp {

namespace {

constexpr uint32_t kAlignCode[] = {0, 1, 2};  // by TAlignment

}  // namespace

KP_BEGIN_MESSAGES(TQuickLabel, TQuickGraphicControl)
KP_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KP_END_MESSAGES(TQuickLabel, TQuickGraphicControl)

TQuickLabel::TQuickLabel(TComponent* AOwner) : TQuickGraphicControl(AOwner) {
  TQuickGraphicControl::QuickFont();
  SetQuickFlags(FQuickFlags | qcNoFlicker);
  SetBounds(0, 0, 64, 16);
  UpdateOutsideRect();
}

void TQuickLabel::SetOptions(TQuickLabelOptions Value) {
  FOptions = Value;
  SetQuickFlags(Has(loTransparent) ? (FQuickFlags | qcTransparent) : (FQuickFlags & ~qcTransparent));
  SetSolid(!Has(loNoClicks));
  if (Has(loHCenter)) FAlignment = taCenter;
  uint32_t F = 0x8000 + kAlignCode[FAlignment];
  if (Has(loWordWrap)) F |= 0x800;
  if (Has(loEndEllipsis)) F |= 0x40;
  if (Has(loPathEllipsis)) F |= 0x100;
  if (Has(loVCenterUpper))
    F |= 0x20;
  else if (Has(loVCenter))
    F |= 0x18;
  if (Has(loKeepInside) && FAlignment != taCenter) F |= 0x2000000;
  TextFlags = F;
  Invalidate();
  AutoSizeLabel();
}

void TQuickLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  SetOptions(FOptions);
}

void TQuickLabel::SetStyle(TQuickLabelStyle Value) {
  FStyle = Value;
  Invalidate();
}

void TQuickLabel::SetLayout(TTextLayout Value) {
  FLayout = Value;
  Invalidate();
}

void TQuickLabel::SetCaption(const std::u16string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Invalidate();
  AutoSizeLabel();
}

void TQuickLabel::CMFontChanged(TMessage&) {
  Invalidate();
  AutoSizeLabel();
}

void TQuickLabel::Loaded() {
  TQuickGraphicControl::Loaded();
  Invalidate();
  AutoSizeLabel();
}

void TQuickLabel::Resize() {
  UpdateOutsideRect();
  TQuickGraphicControl::Resize();
}

void TQuickLabel::ChangeScale(int32_t M, int32_t D) {
  // The framework scales the bounds; the text decides the size afterwards.
  const TQuickLabelOptions Saved = FOptions;
  FOptions &= ~LoSet(loAutoSize, loAutoWidth);
  TQuickGraphicControl::ChangeScale(M, D);
  FOptions = Saved;
  AutoSizeLabel();
}

}  // namespace kp
