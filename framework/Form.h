// Forms: top-level windows, or children of a foreign window (ParentWindow)
// as a plugin editor is. There is no form streaming: a form's layout is
// built in code by its constructor, and CreateForm runs what a framework
// runs after loading a form (scaling to the screen, then OnCreate).
#pragma once
#include <utility>

#include "base/ScopeGuard.h"
#include "framework/WinControl.h"

namespace kp {

enum class TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  std::u16string Caption;
  // Scale the layout from PixelsPerInch to the screen's after construction.
  bool Scaled = true;
  int32_t PixelsPerInch = 96;
  TWinControl* ActiveControl = nullptr;
  bool KeyPreview = false;

  TRect GetClientRect() const override;
  void SetClientWidth(int32_t Value);
  void SetClientHeight(int32_t Value);

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

  // Runs once right after the most derived constructor (CreateForm does it).
  virtual void AfterConstruction();
  void Close() { Hide(); }

 protected:
  void CreateParams(TCreateParams& Params) override;
  virtual void DoCreate() { OnCreate(this); }
  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};

// Forms running a modal loop of their own mark themselves for its time; the
// innermost one is the active modal form (null when none runs). A form
// destroyed inside its loop leaves the list.
void BeginModalForm(TCustomForm* Form);
void EndModalForm(TCustomForm* Form);
TCustomForm* ActiveModalForm();

// Constructs a form and runs its after-construction step.
template <class F, class... A>
F* CreateForm(A&&... Args) {
  F* Form = new F(std::forward<A>(Args)...);
  TScopeGuard Free([Form] { delete Form; });
  Form->AfterConstruction();
  Free.Dismiss();
  return Form;
}

// A holder of non-visual components with creation and destruction events.
class TDataModule : public TComponent {
 public:
  explicit TDataModule(TComponent* AOwner) : TComponent(AOwner) {}
  ~TDataModule() override { OnDestroy(this); }
  virtual void AfterConstruction() { OnCreate(this); }
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
};

}  // namespace kp
