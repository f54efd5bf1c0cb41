// Opening, navigating and closing a toolkit popup menu.
#include <algorithm>

#include "base/ScopeGuard.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickSettings.h"
#include "controls/base/QuickTimers.h"
#include "controls/menus/QuickCombo.h"
#include "controls/menus/QuickMenuFade.h"
#include "controls/menus/QuickMenuKeys.h"
#include "controls/menus/QuickMenuNav.h"
#include "controls/menus/QuickPopup.h"
#include "controls/menus/QuickPopupPlatform.h"
#include "framework/WindowPlatform.h"

namespace kp {

namespace {

TQuickPopupMenu* gOpenMenu = nullptr;
TWinControl* gKeyboardTarget = nullptr;
TMenuHelpHandler gHelpHandler = nullptr;

}  // namespace

void SetMenuKeyboardTarget(TWinControl* Target) { gKeyboardTarget = Target; }
TWinControl* MenuKeyboardTarget() { return gKeyboardTarget; }
void SetMenuHelpHandler(TMenuHelpHandler Handler) { gHelpHandler = Handler; }
TMenuHelpHandler MenuHelpHandler() { return gHelpHandler; }

TQuickPopupMenu* OpenQuickPopupMenu() { return gOpenMenu; }
void CloseOpenQuickPopupMenu() {
  if (gOpenMenu) gOpenMenu->CloseAll();
}
void ReleaseQuickMenus() {
  CloseOpenQuickPopupMenu();
  TQuickCombo::ReleaseComboMenu();
  FreeFadingMenuWindows();
  gKeyboardTarget = nullptr;
  PopupList().Release();
}

void CloseOpenQuickPopupMenuOnClick() {
  if (gOpenMenu && (gOpenMenu->Options & poClickAnyOutside)) gOpenMenu->CloseAll();
}

void InstallButtonPopupHook();

namespace {

// Under the user's high-visibility setting every item that can be chosen
// and has a word for a caption but no hint of its own shows its caption,
// without accelerator marks, as its hint (an item shown with its caption as
// it stands has no marks: an "&" there is text).
void GiveCaptionsAsHints(TMenuItem* Parent) {
  for (int32_t i = 0; i < Parent->Count(); ++i) {
    TMenuItem* I = Parent->Items(i);
    auto* Q = dynamic_cast<TQuickMenuItem*>(I);
    if (Q && I->Enabled && I->Visible && I->Caption.size() > 1 && Q->Hint.empty() && I->Caption[0] != u'-')
      Q->Hint = (Q->Flags & qmfNormalCaption) ? I->Caption : StripAccelerators(I->Caption);
    GiveCaptionsAsHints(I);
  }
}

}  // namespace

TQuickPopupMenu::TQuickPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner) {
  // Buttons opening a toolkit menu get its looks.
  InstallButtonPopupHook();
}

TQuickPopupMenu::~TQuickPopupMenu() {
  FHoverTimer.reset();
  SetImages(nullptr);
  if (FNotified) RemoveFreeNotification(FNotified);
  for (auto* W : FStack) delete W;
  FStack.clear();
  if (gOpenMenu == this) gOpenMenu = nullptr;
  FreeClosed();
}

TQuickMenuItem* TQuickPopupMenu::CreateMenuItem() { return new TQuickMenuItem(this); }

void TQuickPopupMenu::FreeClosed() {
  for (auto* W : FClosed) delete W;
  FClosed.clear();
}

void TQuickPopupMenu::SetImages(TQuickImageList* Value) {
  if (Value == FImages) return;
  if (FImages && FImages != FNotified) RemoveFreeNotification(FImages);
  FImages = Value;
  if (FImages) FreeNotification(FImages);
  for (TQuickPopupMenuWindow* W : FStack) W->Invalidate();
}

void TQuickPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    for (TQuickPopupMenuWindow* W : FStack) W->Invalidate();
  }
  // The control the menu is open for goes away: the menu closes, and
  // nothing refers to the control again.
  if (Operation == opRemove && AComponent == FNotified) {
    FNotified = nullptr;
    if (AComponent == PopupComponent) {
      PopupComponent = nullptr;
      CloseAll();
    }
  }
  TPopupMenu::Notification(AComponent, Operation);
}

