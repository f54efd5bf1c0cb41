// The toolkit font of both control bases: made on first use, inherited from
// a toolkit parent while ParentFont is on, completed from the framework font
// after loading and scaled with the control when it is its own.
#include <cmath>

#include "controls/base/QuickControls.h"

namespace kp {

namespace {

// The toolkit parent's font, when the parent is a toolkit control that has one.
TQuickFont* ParentQuickFont(const TControl* C) {
  auto* P = dynamic_cast<TQuickWinControl*>(C->Parent());
  return P && P->HasQuickFont() ? P->QuickFont() : nullptr;
}

TFontInfo FontInfoOf(const TFont& F) {
  TFontInfo I;
  I.Name.assign(F.Name.begin(), F.Name.end());  // face names are ASCII
  for (char& Ch : I.Name)
    if (static_cast<unsigned char>(Ch) > 0x7F) Ch = '?';
  I.Size = F.Size;
  I.Bold = (F.Style & fsBold) != 0;
  I.Italic = (F.Style & fsItalic) != 0;
  I.Color = ColorToRGB(F.Color);
  return I;
}

// What a font change means to the control that owns the font.
void FontChangedOf(TControl* C, bool& ParentFont) {
  if (!(C->ComponentState & csLoading)) ParentFont = false;
  C->Perform(CM_FONTCHANGED, 0, 0);
}

void TakeParentFont(TControl* C, TQuickFont& Own) {
  if (TQuickFont* P = ParentQuickFont(C)) {
    Own.CopyWithColor(*P);
    C->Invalidate();
  }
}

void CompleteFromFramework(TControl* C, TQuickFont& Own, bool ParentFont) {
  if (ParentFont) {
    TakeParentFont(C, Own);
  } else {
    const TFontInfo I = FontInfoOf(C->Font());
    Own.UpdateFromFont(&I);
  }
}

}  // namespace

// The size becomes |M*Size/D| held in 1..1000, set only when it differs.
void ScaleFontSize(TQuickFont& F, int32_t M, int32_t D) {
  if (D == 0) return;
  double S = std::fabs(static_cast<double>(M) * F.Size() / D);
  S = S < 1 ? 1 : (S > 1000 ? 1000 : S);
  if (S != F.Size()) F.SetSize(S);
}

// --- TQuickGraphicControl ------------------------------------------------------

TQuickFont* TQuickGraphicControl::QuickFont() {
  if (!FQuickFont) {
    FQuickFont = std::make_unique<TQuickFont>();
    FQuickFont->SetOnChange(MakeNotify<&TQuickGraphicControl::QuickFontChanged>(this));
  }
  return FQuickFont.get();
}

void TQuickGraphicControl::QuickFontChanged(void*) { FontChangedOf(this, FParentFont); }

void TQuickGraphicControl::SetQuickFont(const TQuickFont* Value) {
  if (!Value) return;
  QuickFont()->CopyWithColor(*Value);
  QuickFontChanged(FQuickFont.get());
  Invalidate();
}

bool TQuickGraphicControl::QuickFontStored() const {
  return FQuickFont && !(FParentFont && ParentQuickFont(this));
}

void TQuickGraphicControl::Loaded() {
  TControl::Loaded();
  if (FQuickFont) CompleteFromFramework(this, *FQuickFont, FParentFont);
}

void TQuickGraphicControl::ScaleQuickFont(int32_t M, int32_t D) {
  if (FQuickFont && !FParentFont) ScaleFontSize(*FQuickFont, M, D);
}

void TQuickGraphicControl::CMParentFontChanged(TMessage& M) {
  if (FParentFont && FQuickFont && !(ComponentState & csLoading)) TakeParentFont(this, *FQuickFont);
  TControl::CMParentFontChanged(M);
}

// --- TQuickWinControl ----------------------------------------------------------------

TQuickFont* TQuickWinControl::QuickFont() {
  if (!FQuickFont) {
    FQuickFont = std::make_unique<TQuickFont>();
    FQuickFont->SetOnChange(MakeNotify<&TQuickWinControl::QuickFontChanged>(this));
  }
  return FQuickFont.get();
}

void TQuickWinControl::QuickFontChanged(void*) { FontChangedOf(this, FParentFont); }

void TQuickWinControl::SetQuickFont(const TQuickFont* Value) {
  if (!Value) return;
  QuickFont()->CopyWithColor(*Value);
  QuickFontChanged(FQuickFont.get());
  Invalidate();
}

bool TQuickWinControl::QuickFontStored() const {
  return FQuickFont && !(FParentFont && ParentQuickFont(this));
}

void TQuickWinControl::Loaded() {
  TWinControl::Loaded();
  if (FQuickFont) CompleteFromFramework(this, *FQuickFont, FParentFont);
}

void TQuickWinControl::ScaleQuickFont(int32_t M, int32_t D) {
  if (FQuickFont && !FParentFont) ScaleFontSize(*FQuickFont, M, D);
}

void TQuickWinControl::CMParentFontChanged(TMessage& M) {
  if (FParentFont && FQuickFont && !(ComponentState & csLoading)) TakeParentFont(this, *FQuickFont);
  TControl::CMParentFontChanged(M);
}

}  // namespace kp
