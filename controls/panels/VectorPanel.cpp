// The panel's properties and the state derived from them: colours, the
// title tab and the border width.
#include "controls/panels/VectorPanel.h"

#include "controls/panels/QuickScrollBoxScroller.h"

#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/base/QuickBackOpacity.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickTimers.h"
#include "controls/base/QuickTouch.h"
#include "graphics/draw/ColorFuncs.h"

namespace kp {

// Keeps a panel's derived state (colours, title tab, border width) in step with its properties.
// Setters store a value and call the update that depends on it: UpdateColors, UpdateCaptionRect or
// UpdateBorderWidth. Each update stores its result in fields that the queries at the end and the
// painting read, and the last two realign the children when the room for them changes. Colours
// also travel down the tree: a changed back colour is broadcast, and a child panel answers by
// deriving its own from it.
KP_BEGIN_MESSAGES(TCustomVectorPanel, TExtraQuickCustomControl)
KP_MESSAGE(CM_COLORCHANGED, CMColorChanged)
KP_MESSAGE(CM_PARENTCOLORCHANGED, CMParentColorChanged)
KP_MESSAGE(WM_SETFOCUS, WMSetFocus)
KP_MESSAGE(WM_KILLFOCUS, WMKillFocus)
KP_MESSAGE(CM_GESTURE, CMGesture)
KP_MESSAGE(CM_QUICKTOUCH, CMQuickTouch)
KP_END_MESSAGES(TCustomVectorPanel, TExtraQuickCustomControl)

namespace {

// The weights add up to 65536, so the result is the brightness in 16.16 form, with red in the low
// byte: white gives 255 * 65536, which still fits an int32_t.
int32_t Luminance16(TColor C) {
  const auto U = static_cast<uint32_t>(C);
  return static_cast<int32_t>((U & 0xFF) * 19595 + ((U >> 8) & 0xFF) * 38470 + ((U >> 16) & 0xFF) * 7471);
}

// Drops the top byte. clNone would not survive this, so callers test for it first.
TColor Opaque(TColor C) { return static_cast<TColor>(static_cast<uint32_t>(C) & 0xFFFFFF); }

}  // namespace

TCustomVectorPanel::TCustomVectorPanel(TComponent* AOwner)
    : TExtraQuickCustomControl(AOwner), FQuickFont(std::make_unique<TQuickFont>()) {
  ControlStyle |= csAcceptsControls;
  SetQuickFlags(FQuickFlags | qcKeepCanvasHandle);
  // This field has no initial value in the class, so the bars start in the panel's own colour.
  FScrollerColor = FColor;
  FQuickFont->SetOnChange(MakeNotify<&TCustomVectorPanel::FontChangedEvent>(this));
  // A finger pans the panel in both directions; what it cannot scroll goes on to the parent.
  Touch.InteractiveGestures = igPan;
  Touch.InteractiveGestureOptions =
      igoParentPassthrough | igoPanSingleFingerHorizontal | igoPanSingleFingerVertical | igoPanInertia;
  UpdateBorderWidth();
  UpdateColors();
}

TCustomVectorPanel::~TCustomVectorPanel() {
  AnimStopAll(this);
  // Members are destroyed after this body, so the font lets go of the panel first.
  FQuickFont->SetOnChange(TNotifyEvent());
}

void TCustomVectorPanel::FontChangedEvent(void*) { QuickFontChanged(); }
void TCustomVectorPanel::QuickFontChanged() { UpdateCaptionRect(); }

void TCustomVectorPanel::SetCaption(const std::u16string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  UpdateCaptionRect();
  // A new text can leave the tab's rectangle unchanged, for instance with sbFullCaption, and
  // UpdateCaptionRect then repaints nothing.
  Invalidate();
}

void TCustomVectorPanel::SetCaptionHeight(int32_t Value) {
  if (Value == FCaptionHeight) return;
  FCaptionHeight = Value;
  UpdateCaptionRect();
}

void TCustomVectorPanel::SetTextLeft(int32_t Value) {
  if (Value == FTextLeft) return;
  FTextLeft = Value;
  UpdateCaptionRect();
  Invalidate();
}

void TCustomVectorPanel::SetAlpha(int32_t Value) {
  Value = std::clamp(Value, 0, 256);
  if (Value == FAlpha) return;
  FAlpha = Value;
  UpdateColors();
  Invalidate();
}

void TCustomVectorPanel::SetGradColor(TColor Value) {
  if (Value == FGradColor) return;
  FGradColor = Value;
  UpdateColors();
  Invalidate();
}

void TCustomVectorPanel::SetCaptionDarken(int32_t Value) {
  FCaptionDarken = Value;
  UpdateColors();
  Invalidate();
}

void TCustomVectorPanel::SetBorderDarken(int32_t Value) {
  FBorderDarken = Value;
  // BorderColor works this amount in whenever it is called, so a repaint is enough.
  Invalidate();
}

void TCustomVectorPanel::SetScrollerColor(TColor Value) {
  FScrollerColor = Value;
  Invalidate();
}

void TCustomVectorPanel::SetScrollerBtnStyle(TBtnFrameStyle Value) {
  if (Value == FScrollerBtnStyle) return;
  FScrollerBtnStyle = Value;
  // The bars are null until first needed.
  if (FHScroller) FHScroller->Invalidate();
  if (FVScroller) FVScroller->Invalidate();
}

void TCustomVectorPanel::SetScrollOptions(TQuickScrollBoxOptions Value) {
  if (Value == FScrollOptions) return;
  FScrollOptions = Value;
  UpdateColors();
  UpdateCaptionRect();
  Invalidate();
}

void TCustomVectorPanel::SetBorderStyle(TQuickBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  UpdateBorderWidth();
}

void TCustomVectorPanel::SetStyle(TVectorPanelStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  // The flag has to follow both ways, so that leaving psNoPaint turns painting back on.
  SetQuickFlags(Value == psNoPaint ? (FQuickFlags | qcNoSelfPaint) : (FQuickFlags & ~qcNoSelfPaint));
  UpdateBorderWidth();
}

void TCustomVectorPanel::UpdateBorderWidth() {
  const TDispMetrics& M = MetricsOf(this);
  int32_t W = M.ThinLineWidth * BorderStyleLines(FBorderStyle);
  // The focus ring needs its room even while unfocused: with a thin line of 1 at scale 1 the width
  // is at least 2 + 1 = 3.
  if (FStyle == psSoberFocus) W = std::max(W, M.ScaleRound(2) + M.ThinLineWidth);
  if (W == FBorderWidth) return;
  // The border lies outside the bounds, so the area is invalidated at the old width here and again
  // at the new one below.
  Invalidate();
  FBorderWidth = W;
  MarkPaintListStale(this);
  Invalidate();
  Realign();
}

TColor TCustomVectorPanel::ParentBackColor(int32_t& Opacity) const {
  Opacity = BackOpacityOf(FParent);
  return Opaque(FParent ? FParent->GetBackColor() : FColor);
}

void TCustomVectorPanel::UpdateColors() {
  int32_t ParentOpacity;
  const TColor P = ParentBackColor(ParentOpacity);
  const TColor OldBack = FBackColor;
  TColor Back = FColor, Second = FGradColor;
  if (FHighlight != 0) {
    // The highlight works by its square, so it starts gently: 0.5 gives a weight of 64 out of 256.
    const int32_t W = Round(FHighlight * FHighlight * 256);
    Back = static_cast<TColor>(LerpColor(P, Back, W));
    if (Second != clNone) Second = static_cast<TColor>(LerpColor(P, Second, W));
  }
  Back = Opaque(Back);
  if (Second != clNone) Second = Opaque(Second);
  // The title's shift follows the panel's brightness: with FCaptionDarken -23 white is shifted by
  // about -23, black by 0.
  TColor Title = (FScrollOptions & sbCaptionParentCol)
                     ? P
                     : static_cast<TColor>(AddBrightness(Back, MulDivInt(Luminance16(FColor), FCaptionDarken, 1 << 24)));
  Title = Opaque(Title);
  if ((FScrollOptions & (sbParentAlpha | sbParentAlphaAlt)) && ParentOpacity < 256) {
    int32_t A = ParentOpacity;
    // The panel's alpha fills part of what the parent leaves open: parent 128 and FAlpha 128 give
    // 128 + 64 = 192. With sbParentAlphaAlt the parent's 128 is used as it is.
    if (!(FScrollOptions & sbParentAlphaAlt)) A += Round(FAlpha * (256 - A) / 256.0f * (1 - FHighlight));
    Back = static_cast<TColor>(ScaleColor(Back, A));
    if (Second != clNone) Second = static_cast<TColor>(ScaleColor(Second, A));
    if (FScrollOptions & sbCaptionParentCol) Title = static_cast<TColor>(ScaleColor(Title, A));
  }
  FBackColor = Back;
  FSecondColor = Second;
  FTitleColor = Title;
  // The fields are set before the broadcast because children read GetBackColor while handling it.
  // An unchanged back colour ends the chain here.
  if (FBackColor != OldBack) {
    TMessage M{CM_PARENTCOLORCHANGED, 0, 0, 0};
    Broadcast(M);
    Invalidate();
  }
}

void TCustomVectorPanel::UpdateCaptionRect() {
  const TDispMetrics& M = MetricsOf(this);
  const int32_t T = M.ThinLineWidth;
  TRect R;
  // Without a fixed height or a text there is no tab, unless the panel is collapsible and needs
  // one to be opened by.
  if (HasTitle() && !(FCaptionHeight <= 0 && FCaption.empty() && !(FScrollOptions & sbCollapsible))) {
    int32_t Wt = 0, Ht = 0;
    FQuickFont->MeasureText(FCaption, Wt, Ht, QFV_TF_NoPrefix | QFV_TF_VCentre);
    const int32_t H = FCaptionHeight > 0 ? FCaptionHeight : FQuickFont->OddHeight(1.3);
    // The tab reaches one thin line beyond the panel's corner: height 20 and T = 1 give H2 = 22,
    // from -1 to 21.
    const int32_t H2 = H + 2 * T;
    int32_t W;
    if (FScrollOptions & sbFullCaption) {
      W = FWidth + 2 * T;
    } else {
      W = Wt + Round(0.65f * H2) + FTextLeft;
      // Room for the chevron in the rounded end.
      if (FScrollOptions & sbCollapsible) W += Round(0.6f * H2);
      // While closing, the tab widens to the panel's full width and gets there early, at a
      // collapse of about 0.71. Halfway, a tab of 80 on a full width of 200 is 80 + 120 * 0.7 =
      // 164.
      if (FCollapse > 0) W += Round((FWidth + 2 * T - W) * std::min(1.0f, 1.4f * FCollapse));
    }
    R = Rect(-T, -T, W - T, H2 - T);
  }
  const TRect Old = FCaptionRect;
  FCaptionRect = R;
  if (Old == R) return;
  // With sbAutoPadding the top padding belongs to the tab and is overwritten, becoming 0 when the
  // tab goes. A change in width alone only repaints.
  if ((FScrollOptions & sbAutoPadding) && Old.Bottom != R.Bottom) {
    TPadding P = FPadding;
    P.Top = std::max(0, R.Bottom);
    SetPadding(P);
  } else if (Old.Top != R.Top || Old.Bottom != R.Bottom) {
    Realign();
  }
  Invalidate();
}

TColor TCustomVectorPanel::BorderColor() const {
  int32_t Opacity;
  const TColor P = ParentBackColor(Opacity);
  // Focus shrinks one contrast amount to a third and turns the other's sign: at F = 1, 50 becomes
  // 17 and 60 becomes -60. bsOpaqueSingle swaps which amount FBorderDarken sets.
  const float F = FStyle == psSoberFocus ? FFocus : 0.0f;
  uint32_t C;
  if (FBorderStyle == bsOpaqueSingle)
    C = ContrastColor(FBackColor, P, Round((1 - 2 * F / 3) * 50), Round((1 - 2 * F) * FBorderDarken));
  else
    C = ContrastColor(FBackColor, P, Round((1 - 2 * F / 3) * FBorderDarken), Round((1 - 2 * F) * 50));
  return Opaque(static_cast<TColor>(C));
}

void TCustomVectorPanel::GetRect_Outside(TRect& R) const {
  // A two-line style adds a soft ring one more line out.
  const int32_t T = MetricsOf(this).ThinLineWidth;
  const int32_t B = FBorderWidth == 0 ? 0 : FBorderWidth + (BorderStyleLines(FBorderStyle) == 2 ? T : 0);
  R = Rect(-B, -B, FWidth + B, FHeight + B);
  if (!FCaptionRect.IsEmpty()) {
    R.Left = std::min(R.Left, FCaptionRect.Left);
    R.Top = std::min(R.Top, FCaptionRect.Top);
  }
}

void TCustomVectorPanel::GetRect_Opacity(TRect& R) const {
  // Anything that lets the background show through yields an empty rectangle; otherwise the whole
  // bounds count as covered.
  if (FStyle == psNoPaint || FAlpha < 256 || PaintAlpha < 256 || (FQuickFlags & qcTransparent))
    R = TRect();
  else
    R = Rect(0, 0, FWidth, FHeight);
}

void TCustomVectorPanel::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Compared before the base class stores the new width; the tab is measured afterwards, from that
  // new width.
  const bool WidthChanged = AWidth != FWidth;
  TExtraQuickCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (WidthChanged && (FScrollOptions & (sbFullCaption | sbCollapsible))) UpdateCaptionRect();
}

void TCustomVectorPanel::ChangeScale(int32_t M, int32_t D) {
  TExtraQuickCustomControl::ChangeScale(M, D);
  if (M != D) {
    FQuickFont->SetHeight(FQuickFont->Height() * M / D);
    // 0 means the height comes from the font, so it stays 0.
    if (FCaptionHeight > 0) FCaptionHeight = MulDivInt(FCaptionHeight, M, D);
  }
  UpdateBorderWidth();
  UpdateCaptionRect();
}

void TCustomVectorPanel::CMColorChanged(TMessage& M) {
  UpdateColors();
  // UpdateColors repaints only for a new back colour, but the title or gradient colour may have
  // changed alone.
  Invalidate();
}

void TCustomVectorPanel::CMParentColorChanged(TMessage& M) {
  TExtraQuickCustomControl::CMParentColorChanged(M);
  UpdateColors();
  Invalidate();
}

}  // namespace kp