void TQuickPopupMenu::Popup(int32_t X, int32_t Y) {
  if (gOpenMenu && gOpenMenu != this) gOpenMenu->CloseAll();
  if (IsOpen()) return;
  FreeClosed();
  if (FNotified != PopupComponent) {
    if (FNotified) RemoveFreeNotification(FNotified);
    FNotified = PopupComponent;
    if (FNotified) FreeNotification(FNotified);
  }
  // The delayed submenu action runs on a timer of the menu's own: the
  // process's shared timer stays free for the controls (a knob's repeat).
  if (!FHoverTimer) {
    FHoverTimer = std::make_unique<TQuickTimer>(this);
    FHoverTimer->OnTimer = MakeNotify<&TQuickPopupMenu::HoverTimerFiredEvent>(this);
  }
  OnPopup(this);
  if (HighVisibilityOn()) GiveCaptionsAsHints(Items());
  TranslucencyLevel = MenuTranslucencyLevel();
  FPendingClick = nullptr;
  PressedButton = 0;
  FDragItem = nullptr;
  ChosenByDrag = false;
  // Where the mouse is, and whether a button is held, as the menu opens:
  // a held button makes the next release the end of a press-drag-release.
  OpenPoint = sys::MenuCursorPos();
  HeldOpen = sys::MouseButtonHeld();
  if (!OpenWindow(Items(), Point(X, Y), nullptr, -1)) return;
  gOpenMenu = this;

  if (FInLoop) return;
  // A loop that fails closes the menu; declared first, it runs after the
  // loop has been marked as ended.
  TScopeGuard CloseOnFailure([this] { CloseAll(); });
  FInLoop = true;
  TScopeGuard LoopEnds([this] { FInLoop = false; });
  sys::RunMenuModalLoop(*this);
  CloseOnFailure.Dismiss();
}

TQuickPopupMenuWindow* TQuickPopupMenu::OpenWindow(TMenuItem* Item, TPoint At, TQuickPopupMenuWindow* Below,
                                                   int32_t BelowRow) {
  bool AnyVisible = false;
  for (int32_t i = 0; i < Item->Count(); ++i) AnyVisible = AnyVisible || Item->Items(i)->Visible;
  if (!AnyVisible) return nullptr;
  auto* W = new TQuickPopupMenuWindow(this, Item, static_cast<int32_t>(FStack.size()));
  W->Look().Assign(Below ? Below->Look() : DefaultMenuProp());
  W->Look().FlipFlag = &FFlip;
  FStack.push_back(W);
  TScopeGuard Forget([this, W] {
    FStack.pop_back();
    delete W;
  });
  OnOpenWindow(this, W);
  W->SetColor(W->Look().Background);
  W->Arrange(Below ? 0 : MinWidth);
  // Placement: the root at the point by the alignment, a submenu beside
  // its row, on the other side when it would leave the work area.
  const TRect Work = sys::MonitorWorkAreaAt(At);
  int32_t X = At.X, Y = At.Y;
  const int32_t Wd = W->Width(), Ht = W->Height();
  if (!Below) {
    if (Alignment == paRight) X -= Wd;
    if (Alignment == paCenter) X -= Wd / 2;
  } else {
    const TPoint O = Below->ClientToScreen(Point(0, 0));
    const TRect R = Below->RowRect(BelowRow);
    const int32_t Right = O.X + Below->Width() - Below->Look().Border;
    const int32_t Left = O.X - Wd + Below->Look().Border;
    X = FFlip ? Left : Right;
    if (!FFlip && X + Wd > Work.Right) {
      X = Left;
      FFlip = true;
    } else if (FFlip && X < Work.Left) {
      X = Right;
      FFlip = false;
    }
    Y = O.Y + R.Top - W->Look().Border - W->Look().Inset.Top;
  }
  X = std::max(Work.Left, std::min(X, Work.Right - Wd));
  if (Y + Ht > Work.Bottom) Y = Below ? Work.Bottom - Ht : std::max(Work.Top, At.Y - Ht);
  Y = std::max(Work.Top, Y);
  W->SetBounds(X, Y, Wd, Ht);
  W->Opacity = W->Look().Opacity;
  if (ToolkitSettings().FancyAnimations > 2) W->Reveal = 1.0f;
  MouseLevel = W->Level();
  UpdateOpacities();
  W->HandleNeeded();
  W->Show();
  if (W->Reveal > 0 || TranslucencyLevel > 1) W->StartAnimation();
  // A see-through window shows nothing until its pixels are pushed.
  W->PushLayer();
  Forget.Dismiss();
  return W;
}

