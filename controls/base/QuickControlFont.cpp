// The toolkit font of both control bases: made on first use, inherited from
// a toolkit parent while ParentFont is on, completed from the framework font
// after loading and scaled with the control when it is its own.
#include <cmath>

#include "controls/base/QuickControls.h"
#include "controls/base/QuickFontOwner.h"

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

template <class Base>
TQuickFont* TQuickFontOwner<Base>::QuickFont() {
  if (!FQuickFont) {
    FQuickFont = std::make_unique<TQuickFont>();
    FQuickFont->SetOnChange(MakeNotify<&TQuickFontOwner::OwnFontChanged>(this));
  }
  return FQuickFont.get();
}

template <class Base>
void TQuickFontOwner<Base>::OwnFontChanged(void*) {
  FontChangedOf(this, this->FParentFont);
}

template <class Base>
void TQuickFontOwner<Base>::SetQuickFont(const TQuickFont* Value) {
  if (!Value) return;
  QuickFont()->CopyWithColor(*Value);
  OwnFontChanged(FQuickFont.get());
  this->Invalidate();
}

template <class Base>
bool TQuickFontOwner<Base>::QuickFontStored() const {
  return FQuickFont && !(this->FParentFont && ParentQuickFont(this));
}

template <class Base>
void TQuickFontOwner<Base>::Loaded() {
  Base::Loaded();
  if (FQuickFont) CompleteFromFramework(this, *FQuickFont, this->FParentFont);
}

template <class Base>
void TQuickFontOwner<Base>::ScaleQuickFont(int32_t M, int32_t D) {
  if (FQuickFont && !this->FParentFont) ScaleFontSize(*FQuickFont, M, D);
}

template <class Base>
void TQuickFontOwner<Base>::QuickParentFontChanged(TMessage& M) {
  if (this->FParentFont && FQuickFont && !(this->ComponentState & csLoading)) TakeParentFont(this, *FQuickFont);
  TControl::CMParentFontChanged(M);
}

template class TQuickFontOwner<TControl>;
template class TQuickFontOwner<TWinControl>;

}  // namespace kp
