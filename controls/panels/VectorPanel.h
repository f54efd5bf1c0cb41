// The toolkit's windowed container: a panel with an optional title tab on
// its top-left corner, a border drawn just outside its bounds, a background
// colour or gradient, scrolling of its children and collapsing to its tab.
// TVectorPanel publishes it; a sheet (QuickTabSelector.h) is a panel that
// never has a title.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/base/QuickControls.h"
#include "controls/panels/QuickBorderStyle.h"
#include "framework/Control.h"
#include "graphics/frames/FrameDesc.h"
#include "text/QuickFont.h"

namespace kp {

using TQuickScrollBoxOptions = uint32_t;
constexpr TQuickScrollBoxOptions sbScrollChildren = 1u << 0, sbInvalidate = 1u << 1, sbPan = 1u << 2,
                                 sbAutoHMax = 1u << 3, sbAutoVMax = 1u << 4, sbPages = 1u << 5,
                                 sbEndless = 1u << 6, sbElastic = 1u << 7, sbInertia = 1u << 8,
                                 sbCollapsible = 1u << 9, sbCollapseArrowOnly = 1u << 10,
                                 sbCollapseNoMoveChildren = 1u << 11, sbCollapseNoHideChildren = 1u << 12,
                                 sbFullCaption = 1u << 13, sbAutoPadding = 1u << 14, sbFormSizer = 1u << 15,
                                 sbCaptionParentCol = 1u << 16, sbParentAlpha = 1u << 17,
                                 sbParentAlphaAlt = 1u << 18, sbSolidBorder = 1u << 19,
                                 sbForwardKeys = 1u << 20, sbReversedPosition = 1u << 21;

enum TQuickScrollerStyle : uint8_t {
  ssDefault, ssSimple, ssSimpleOpaque, ssSimpleTransparent, ssSober, ssSoberOpaque, ssArrowEnds, ssRoundedEnds
};
enum TVectorPanelStyle : uint8_t { psDefault, psSober, psSoberFocus, psNoPaint, psPaintBg };

using TAdjustScrollerEvent = TMethod<void(void* Sender, bool Horizontal, int32_t& Max)>;

class TQuickScrollBoxScroller;

class TCustomVectorPanel : public TExtraQuickCustomControl {
  KP_MESSAGES();

 public:
  explicit TCustomVectorPanel(TComponent* AOwner);
  ~TCustomVectorPanel() override;

  // The title font; its changes recompute the tab.
  TQuickFont& QuickFont() { return *FQuickFont; }
  void QuickFontChanged();
  const std::u16string& Caption() const { return FCaption; }
  void SetCaption(const std::u16string& Value);
  const TRect& CaptionRect() const { return FCaptionRect; }

  int32_t CaptionHeight() const { return FCaptionHeight; }
  void SetCaptionHeight(int32_t Value);
  int32_t TextLeft() const { return FTextLeft; }
  void SetTextLeft(int32_t Value);
  int32_t Alpha() const { return FAlpha; }
  void SetAlpha(int32_t Value);
  TColor GradColor() const { return FGradColor; }
  void SetGradColor(TColor Value);
  int32_t CaptionDarken() const { return FCaptionDarken; }
  void SetCaptionDarken(int32_t Value);
  int32_t BorderDarken() const { return FBorderDarken; }
  void SetBorderDarken(int32_t Value);
  TColor ScrollerColor() const { return FScrollerColor; }
  void SetScrollerColor(TColor Value);
  int32_t HScrollerSize = 17, VScrollerSize = 17;
  void SetScrollerSize(int32_t Value) { HScrollerSize = VScrollerSize = Value; }
  TQuickScrollerStyle ScrollerStyle = ssSimple;
  // The frame of the bars' arrow buttons (the styles with arrows).
  TBtnFrameStyle ScrollerBtnStyle() const { return FScrollerBtnStyle; }
  void SetScrollerBtnStyle(TBtnFrameStyle Value);
  TAdjustScrollerEvent OnAdjustScroller;