void TQuickPopupMenu::UpdateOpacities() {
  int32_t Above = 255;
  for (size_t k = FStack.size(); k-- > 0;) {
    TQuickPopupMenuWindow* W = FStack[k];
    int32_t T = TranslucencyLevel == 0 ? 255 : W->Look().Opacity;
    if (static_cast<int32_t>(k) < MouseLevel && TranslucencyLevel > 0 && (Options & poMultiAlphaBlend))
      T = std::max(W->Look().OpacityStep, Above - W->Look().OpacityStep);
    W->TargetOpacity = T;
    if (!(TranslucencyLevel > 1 && W->Animating())) W->Opacity = T;
    Above = T;
  }
}

void TQuickPopupMenu::CloseWindow(TQuickPopupMenuWindow* Window) {
  size_t From = 0;
  if (Window) {
    auto At = std::find(FStack.begin(), FStack.end(), Window);
    if (At == FStack.end()) return;
    From = static_cast<size_t>(At - FStack.begin());
  }
  if (From >= FStack.size()) return;
  StopHoverTimer();
  while (FStack.size() > From) {
    TQuickPopupMenuWindow* W = FStack.back();
    FStack.pop_back();
    OnCloseWindow(this, W);
    // A window fading out the chosen row stays on screen on its own.
    if (W->Fading()) {
      W->Detach();
      continue;
    }
    W->StopAnimation();
    W->Hide();
    // Freed later: this may run inside the window's own message.
    FClosed.push_back(W);
  }
  if (!FStack.empty()) {
    FStack.back()->OpenRow = -1;
    FStack.back()->Invalidate();
    MouseLevel = std::min(MouseLevel, static_cast<int32_t>(FStack.size()) - 1);
    UpdateOpacities();
    return;
  }
  if (gOpenMenu == this) gOpenMenu = nullptr;
  HeldOpen = false;
  PressedButton = 0;
  FDragItem = nullptr;
  sys::ReleaseMenuCapture(*this);
  OnSelectItem(this, nullptr);
  OnCloseMenu(this);
  // The chosen item's command is posted: its click runs after the menu has
  // closed and its loop has returned, so that a handler may free the menu
  // or open another one.
  if (TMenuItem* Item = FPendingClick) {
    FPendingClick = nullptr;
    PopupList().PostCommand(Item->Command());
  }
  if (!FInLoop) FreeClosed();
}

void TQuickPopupMenu::OpenSubmenu(TQuickPopupMenuWindow* W, int32_t Row) {
  if (Row < 0) return;
  TMenuItem* Item = W->Layout().Rows[size_t(Row)].Item;
  if (!Item->Enabled || Item->Count() == 0) return;
  if (W->OpenRow == Row && W != TopWindow()) return;
  // Closes what is open above W first.
  auto At = std::find(FStack.begin(), FStack.end(), W);
  if (At + 1 != FStack.end()) CloseWindow(*(At + 1));
  OnSelectItem(this, Item);
  W->OpenRow = Row;
  W->Layout().Rows[size_t(Row)].Kick = 1.0f;
  W->Animate(Row);
  const TPoint O = W->ClientToScreen(Point(0, 0));
  if (TQuickPopupMenuWindow* S = OpenWindow(Item, Point(O.X + W->Width(), O.Y + W->RowRect(Row).Top), W, Row)) {
    (void)S;
  } else {
    W->OpenRow = -1;
  }
  W->Invalidate();
}

void TQuickPopupMenu::ClickItem(TMenuItem* Item, bool Right, bool Double) {
  if (!Item || !Item->Visible || !Item->Enabled || RowKindOf(Item) == mrkLine) return;
  const TQuickMenuItemFlags F = FlagsOf(Item);
  // Enter and clicks pass over qmfNoClick items; a drag may still take one.
  if ((F & qmfNoClick) && !ChosenByDrag) return;
  // The window that shows it, and its row.
  for (TQuickPopupMenuWindow* W : std::vector<TQuickPopupMenuWindow*>(FStack)) {
    const auto& Rows = W->Layout().Rows;
    for (size_t r = 0; r < Rows.size(); ++r) {
      if (Rows[r].Item != Item) continue;
      if (Item->Count() > 0) {
        if (Double) {
          for (int32_t i = 0; i < Item->Count(); ++i)
            if (Item->Items(i)->Default) return ClickItem(Item->Items(i), Right, false);
        }
        OpenSubmenu(W, static_cast<int32_t>(r));
        return;
      }
      auto* Q = dynamic_cast<TQuickMenuItem*>(Item);
      if (Q && Q->RadioItem && Item->Checked) return;
      OnSelectItem(this, Item);
      if (Right && (F & qmfNoClose)) {
        Item->Click();
        W->Invalidate();
        return;
      }
      FPendingClick = Item;
      if (!(F & qmfNoAnim) && !ChosenByDrag) W->BeginChosenFade(static_cast<int32_t>(r));
      CloseAll();
      return;
    }
  }
}

