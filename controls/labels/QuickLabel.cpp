#include "controls/labels/QuickLabel.h"

#include "controls/base/QuickPaintRoot.h"

namespace kp {

namespace {

constexpr uint32_t kAlignCode[] = {QFV_TF_Left, QFV_TF_Right, QFV_TF_HCentre};  // by TAlignment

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
  uint32_t F = QFV_TF_NoPrefix + kAlignCode[FAlignment];
  if (Has(loWordWrap)) F |= QFV_TF_WordWrap;
  if (Has(loEndEllipsis)) F |= QFV_TF_EndEllipsis;
  if (Has(loPathEllipsis)) F |= QFV_TF_PathEllipsis;
  if (Has(loVCenterUpper))
    F |= QFV_TF_VCentreUpper;
  else if (Has(loVCenter))
    F |= QFV_TF_VCentre;
  if (Has(loKeepInside) && FAlignment != taCenter) F |= QFV_TF_KeepInside;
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

// AutoSizeLabel returns early while csLoading is set, so the fitting skipped during loading is
// caught up here.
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
  // Masks the field directly: going through SetOptions would also rebuild TextFlags and resize the
  // label.
  FOptions &= ~LoSet(loAutoSize, loAutoWidth);
  TQuickGraphicControl::ChangeScale(M, D);
  FOptions = Saved;
  AutoSizeLabel();
}

}  // namespace kp