  TQuickScrollBoxOptions ScrollOptions() const { return FScrollOptions; }
  void SetScrollOptions(TQuickScrollBoxOptions Value);
  TQuickBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TQuickBorderStyle Value);
  TVectorPanelStyle Style() const { return FStyle; }
  void SetStyle(TVectorPanelStyle Value);
  int32_t BorderWidth() const { return FBorderWidth; }

  // Scrolling: the children's offset; Max -1 is the extent of the children.
  int32_t HPos() const { return FHPos; }
  int32_t VPos() const { return FVPos; }
  void SetHPos(int32_t Value);
  void SetVPos(int32_t Value);
  int32_t HMax() const { return FHMax; }
  int32_t VMax() const { return FVMax; }
  void SetHMax(int32_t Value);
  void SetVMax(int32_t Value);

  // The number bars (null until first needed) and what they show: the
  // largest position (HMax/VMax, or how far the children reach past the
  // view), the view's length, one line, the position.
  TQuickScrollBoxScroller* HScroller() const { return FHScroller; }
  TQuickScrollBoxScroller* VScroller() const { return FVScroller; }
  bool ScrollerShown(bool Horizontal) const;
  int32_t ScrollRange(bool Horizontal) const { return Horizontal ? FHRange : FVRange; }
  int32_t ScrollPage(bool Horizontal) const;
  int32_t ScrollLine(bool Horizontal) const;
  int32_t ScrollPos(bool Horizontal) const { return Horizontal ? FHPos : FVPos; }
  // The area the children are seen through (own coordinates): the client
  // area less the padding, the title tab and the shown bars.
  TRect ScrollView() const;
  // Re-measures the content; shows, sizes or hides the bars. True when the
  // view changed (the children need aligning again).
  bool UpdateScrollers();

  // Moves as the user asks (wheel, bars, pans): the target is held to the
  // range, wrapped with sbEndless, put on a page with sbPages, and reached
  // on the animation clock when Animate (at once without a clock).
  void ScrollByUser(int32_t DX, int32_t DY, bool Animate);
  // The position a bar's handle is dragged to, at once.
  void ScrollToUser(bool Horizontal, int32_t Pos);
  // A drag ended: pages snap and pulled elastic ends return.
  void ScrollSettled();
  void StopScrollMotion();
  bool ScrollMoving() const { return FMotion.Active; }
  // Panning (sbPan; mouse drags on the panel itself and touch pans): P in
  // own coordinates. Beyond the ends the content follows with sbElastic
  // (less and less), else it stops; at the end sbInertia lets it glide.
  void PanBegin(TPoint P);
  void PanMove(TPoint P);
  void PanEnd();
  bool Panning() const { return FMotion.Panning; }
  // One frame of motion on the animation clock; false once at rest.
  bool ScrollStep();
  bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;

  // Collapsed: the panel shrinks to its title tab (with sbCollapsible),
  // animated on the clock over CollapseTimeMs. Children that were hidden
  // before stay hidden when it opens again.
  bool Collapsed() const { return FCollapsed; }
  void SetCollapsed(bool Value);
  // 0 open .. 1 closed; in between while the animation runs.
  float CollapseAmount() const { return FCollapse; }
  static constexpr int32_t CollapseTimeMs = 250;
  // The chevron's box in the title tab and what a click toggles: the
  // chevron alone with sbCollapseArrowOnly, else the whole tab.
  TRect ChevronRect() const;
  TRect CollapseTarget() const;
  bool CollapseStep();
  // Puts the collapse at Amount (0 open .. 1 closed) at once, without the
  // animation: for previews and pictures.
  void ShowCollapseAt(float Amount);
  int32_t ExpandedHeight() const { return FExpandedHeight; }
  // How far the children stand above their place during a collapse: they
  // ride up with the closing bottom edge and pass under the title tab,
  // unless sbCollapseNoMoveChildren holds them still. The content keeps
  // the size it has open either way.
  int32_t CollapseShift() const { return FCollapseShift; }

  // The psSoberFocus ring: 0 unfocused .. 1 focused, following the panel's
  // own focus on the clock; FocusRingWidth is the ring's width now.
  float FocusAmount() const { return FFocus; }
  void SetFocused(bool Focused);
  bool FocusStep();
  int32_t FocusRingWidth() const;