void TQuickPopupMenu::PressOutside() { CloseAll(); }

TQuickPopupMenuWindow* TQuickPopupMenu::WindowAt(TPoint S) const {
  for (size_t k = FStack.size(); k-- > 0;) {
    TQuickPopupMenuWindow* W = FStack[k];
    const TPoint O = W->ClientToScreen(Point(0, 0));
    if (S.X >= O.X && S.X < O.X + W->Width() && S.Y >= O.Y && S.Y < O.Y + W->Height()) return W;
  }
  return nullptr;
}

bool TQuickPopupMenu::OwnsWindow(THandle H) const {
  for (TQuickPopupMenuWindow* W : FStack)
    if (W->HandleAllocated() && W->Handle() == H) return true;
  return false;
}

void TQuickPopupMenu::NoteMouseAt(TPoint S) {
  if (HeldOpen && (std::abs(S.X - OpenPoint.X) > 16 || std::abs(S.Y - OpenPoint.Y) > 16)) HeldOpen = false;
}

bool TQuickPopupMenu::PointOnPopupComponent(TPoint S) const {
  auto* C = dynamic_cast<TControl*>(PopupComponent);
  if (!C || !C->Visible()) return false;
  const TPoint O = C->ClientToScreen(Point(0, 0));
  return S.X >= O.X && S.Y >= O.Y && S.X < O.X + C->Width() && S.Y < O.Y + C->Height();
}

int32_t TQuickPopupMenu::HelpContextNow() const {
  if (TQuickPopupMenuWindow* W = TopWindow()) {
    const int32_t Hot = W->Hot();
    TMenuItem* I = Hot >= 0 ? W->FLayout.Rows[size_t(Hot)].Item : W->ParentItem();
    for (; I; I = I->Parent())
      if (I->HelpContext != 0) return I->HelpContext;
  }
  return HelpContext;
}

bool TQuickPopupMenu::HoverTimerRunning() const { return FHoverTimer && FHoverTimer->Enabled; }

void TQuickPopupMenu::RestartHoverTimer(int32_t Interval) {
  if (!FHoverTimer) return;
  FHoverTimer->SetEnabled(false);
  FHoverTimer->SetInterval(Interval);
  FHoverTimer->SetEnabled(true);
}

void TQuickPopupMenu::StopHoverTimer() {
  if (FHoverTimer) FHoverTimer->SetEnabled(false);
}

void TQuickPopupMenu::MousePress(TQuickPopupMenuWindow* W, TPoint P, int32_t Button) {
  PressedButton = Button;
  FDragItem = nullptr;
  if (Button != 1) return;
  const int32_t Row = RowAt(W->Layout(), P.X, P.Y, W->ScrollX);
  if (Row >= 0 && (FlagsOf(W->Layout().Rows[size_t(Row)].Item) & qmfDraggable)) {
    FDragItem = W->Layout().Rows[size_t(Row)].Item;
    FDragFrom = W->ClientToScreen(P);
  }
}

void TQuickPopupMenu::MouseOver(TQuickPopupMenuWindow* W, TPoint P) {
  const TPoint S = W->ClientToScreen(P);
  NoteMouseAt(S);
  // A draggable item pressed and moved more than 8 pixels with the button
  // held starts being dragged: that chooses it, and the menu closes.
  if (PressedButton == 1 && FDragItem && sys::LeftButtonHeld() &&
      (std::abs(S.X - FDragFrom.X) > 8 || std::abs(S.Y - FDragFrom.Y) > 8)) {
    TMenuItem* Item = FDragItem;
    FDragItem = nullptr;
    ChosenByDrag = true;
    ClickItem(Item);
    // Nothing was chosen (a submenu opened instead, or the item is off).
    if (IsOpen()) ChosenByDrag = false;
    return;
  }
  if (W->Level() != MouseLevel) {
    MouseLevel = W->Level();
    UpdateOpacities();
  }
  const int32_t Row = RowAt(W->Layout(), P.X, P.Y, W->ScrollX);
  if (Row == W->Hot()) return;
  W->SetHot(Row);
  StopHoverTimer();
  if (Row >= 0) RestartHoverTimer(W->Layout().Rows[size_t(Row)].Item->Count() > 0 ? 300 : 450);
}

