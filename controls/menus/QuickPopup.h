// The toolkit's own popup menus. TQuickPopupMenu is a framework popup menu
// whose items are shown in TQuickPopupMenuWindows: borderless top-most
// windows drawn by the toolkit, one per open level (the root at the bottom
// of the stack, each open submenu above it). Keys reach the menu through
// one entry point, MenuKeyDown, whoever sends them: the modal loop, or the
// host asking for menu navigation.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/base/QuickControls.h"
#include "controls/base/QuickTimers.h"
#include "controls/buttons/CustomQuickBtn.h"
#include "controls/menus/QuickImageList.h"
#include "controls/menus/QuickMenuItem.h"
#include "controls/menus/QuickMenuLayout.h"
#include "controls/menus/QuickMenuProp.h"
#include "controls/menus/QuickMenuScrollBar.h"
#include "framework/Menus.h"

namespace kp {

class TQuickPopupMenu;
class TDIB;

using TQuickPopupOptions = uint8_t;
constexpr TQuickPopupOptions poHideGutter = 1u << 0, poHideSubArrows = 1u << 1, poMultiAlphaBlend = 1u << 2,
                             poSingleColumn = 1u << 3, poScrollOnMouseWheel = 1u << 4,
                             poClickAnyOutside = 1u << 5, poEatClicks = 1u << 6;

class TQuickPopupMenuWindow : public TQuickCustomControl {
  KP_MESSAGES();

 public:
  TQuickPopupMenuWindow(TQuickPopupMenu* Menu, TMenuItem* Parent, int32_t Level);
  ~TQuickPopupMenuWindow() override;

  TQuickPopupMenu* Menu() const { return FMenu; }
  TMenuItem* ParentItem() const { return FParentItem; }
  int32_t Level() const { return FLevel; }
  TQuickMenuProp& Look() { return FLook; }
  TMenuLayout& Layout() { return FLayout; }
  int32_t Hot() const { return FLayout.Hot; }
  // Makes Row hot (-1: none); the old and new rows join the animations.
  void SetHot(int32_t Row);
  // The row whose submenu is open, or -1.
  int32_t OpenRow = -1;
  int32_t ScrollX = 0;
  void SetScrollX(int32_t Value);
  // Scrolls so that Row's column is in view.
  void ScrollIntoView(int32_t Row);
  // The scroll bar's parts as they stand (meaningful while it is shown).
  TMenuScrollBar ScrollBar() const;
  // The part of the bar held down by the left button, mspNone when none:
  // while it is held the mouse scrolls and makes no row hot.
  TMenuScrollPart ScrollPress() const { return FScrollPress; }
  // Measures and sizes the window (MinWidth: the list's least width).
  void Arrange(int32_t MinWidth);

  // Opacity: what the pixels are scaled by, and where it is heading.
  int32_t Opacity = 255;
  int32_t TargetOpacity = 255;
  // One step of the approach to TargetOpacity with Frames frames due: the
  // distance left shrinks by AnimDecay(400) a frame when rising and by
  // AnimDecay(1800) when falling. False when it has arrived.
  bool ApproachOpacity(int32_t Frames);
  float Reveal = 0;
  // The row rectangle on screen (window coordinates, scroll applied).
  TRect RowRect(int32_t Row) const;

  void Paint() override;
  void PaintScrollBar(TDIB& D);
  // A see-through window: its pixels, opacity included, go to the screen
  // through the layered-window path instead of being painted on it.
  bool Layered() const { return FLayered; }
  // Paints what is pending into the window's own surface and pushes it.
  void PushLayer();