  // The derived colours (TColor, opaque).
  TColor BackColor() const { return FBackColor; }
  TColor SecondColor() const { return FSecondColor; }
  TColor TitleColor() const { return FTitleColor; }
  // The border line's colour for the current style.
  TColor BorderColor() const;
  // The parent's back colour (opaque) and the opacity it is drawn at.
  TColor ParentBackColor(int32_t& Opacity) const;

  TColor GetBackColor() const override { return FBackColor; }
  void GetRect_Outside(TRect& R) const override;
  void GetRect_Opacity(TRect& R) const override;
  TRect GetAdjustedClientRect() const override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void ChangeScale(int32_t M, int32_t D) override;
  void Paint() override;

  void UpdateColors();
  void UpdateCaptionRect();
  void UpdateBorderWidth();
  // A sheet answers false: it never shows a title.
  virtual bool HasTitle() const { return true; }

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void CMColorChanged(TMessage& M);
  void WMSetFocus(TMessage& M);
  // Panning by touch: the pan gesture and the touch engine's contacts.
  void CMGesture(TMessage& M);
  void CMQuickTouch(TMessage& M);
  bool CanPan() const;
  void WMKillFocus(TMessage& M);
  void CMParentColorChanged(TMessage& M);
  void FontChangedEvent(void* Sender);

  std::unique_ptr<TQuickFont> FQuickFont;
  std::u16string FCaption;
  TRect FCaptionRect;
  int32_t FHPos = 0, FVPos = 0, FHMax = -1, FVMax = -1;
  int32_t FTextLeft = 3;
  int32_t FCaptionHeight = 0;
  int32_t FBorderWidth = 0;
  float FFocus = 0, FCollapse = 0, FHighlight = 0;
  int32_t FAlpha = 256;
  TColor FScrollerColor;
  TBtnFrameStyle FScrollerBtnStyle = FS_VectorTransparent;
  TColor FGradColor = clNone;
  TColor FBackColor = 0, FSecondColor = clNone, FTitleColor = 0;
  int32_t FCaptionDarken = -23, FBorderDarken = 60;
  TQuickScrollBoxOptions FScrollOptions = sbScrollChildren;
  bool FCollapsed = false;
  int32_t FExpandedHeight = 0;
  // The children hidden by the collapse (the others were hidden already).
  std::vector<TControl*> FCollapseHidden;
  // The children's rise (above), and those hidden while they pass under
  // the tab of a panel that cannot paint over them (a translucent one).
  int32_t FCollapseShift = 0;
  std::vector<TControl*> FTabHidden;
  bool FTabCover = false;  // qcPaintOverChildren is set for the band
  int32_t CollapseHeightLoss() const;
  void SetCollapseHeight(int32_t H);
  void UpdateTabCover();
  void ShowTabHidden();
  bool CanCoverChildren() const;
  TQuickScrollBoxScroller* FHScroller = nullptr;
  TQuickScrollBoxScroller* FVScroller = nullptr;
  int32_t FHRange = 0, FVRange = 0;
  bool FInScrollerUpdate = false;
  // Scrolling in motion: positions as floats, where they go, how fast a
  // glide runs (pixels per ms), and the pan's start.
  struct TMotion {
    bool Active = false, Panning = false, Gliding = false;
    float Pos[2] = {0, 0}, Target[2] = {0, 0}, Velocity[2] = {0, 0};
    float Sampled[2] = {0, 0};
    TPoint PanFrom;
    int32_t PanStartPos[2] = {0, 0};
  } FMotion;
  void SetScrollPosRaw(int32_t H, int32_t V);
  void KeepOnTop(TQuickScrollBoxScroller* Bar);
  void StartMotion();
  bool FChevronDown = false;
  bool FFocusTarget = false;
  TQuickBorderStyle FBorderStyle = bsSingle;
  TVectorPanelStyle FStyle = psDefault;
};

class TVectorPanel : public TCustomVectorPanel {
 public:
  using TCustomVectorPanel::TCustomVectorPanel;
};

}  // namespace kp