void TQuickPopupMenu::HoverTimerFiredEvent(void*) {
  // One action per hover: the timer stops when it fires.
  StopHoverTimer();
  HoverTimerFired();
}

void TQuickPopupMenu::HoverTimerFired() {
  // The window the mouse is in: the one at MouseLevel.
  if (MouseLevel < 0 || MouseLevel >= WindowCount()) return;
  TQuickPopupMenuWindow* W = FStack[size_t(MouseLevel)];
  const int32_t Row = W->Hot();
  if (Row >= 0 && W->Layout().Rows[size_t(Row)].Item->Count() > 0) {
    OpenSubmenu(W, Row);
  } else if (W != TopWindow()) {
    CloseWindow(FStack[size_t(MouseLevel) + 1]);
  }
}

void TQuickPopupMenu::MouseRelease(TQuickPopupMenuWindow* W, TPoint P, bool Right, bool Double) {
  // The first release after a menu opened with a button held ends that
  // state and chooses nothing, unless the mouse has gone far enough since.
  if (!Double) NoteMouseAt(W->ClientToScreen(P));
  if (HeldOpen && !Double) {
    HeldOpen = false;
    return;
  }
  const int32_t Row = RowAt(W->Layout(), P.X, P.Y, W->ScrollX);
  if (Row >= 0) ClickItem(W->Layout().Rows[size_t(Row)].Item, Right, Double);
}

bool TQuickPopupMenu::MenuKeyDown(uint16_t Key) {
  TQuickPopupMenuWindow* W = TopWindow();
  if (!W) return false;
  TMenuLayout& L = W->Layout();
  const int32_t Hot = W->Hot();
  auto MoveTo = [&](int32_t Row) {
    if (Row < 0 || Row == Hot) return Row >= 0;
    W->SetHot(Row);
    W->ScrollIntoView(Row);
    return true;
  };
  switch (Key) {
    case vkReturn:
      if (Hot < 0) return false;
      ClickItem(L.Rows[size_t(Hot)].Item, false, false);
      return true;
    case vkDown:
      return MoveTo(StepSelectable(L, Hot, 1, true));
    case vkUp:
      return MoveTo(StepSelectable(L, Hot, -1, true));
    case vkNext:
      return MoveTo(StepSelectable(L, Hot, 8, false));
    case vkPrior:
      return MoveTo(StepSelectable(L, Hot, -8, false));
    case vkHome:
      return MoveTo(FirstSelectable(L));
    case vkEnd:
      return MoveTo(LastSelectable(L));
    case vkLeft:
      if (W->Level() > 0 && (L.Columns.size() <= 1 || Hot < 0)) {
        CloseWindow(W);
        return true;
      }
      return MoveTo(NeighbourColumnRow(L, Hot, -1));
    case vkRight:
      if (Hot >= 0 && L.Rows[size_t(Hot)].Item->Count() > 0) {
        OpenSubmenu(W, Hot);
        if (TopWindow() != W) TopWindow()->SetHot(FirstSelectable(TopWindow()->Layout()));
        return true;
      }
      return MoveTo(NeighbourColumnRow(L, Hot, 1));
    case vkEscape:
    case vkF3:
      CloseWindow(W);
      return true;
    case vkMenu:
      // Alt closes the whole menu (the loop sends it on its release).
      CloseAll();
      return true;
    default:
      break;
  }
  char16_t Letter = 0;
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) Letter = static_cast<char16_t>(Key);
  if (Key >= vkNumpad0 && Key <= vkNumpad9) Letter = static_cast<char16_t>(u'0' + (Key - vkNumpad0));
  if (!Letter) return false;
  bool Unique = false;
  const int32_t Row = AcceleratorRow(L, Hot, Letter, Unique);
  if (Row < 0) return false;
  if (Unique) {
    W->SetHot(Row);
    ClickItem(L.Rows[size_t(Row)].Item, false, false);
  } else {
    MoveTo(Row);
  }
  return true;
}

}  // namespace kp