  // Fading out the chosen Row: when the window can (animations on, a
  // see-through window, a clock to run on), it keeps a snapshot of the row,
  // shows only that, lets the mouse through and leaves its menu when the
  // menu closes; its opacity then falls from what it is now to 0 over
  // ChosenItemFadeTime, and at 0 the window frees itself. False: no fade.
  bool BeginChosenFade(int32_t Row);
  bool Fading() const { return FFading; }
  // Where the snapshot is shown (client coordinates).
  TRect FadeRect() const { return FFadeRect; }
  // Handed over to the process when its menu closes: the menu is not
  // referred to again.
  void Detach();
  // One step of the window's animations; false when nothing is left.
  bool AnimateStep(int32_t Frames);
  bool Animating() const { return FAnimRegistered; }
  // One step of the chosen row's fade; false when it has faded.
  bool ChosenFadeStep(int32_t Frames);
  // The window's step on the animation clock.
  static TAnimCallback AnimCallbackFor();
  void StartAnimation();
  void StopAnimation();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WMMouseMove(TMessage& M);
  void WMButtonDown(TMessage& M);
  void WMButtonUp(TMessage& M);
  void WMDoubleClick(TMessage& M);
  void WMMouseWheel(TMessage& M);
  void WMCaptureChanged(TMessage& M);
  void WMCancelMode(TMessage& M);
  void WMSetCursor(TMessage& M);
  void WMPaint(TMessage& M);
  // A finger pans the columns sideways (QuickPopupTouch.cpp).
  void WMTouchInput(TMessage& M);
  void CMGesture(TMessage& M);
  void CMQuickTouch(TMessage& M);
  int32_t FPanFromX = 0, FPanStartScroll = 0;
  bool FPanning = false;

 private:
  friend class TQuickPopupMenu;
  void Animate(int32_t Row);
  int32_t StepSelectableRow(int32_t From, int32_t Dir) const;
  TQuickPopupMenu* FMenu;
  TMenuItem* FParentItem;
  int32_t FLevel;
  TQuickMenuProp FLook;
  TMenuLayout FLayout;
  std::vector<int32_t> FAnimated;
  float FDecay750 = 0, FDecay300 = 0, FDecay200 = 0;
  bool FAnimRegistered = false;
  bool FLayered = false;
  std::unique_ptr<TDIB> FLayer;  // what a layered window shows
  bool FFading = false;
  std::unique_ptr<TDIB> FSnapshot;
  TRect FFadeRect;
  int32_t FFadeFrom = 0;  // the opacity when the row was chosen
  int32_t FFadeTime = 0;  // ms since
  TMenuScrollPart FScrollPress = mspNone;
  float FOpacityF = 255;  // the approach in fractions; Opacity is it rounded
  int32_t FGrabX = 0;  // where in the handle it was grabbed
  // A left press on the bar: true when it hit a part of it.
  bool PressScrollBar(TPoint P);
  void EndScrollPress();
};

using TOpenWindowEvent = TMethod<void(void* Sender, TQuickPopupMenuWindow* Window)>;
using TSelectItemEvent = TMethod<void(void* Sender, TMenuItem* Item)>;

class TQuickPopupMenu : public TPopupMenu {
 public:
  explicit TQuickPopupMenu(TComponent* AOwner);
  ~TQuickPopupMenu() override;

  TQuickPopupOptions Options = poMultiAlphaBlend | poScrollOnMouseWheel;
  // The list is at least this wide (combos set their content's width).
  int32_t MinWidth = 0;
  TOpenWindowEvent OnOpenWindow;
  TOpenWindowEvent OnCloseWindow;
  // While a button with a look of its own has the menu open: the button,
  // and what its popup replaced (restored when the menu has closed).
  TCustomQuickBtn* OwnLookButton = nullptr;
  TOpenWindowEvent SavedOpenWindow;
  int32_t SavedMinWidth = 0;
  void OwnLookOpenWindow(void* Sender, TQuickPopupMenuWindow* Window);
  TNotifyEvent OnCloseMenu;
  TSelectItemEvent OnSelectItem;

  // The pictures of the items' image indexes (the low word of ImageIndex),
  // drawn in the gutter; null: none. The menu is told when the list goes.
  TQuickImageList* Images() const { return FImages; }
  void SetImages(TQuickImageList* Value);

  // Items made through the menu are of the toolkit's kind.
  TQuickMenuItem* CreateMenuItem();

  // Opens at a screen point and returns when the menu has closed (in
  // memory, at once, with the menu still open).
  void Popup(int32_t X, int32_t Y) override;
  bool IsOpen() const { return !FStack.empty(); }
  int32_t WindowCount() const { return static_cast<int32_t>(FStack.size()); }
  TQuickPopupMenuWindow* Window(int32_t Level) const { return FStack.at(static_cast<size_t>(Level)); }
  TQuickPopupMenuWindow* TopWindow() const { return FStack.empty() ? nullptr : FStack.back(); }
  // Closes Window and every window above it; null closes all.
  void CloseWindow(TQuickPopupMenuWindow* Window);
  void CloseAll() { CloseWindow(nullptr); }

