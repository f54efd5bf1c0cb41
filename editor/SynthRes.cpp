/*
 * Builds one popup menu and serves it to whichever control it was opened for. The handlers find
 * that control through the menu's PopupComponent, and its instance through the form that owns it,
 * so nothing about the target is stored here between clicks. WheelMenuPopup adapts the menu before
 * it shows; the click handlers then act on the same control. The module also installs the hook
 * through which the host's menu keys reach an open menu.
 */
#include "editor/SynthRes.h"

#include <type_traits>

#include "editor/SynthForm.h"
#include "engine/LFOSteps.h"
#include "engine/TestPlug.h"
#include "plugin/EditorHosting.h"
#include "plugin/KP_MenuNavigation.h"

namespace kp {

namespace {

TSynthResModule* gModule = nullptr;

constexpr TColor kMenuTint = 7237475;  // RGB 99, 111, 110

// The host's menu navigation reaches whichever toolkit menu is open.
bool IsMenuOpen() { return OpenQuickPopupMenu() != nullptr; }
void MenuKeyDown(uint16_t VirtualKey) {
  if (TQuickPopupMenu* M = OpenQuickPopupMenu()) M->MenuKeyDown(VirtualKey);
}
// Its address also serves as identity: the destructor compares it with the installed hook.
const TOpenMenuHook kMenuHook{&IsMenuOpen, &MenuKeyDown};

using TStepField = TQuickMenuItem* TSynthResModule::*;
struct TStepRow {
  TStepField Field;
  const char16_t* Caption;
  int32_t Tag;  // the period in 48ths of a step
};
// Go by caption and Tag, not by field name: N2steps2 is the 3 step entry, 3 * 48 = 144.
const TStepRow kSteps[] = {
    {&TSynthResModule::N1step2, u"1/2 step", 24},     {&TSynthResModule::N1step1, u"1 step", 48},
    {&TSynthResModule::N2steps1, u"2 steps", 96},     {&TSynthResModule::N2steps2, u"3 steps", 144},
    {&TSynthResModule::N4steps1, u"4 steps", 192},    {&TSynthResModule::N8steps1, u"8 steps", 384},
    {&TSynthResModule::N16steps1, u"16 steps", 768},  {&TSynthResModule::N32steps1, u"32 steps", 1536},
    {&TSynthResModule::N64steps1, u"64 steps", 3072}, {&TSynthResModule::N128steps1, u"128 steps", 6144},
};

// The control the menu was opened for, and its editor's instance.
TControl* PopupControl() {
  return gModule ? dynamic_cast<TControl*>(gModule->WheelMenu->PopupComponent) : nullptr;
}
// Null when there is no control or its owner is not the synth form, so callers test the result
// before use.
TTestPlug* PlugOf(const TControl* C) {
  auto* F = C ? dynamic_cast<TSynthEditorForm*>(C->Owner()) : nullptr;
  return F ? F->Plug() : nullptr;
}

}  // namespace

// Reset, Set and the separator are the root's three fixed items and must stay in step with
// kFixedItems. The step entries hang under Set and do not count.
TSynthResModule::TSynthResModule(TComponent* AOwner) : TDataModule(AOwner) {
  WheelMenu = new TQuickPopupMenu(this);
  WheelMenu->OnPopup = MakeNotify<&TSynthResModule::WheelMenuPopup>(this);
  auto Item = [&](TMenuItem* Parent, const char16_t* Caption, int32_t Tag, TNotifyEvent Click) {
    auto* I = new TQuickMenuItem(this);
    I->Caption = Caption;
    I->Tag = Tag;
    I->OnClick = Click;
    Parent->Add(I);
    return I;
  };
  TMenuItem* Root = WheelMenu->Items();
  ResetMenu = Item(Root, u"&Reset", 0, MakeNotify<&TSynthResModule::ResetMenuClick>(this));
  TimeSetMenu = Item(Root, u"&Set", 0, {});
  N19 = Item(Root, u"-", 0, {});
  for (const TStepRow& R : kSteps)
    this->*R.Field = Item(TimeSetMenu, R.Caption, R.Tag, MakeNotify<&TSynthResModule::N1step1Click>(this));
  SynthResModuleCreate(this);
}

TSynthResModule::~TSynthResModule() {
  // Withdraws the hook only while it is still this one, leaving a hook installed later by other
  // code in place.
  if (OpenMenuHook() == &kMenuHook) SetOpenMenuHook(nullptr);
}

void TSynthResModule::SynthResModuleCreate(void*) {
  DefaultMenuProp().Tint(kMenuTint);
  SetOpenMenuHook(&kMenuHook);
}

// Runs at each opening, since the menu is shared: the root's Tag becomes the parameter index, and
// Set shows for the LFO speed alone.
void TSynthResModule::WheelMenuPopup(void*) {
  TControl* C = PopupControl();
  if (!C) return;
  TMenuItem* Root = WheelMenu->Items();
  Root->Tag = C->Tag;
  TimeSetMenu->Visible = C->Tag == piLFOSpeed;
  if (TTestPlug* P = PlugOf(C))
    BuildHostParamMenu(P, Root, static_cast<int32_t>(C->Tag), MakeNotify<&TSynthResModule::EditEventsMenuClick>(this),
                       kFixedItems);
}

void TSynthResModule::ResetMenuClick(void*) {
  TControl* C = PopupControl();
  if (auto* S = dynamic_cast<TCustomSelector*>(C)) {
    S->ResetToDefault();
  } else if (auto* Q = dynamic_cast<TQuickCombo*>(C)) {
    Q->ResetToDefault();
  } else if (auto* B = dynamic_cast<TQuickBtn*>(C)) {
    // A button resets to up; one that is already up gets no click.
    if (B->Down()) {
      B->SetDown(false);
      B->Click();
    }
  }
}

// Shared by all the step entries, which differ by Tag: "1 step" has 48, which converts to a speed
// value of 10272.
void TSynthResModule::N1step1Click(void* Sender) {
  auto* Step = static_cast<TMenuItem*>(Sender);
  if (auto* S = dynamic_cast<TCustomSelector*>(PopupControl()))
    S->SetValueEx(StepsToLFOSpeed(static_cast<int32_t>(Step->Tag)), true);
}

void TSynthResModule::EditEventsMenuClick(void* Sender) {
  auto* Entry = static_cast<TMenuItem*>(Sender);
  TControl* C = PopupControl();
  // A null control gives a null instance, so C is not dereferenced here without a target.
  if (TTestPlug* P = PlugOf(C)) P->HostRequest(0, C->Tag, Entry->Tag);
}

// The module has no owner, so FreeSynthResModule has to delete it.
TSynthResModule& SynthResModule() {
  if (!gModule) gModule = new TSynthResModule(nullptr);
  return *gModule;
}

void FreeSynthResModule() {
  delete gModule;
  gModule = nullptr;
}

}  // namespace kp
