// Sheets and the row of tabs that shows one of them at a time.
// TQuickCustomTabSelector is the row: it keeps its tabs, lays them out and
// draws them in one of its styles. TQuickSheetSelector binds each tab to a
// TVectorSheet, a panel that never has a title, and shows the active one.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/base/QuickControls.h"
#include "controls/buttons/QuickBtn.h"
#include "controls/labels/QuickBorderedControl.h"
#include "controls/panels/VectorPanel.h"
#include "text/QuickFont.h"

namespace kp {

enum TTabSelectorStyle : uint8_t {
  tsNormal, tsRoundEnds, tsAltNormalLeft, tsAltNormalRight, tsItalic, tsAltItalic, tsClassic,
  tsClassicClipped, tsAltClassic, tsHybridLeft, tsHybridRight, tsHybrid2Left, tsHybrid2Right, tsArrow,
  tsArrowEndless
};

using TTabSelectorOptions = uint16_t;
constexpr TTabSelectorOptions tsFixedWidth = 1u << 0, tsFillWidth = 1u << 1, tsShowPressed = 1u << 2,
                              tsLeftAlign = 1u << 3, tsRightAlign = 1u << 4, tsStayDown = 1u << 5,
                              tsBottomUp = 1u << 6, tsActiveUp = 1u << 7, tsActiveNoBorder = 1u << 8,
                              tsInactiveNoBorder = 1u << 9, tsConnectToPanel = 1u << 10,
                              tsEnlargeActive = 1u << 11, tsAltZOrder = 1u << 12, tsRoughHitTest = 1u << 13,
                              tsFadeAnim = 1u << 14;

class TDIB;
class TVectorSheet;
class TQuickCustomControl;
class TQuickCustomTabSelector;

// The button of one tab: a TQuickBtn that clicks on the press, shows its
// hint, lights up under the mouse (FX on hover) and draws itself as a tab of
// its selector's style.
class TTabSelectorBtn : public TQuickBtn {
 public:
  explicit TTabSelectorBtn(TQuickCustomTabSelector* Selector);
  void Paint() override;
  bool PaintIsReplayable() const override { return false; }

 private:
  TQuickCustomTabSelector* FSelector;
};

// One tab of the row: its text, hint, place (selector coordinates) and
// state, and the button that stands for it.
struct TTabButton {
  std::u16string Caption;
  std::u16string Hint;
  TRect Bounds;
  bool Down = false;
  bool Enabled = true;
  TTabSelectorBtn* Button = nullptr;
};

class TQuickCustomTabSelector : public TQuickBorderedControl {
 public:
  explicit TQuickCustomTabSelector(TComponent* AOwner);
  ~TQuickCustomTabSelector() override;

  TTabSelectorStyle Style() const { return FStyle; }
  void SetStyle(TTabSelectorStyle Value);
  TTabSelectorOptions Options() const { return FOptions; }
  void SetOptions(TTabSelectorOptions Value);
  int32_t BtnStyle = 5;
  int32_t TextSpacing = 10;
  int32_t MaxWidth = 0;
  int32_t BtnGap = 0;
  TColor BtnColor = 0x40403C;
  TColor BtnPressedColor = 0x5C5650;
  // -1: derived from the button colour.
  TColor TextPressedColor = -1;
  // The row itself is see-through (SetTransparent); its tabs are buttons.
  TQuickFont& QuickFont() { return *FQuickFont; }
  TNotifyEvent OnArrange;
  TNotifyEvent OnChange;

  int32_t TabCount() const { return static_cast<int32_t>(FTabs.size()); }
  const TTabButton& Tab(int32_t Index) const { return FTabs.at(static_cast<size_t>(Index)); }
  // The tab under (X, Y), own coordinates, or -1.
  int32_t TabAt(int32_t X, int32_t Y) const;
  // Lays the tabs out along the row.
  void Arrange();
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void ChangeScale(int32_t M, int32_t D) override;
  void Paint() override;
  // Draws tab Index into D at R (the button's own coordinates): Hover is
  // the button's highlight amount 0..1, Pressed whether it is held.
  void PaintTab(TDIB& D, int32_t Index, const TRect& R, float Hover, bool Pressed);
  // The tab a button stands for, or -1.
  int32_t IndexOfButton(const TControl* Button) const;

 protected:
  void InsertTab(int32_t Index, const TTabButton& Tab);
  void DeleteTab(int32_t Index);
  void SetTabDown(int32_t Index, bool Down);
  TTabButton& MutableTab(int32_t Index) { return FTabs.at(static_cast<size_t>(Index)); }
  // A press on an enabled tab.
  virtual void TabPressed(int32_t Index) {}
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void TabClick(void* Sender);