  // The one entry point for keys: true when the key changed something.
  bool MenuKeyDown(uint16_t VirtualKey);
  // Chooses an item: opens its submenu, or reports it, closes the menu and
  // then runs its click. Right: chosen with the right button.
  void ClickItem(TMenuItem* Item, bool Right = false, bool Double = false);
  // A press outside every window of the menu closes it.
  void PressOutside();
  // The delayed submenu action of the hot row (the timer's tick).
  void HoverTimerFired();
  // The window at a screen point, or null.
  TQuickPopupMenuWindow* WindowAt(TPoint Screen) const;
  bool OwnsWindow(THandle Window) const;

  // Mouse moved over Window at client point P.
  void MouseOver(TQuickPopupMenuWindow* Window, TPoint P);
  // A press in Window (Button 1 left, 2 right, 3 middle).
  void MousePress(TQuickPopupMenuWindow* Window, TPoint P, int32_t Button);
  void MouseRelease(TQuickPopupMenuWindow* Window, TPoint P, bool Right, bool Double = false);
  // The mouse is at screen point S: moving far enough from where the menu
  // opened ends the held-button state.
  void NoteMouseAt(TPoint S);
  // The button pressed inside a window since the menu opened (0: none).
  int32_t PressedButton = 0;
  // Set when the last item was chosen by starting to drag it (a
  // qmfDraggable item pressed with the left button and moved more than 8
  // pixels with the button held): its click, run once the menu has closed,
  // may begin a drag of what the item stands for. No fade-out then.
  bool ChosenByDrag = false;
  // Whether the screen point lies on the control the menu was opened for.
  bool PointOnPopupComponent(TPoint S) const;
  // The help topic F1 asks for: the hot item's, else its parents', else the
  // menu's (0: none).
  int32_t HelpContextNow() const;
  // The delayed submenu action is pending on the menu's own timer.
  bool HoverTimerRunning() const;
  // Recomputes every window's target opacity.
  void UpdateOpacities();
  int32_t TranslucencyLevel = 0;
  // The level the mouse last entered.
  int32_t MouseLevel = 0;
  // Set while the next release ends a press-drag-release selection.
  bool HeldOpen = false;
  TPoint OpenPoint;

 protected:
  // Opens the children of Item as the window at the top of the stack;
  // null when Item has no visible child.
  TQuickPopupMenuWindow* OpenWindow(TMenuItem* Item, TPoint At, TQuickPopupMenuWindow* Below, int32_t BelowRow);
  void OpenSubmenu(TQuickPopupMenuWindow* W, int32_t Row);
  void FreeClosed();
  void HoverTimerFiredEvent(void* Sender);
  void RestartHoverTimer(int32_t Interval);
  void StopHoverTimer();
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::unique_ptr<TQuickTimer> FHoverTimer;
  TQuickImageList* FImages = nullptr;
  TPoint FDragFrom;
  TMenuItem* FDragItem = nullptr;  // the draggable item pressed, or null
  TComponent* FNotified = nullptr;  // the popup component we are told about
  std::vector<TQuickPopupMenuWindow*> FStack;
  std::vector<TQuickPopupMenuWindow*> FClosed;
  TMenuItem* FPendingClick = nullptr;
  bool FFlip = false;
  bool FInLoop = false;
};

// The process's open toolkit menu, or null.
TQuickPopupMenu* OpenQuickPopupMenu();
void CloseOpenQuickPopupMenu();
// Closes it only when it has poClickAnyOutside.
void CloseOpenQuickPopupMenuOnClick();

// The control that gets the keys an open menu does not use (null: they go
// where they would go without the menu).
void SetMenuKeyboardTarget(TWinControl* Target);
TWinControl* MenuKeyboardTarget();
// Who shows help when F1 is pressed in a menu (Context: the topic).
using TMenuHelpHandler = void (*)(int32_t Context);
void SetMenuHelpHandler(TMenuHelpHandler Handler);
TMenuHelpHandler MenuHelpHandler();

// Frees what the menus keep for the process (the combo's menu, closed and
// fading windows, the popup list's window) before the library unloads, so
// that no window whose procedure lives in the library outlives it.
void ReleaseQuickMenus();

}  // namespace kp
