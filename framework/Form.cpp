#include "framework/Form.h"

#include <algorithm>
#include <vector>

#include "framework/WindowPlatform.h"

namespace kp {

namespace {
std::vector<TCustomForm*>& ModalForms() {
  static std::vector<TCustomForm*> Forms;
  return Forms;
}
}  // namespace

void BeginModalForm(TCustomForm* Form) {
  if (Form) ModalForms().push_back(Form);
}

void EndModalForm(TCustomForm* Form) {
  auto& V = ModalForms();
  auto At = std::find(V.rbegin(), V.rend(), Form);
  if (At != V.rend()) V.erase(std::next(At).base());
}

TCustomForm* ActiveModalForm() { return ModalForms().empty() ? nullptr : ModalForms().back(); }

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  FVisible = false;
  FColor = clBtnFace;
  FParentFont = false;
  ControlStyle |= csAcceptsControls;
  FWidth = 320;
  FHeight = 240;
}

TCustomForm::~TCustomForm() {
  auto& V = ModalForms();
  V.erase(std::remove(V.begin(), V.end(), this), V.end());
  OnDestroy(this);
  DestroyHandle();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

TRect TCustomForm::GetClientRect() const {
  if (FHandle) return sys::GetClientRect(FHandle);
  return TWinControl::GetClientRect();
}

// Adds the frame's share to the wanted client width: with an outer width of 320 and a client width
// of 304, asking for 400 sets 416.
void TCustomForm::SetClientWidth(int32_t Value) { SetWidth(Value + (FWidth - GetClientRect().Width())); }
void TCustomForm::SetClientHeight(int32_t Value) { SetHeight(Value + (FHeight - GetClientRect().Height())); }

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Caption = Caption;
  if (FParentWindow) return;  // a child of a foreign window has no frame
  switch (FBorderStyle) {
    case TFormBorderStyle::bsNone: break;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsToolWindow: Params.Style |= wsCaption | wsSysMenu; break;
    case TFormBorderStyle::bsDialog: Params.Style |= wsCaption | wsSysMenu; break;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin: Params.Style |= wsCaption | wsSysMenu | wsThickFrame; break;
  }
}

void TCustomForm::AfterConstruction() {
  if (Scaled) {
    int32_t Screen = sys::ScreenPixelsPerInch();
    if (Screen > 0 && PixelsPerInch > 0 && Screen != PixelsPerInch) {
      ScaleBy(Screen, PixelsPerInch);
      PixelsPerInch = Screen;
    }
  }
  // What reading a form ends with: every component it owns, then the form
  // itself, hears that loading is over.
  for (int32_t i = 0; i < ComponentCount(); ++i) Components(i)->Loaded();
  Loaded();
  DoCreate();
}

}  // namespace kp