  std::unique_ptr<TQuickFont> FQuickFont;
  std::vector<TTabButton> FTabs;
  TTabSelectorStyle FStyle = tsNormal;
  TTabSelectorOptions FOptions = tsShowPressed | tsStayDown;
};

// Sender, and the sheet about to become active (may be changed).
using TSLChanging = TMethod<void(void* Sender, TQuickCustomControl*& NewSheet)>;

class TQuickSheetSelector : public TQuickCustomTabSelector {
 public:
  explicit TQuickSheetSelector(TComponent* AOwner);
  ~TQuickSheetSelector() override;

  TVectorSheet* ActiveSheet() const { return FActiveSheet; }
  void SetActiveSheet(TVectorSheet* Sheet);
  // -1 without an active sheet.
  int32_t ActiveIndex() const;
  // Nothing becomes active for an index out of range.
  void SelectIndex(int32_t Index);
  // From the active sheet by Step, wrapping, to the next enabled sheet.
  void SelectNext(int32_t Step);
  int32_t SheetCount() const { return static_cast<int32_t>(FSheets.size()); }
  TVectorSheet* Sheets(int32_t Index) const { return FSheets.at(static_cast<size_t>(Index)); }
  TSLChanging OnChanging;

  // Called by the sheets themselves (TVectorSheet::SetSelector).
  void RegisterSheet(TVectorSheet* Sheet);
  void RemoveSheet(TVectorSheet* Sheet);
  // A sheet's Enabled changed: its tab follows.
  void SheetEnabledChanged(TVectorSheet* Sheet);
  // A sheet's hint changed: its tab's button follows.
  void SheetHintChanged(TVectorSheet* Sheet);

 protected:
  void TabPressed(int32_t Index) override;

 private:
  std::vector<TVectorSheet*> FSheets;
  TVectorSheet* FActiveSheet = nullptr;
};

class TVectorSheet : public TVectorPanel {
  KP_MESSAGES();

 public:
  explicit TVectorSheet(TComponent* AOwner);
  ~TVectorSheet() override;

  bool HasTitle() const override { return false; }
  const std::u16string& BtnHint() const { return FBtnHint; }
  // The tab's button shows it as its hint.
  void SetBtnHint(const std::u16string& Value);
  int32_t SheetIndex() const { return FSheetIndex; }
  void SetSheetIndex(int32_t Value) { FSheetIndex = Value; }
  TQuickSheetSelector* Selector() const { return FSelector; }
  // Leaves the old selector and joins S (null: none).
  void SetSelector(TQuickSheetSelector* S);
  TNotifyEvent OnVisibleChanged;

  // Shows or hides the sheet for its selector; Direction tells the side a
  // transition slides from (+-1 hiding, +-2 showing, 0 none). With
  // tsFadeAnim on the selector, animations running and the parent window
  // visible, hiding keeps a snapshot of the sheet as it stood, and the sheet
  // shown in its place takes the snapshot over and slides in under it
  // (VectorSheetSlide.cpp). A disabled sheet stays hidden.
  void ShowSheet(int32_t Direction);
  void HideSheet(int32_t Direction);

  // The slide. While the sheet owns a snapshot it paints it over its
  // contents, fading out as the slide amount runs from +-1 to 0, and its
  // contents stand SlideOffset pixels to the side.
  bool Sliding() const { return FVisible && FSlideDIB != nullptr; }
  const TDIB* Snapshot() const { return FSlideDIB.get(); }
  float SlideAmount() const { return FSlide; }
  int32_t SlideDirection() const { return FSlideDirection; }
  int32_t SlideOffset() const { return FSlideOffset; }
  int32_t SlideReach() const { return FSlideReach; }
  // One step on the animation clock; false once the slide has ended.
  bool SlideStep();

  // The aligned children's area follows the slide offset.
  TRect GetAdjustedClientRect() const override;
  void Paint() override;

 protected:
  void CMEnabledChanged(TMessage& M);

 private:
  friend class TQuickSheetSelector;
  bool CanSlide() const;
  std::unique_ptr<TDIB> TakeSnapshot();
  void StartSlide(TVectorSheet& From, int32_t Direction);
  void EndSlide();
  void ApplySlideOffset();
  // A hidden sheet's snapshot that no sheet took over.
  void DropPendingSnapshot();

  std::u16string FBtnHint;
  int32_t FSheetIndex = 0;
  TQuickSheetSelector* FSelector = nullptr;
  std::unique_ptr<TDIB> FSlideDIB;
  float FSlide = 0;
  int32_t FSlideDirection = 0;
  int32_t FSlideOffset = 0;
  int32_t FSlideReach = 0;
  // Where the snapshot goes, in own coordinates (while sliding), or where
  // it was taken, in the parent's (while a hidden sheet keeps it).
  TPoint FSlideAt;
};

}  // namespace kp
