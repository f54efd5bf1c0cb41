// The editor's components built from one table at 96 PPI: every control in
// creation order (later ones lie above earlier ones of the same parent),
// with its place, tag and caption; the knobs' own settings in a second
// table. The form scales the whole tree when it is created.
#include <type_traits>

#include "editor/SynthForm.h"
#include "editor/SynthLayout.h"
#include "editor/SynthRes.h"

namespace kp {

namespace {

// Selects the branch of the constructor's switch, and with it the class that is created for a row.
enum TKind : uint8_t { kKnob, kLabel, kPreview, kCombo, kCheck, kSheet, kGraph, kPanel };
// Indexes the constructor's Parents array, so the order here and the array's size of four must
// stay in step.
enum TParentId : uint8_t { pForm, pSheet, pLFO, pPeak };

using TPut = void (*)(TSynthEditorForm&, TControl*);
// Stores a finished control in the form field named by the template argument; each field gets its
// own instance, which lets the table hold plain function pointers. The cast down from TControl is
// unchecked, so a row's Kind must create exactly the class its field points to.
template <auto Field>
void Put(TSynthEditorForm& F, TControl* C) {
  F.*Field = static_cast<std::remove_reference_t<decltype(F.*Field)>>(C);
}

// One control of the form. Left and Top are relative to the row's parent, and Tag is the parameter
// index for knobs, previews and the combo.
struct TRow {
  TKind Kind;
  TPut Assign;
  TParentId Parent;
  int32_t Left, Top, Width, Height, Tag;
  const char16_t* Text;  // caption, or hint for the knobs and the graph
};

using F = TSynthEditorForm;
// Row order carries meaning. A panel or sheet must come before its children, because its own row
// fills the parent slot they look up, and a preview must follow the knob whose place it shares in
// order to lie above it. The first letter of Text also matters for switches and panels: "R"
// selects the Ramp wiring and "L" the LFO parent slot, so a changed caption can rewire the form.
const TRow kRows[] = {
    {kCheck, &Put<&F::RampBtn>, pForm, 392, 184, 69, 23, -1, u"Ramp"},
    {kCheck, &Put<&F::MuteBtn>, pForm, 461, 184, 57, 23, -1, u"Mute"},
    {kSheet, &Put<&F::CommentsSheet>, pForm, 7, 98, 507, 83, 0, nullptr},
    {kGraph, &Put<&F::MeterVisual>, pSheet, 7, 7, 493, 69, 0, u"|^^Click to freeze^Output meter graph"},
    {kPanel, &Put<&F::LFOPanel>, pForm, 203, 7, 311, 83, 0, u"LFO"},
    {kLabel, &Put<&F::QuickLabel1>, pLFO, 52, 69, 38, 9, 0, u"VOL"},
    {kLabel, &Put<&F::QuickLabel2>, pLFO, 6, 69, 38, 9, 0, u"BASE"},
    {kLabel, &Put<&F::QuickLabel3>, pLFO, 95, 69, 44, 9, 0, u"TENSION"},
    {kLabel, &Put<&F::QuickLabel4>, pLFO, 219, 69, 38, 9, 0, u"SPEED"},
    {kKnob, &Put<&F::LFOBaseLvlWheel>, pLFO, 6, 26, 38, 38, 4, u"|^b^aLFO base level"},
    {kKnob, &Put<&F::LFOLvlWheel>, pLFO, 52, 26, 38, 38, 5, u"|^b^aLFO amount"},
    {kKnob, &Put<&F::LFOLogWheel>, pLFO, 98, 26, 38, 38, 6, u"|^b^aLFO tension"},
    {kKnob, &Put<&F::LFOSpeedWheel>, pLFO, 219, 26, 38, 38, 7, u"|^b^aLFO speed"},
    {kPreview, &Put<&F::LFOLogVis>, pLFO, 98, 26, 38, 38, 6, nullptr},
    {kLabel, &Put<&F::QuickLabel5>, pLFO, 266, 69, 38, 9, 0, u"PHASE"},
    {kKnob, &Put<&F::LFOPhaseWheel>, pLFO, 265, 25, 40, 40, 9, u"|^b^aLFO phase"},
    {kCombo, &Put<&F::LFOShapeSelect>, pLFO, 159, 28, 52, 34, 8, u"|^b^aLFO shape"},
    {kLabel, &Put<&F::QuickLabel6>, pLFO, 159, 69, 41, 9, 0, u"SHAPE"},
    {kPanel, &Put<&F::PeakPanel>, pForm, 7, 7, 188, 83, 0, u"Peak"},
    {kLabel, &Put<&F::QuickLabel39>, pPeak, 52, 69, 38, 9, 0, u"VOL"},
    {kLabel, &Put<&F::QuickLabel38>, pPeak, 6, 69, 38, 9, 0, u"BASE"},
    {kLabel, &Put<&F::QuickLabel40>, pPeak, 95, 69, 44, 9, 0, u"TENSION"},
    {kLabel, &Put<&F::QuickLabel41>, pPeak, 144, 69, 38, 9, 0, u"DECAY"},
    {kKnob, &Put<&F::PeakBaseLvlWheel>, pPeak, 6, 26, 38, 38, 0, u"|^b^aPeak base level"},
    {kKnob, &Put<&F::PeakLvlWheel>, pPeak, 52, 26, 38, 38, 1, u"|^b^aPeak amount"},
    {kKnob, &Put<&F::PeakLogWheel>, pPeak, 98, 26, 38, 38, 2, u"|^b^aPeak tension"},
    {kKnob, &Put<&F::FResOfsWheel>, pPeak, 144, 26, 38, 38, 3, u"|^b^aPeak decay speed"},
    {kPreview, &Put<&F::PeakLogVis>, pPeak, 98, 26, 38, 38, 2, nullptr},
};

// The knobs by parameter index (8, the shape selector, has no row here).
struct TKnobRow {
  TWheelOptions Options;
  int32_t Min, Max, Value, Default, MoveSpeed, SlowMotionDiv;
  TVectorWheelPauseStepStyle PauseStepStyle;
  TVectorWheelRailStyle RailStyle;
  TVectorWheelPointerStyle PointerStyle;
};
constexpr TWheelOptions kLevel = OptionBit(wwAutoSize) | OptionBit(wwSmoothing);
constexpr TWheelOptions kCentered = kLevel | OptionBit(wwCentered) | OptionBit(wwPause);
constexpr TWheelOptions kEndless = kLevel | OptionBit(wwEndless) | OptionBit(wwRulerPauses);
// The position in this table is the knob's Tag, so the empty row 8 must stay to keep the phase
// knob at 9. Value is the starting position and Default is set separately: the Peak amount starts
// at 179 with a default of 0.
const TKnobRow kKnobs[kNumParams] = {
    {kLevel, 0, 65536, 0, 0, 4096, 4, VWPS_None, VWR_FlatGauge, VWP_Dot},
    {kCentered, -256, 256, 179, 0, 32, 4, VWPS_Ruler, VWR_FlatGauge, VWP_Dot},
    {kCentered, -128, 128, 0, 0, 16, 4, VWPS_Ruler, VWR_FlatGauge, VWP_None},
    {kLevel, 5, 128, 66, 66, 8, 4, VWPS_None, VWR_FlatGauge, VWP_Dot},
    {kLevel, 0, 65536, 0, 0, 4096, 4, VWPS_None, VWR_FlatGauge, VWP_Dot},
    {kCentered, -256, 256, 0, 0, 32, 4, VWPS_Ruler, VWR_FlatGauge, VWP_Dot},
    {kCentered, -128, 128, 0, 0, 16, 4, VWPS_Ruler, VWR_FlatGauge, VWP_None},
    {kLevel, 200, 65536, 32950, 32950, 4096, 256, VWPS_None, VWR_FlatGauge, VWP_Dot},
    {},
    {kEndless, 0, 65535, 0, 0, 4096, 4, VWPS_InRuler, VWR_RulerIn, VWP_ShortLine},
};

// A TColor holds red in its low byte, then green, then blue: 12828601 is 0xC3BFB9, which reads as
// red 185, green 191, blue 195.
constexpr TColor kTitleColor = 12828601;    // RGB 185, 191, 195: titles and labels
constexpr TColor kSwitchColor = 13354945;   // RGB 193, 199, 203
constexpr TColor kComboColor = 3091238;     // RGB 38, 43, 47
constexpr TColor kGlyphColor = 11907239;    // RGB 167, 176, 181
constexpr TColor kPeakFill = 3188991, kPeakFillPressed = 3243775;  // orange
constexpr TColor kLFOFill = 3276732, kLFOFillPressed = 3276774;    // lime
constexpr float kDownAngle = 4.712389f;     // 1.5 pi: the sweep starts and ends at the bottom

// Shared by the sheet and both panels. Parent colour and font are switched off so that the values
// set here and by the caller stay in force; font and caption are left to the caller.
void SetupPanel(TCustomVectorPanel* P) {
  P->SetScrollOptions(sbScrollChildren | sbAutoPadding);
  P->SetColor(kSynthPanelColor);
  P->SetScrollerColor(kSynthPanelColor);
  P->SetParentColor(false);
  P->SetParentFont(false);
  P->SetBorderStyle(bsOpaqueSingle);
  P->SetStyle(psSober);
}

// Tag must be a valid row of kKnobs other than 8, as it is used as an index without a check.
void SetupKnob(TSynthEditorForm& Form, TVectorWheel* K, int32_t Tag) {
  const TKnobRow& R = kKnobs[Tag];
  K->SetOptions(R.Options);
  // The range is set before the default and the value, so both arrive with their final limits in
  // place.
  K->SetMin(R.Min);
  K->SetMax(R.Max);
  K->SetDefaultValue(R.Default);
  K->SetValue(R.Value);
  K->SetMoveSpeed(R.MoveSpeed);
  K->SetSlowMotionDiv(R.SlowMotionDiv);
  K->SetHotSideX(4);
  K->SetHotSideY(8);
  K->SetVectorOptions(OptionBit(vwPointerOnCap) | OptionBit(vwAutoRailColor));
  K->SetRailRingColor(kWheelNoColor);
  K->FXWhen = FX_OnOver;
  // The phase knob is the only one with ruler steps, and it also gets its own gear and shadow
  // sizes below.
  const bool Phase = Tag == piLFOPhase;
  K->SetRulerBigSteps(Phase ? 4 : 0);
  K->SetRulerSmallSteps(Phase ? 4 : 0);
  // Tags below piLFOBase belong to the Peak panel and get the orange fill, the rest lime.
  // PeakBaseLvlWheelMouseDown draws the same border when it chooses the trace to show alone, so
  // the two must agree.
  const bool Peak = Tag < piLFOBase;
  K->EditLook([&](TVectorWheelLook& L) {
    L.PauseStepStyle = R.PauseStepStyle;
    L.RailStyle = R.RailStyle;
    L.PointerStyle = R.PointerStyle;
    L.StartAngle = L.EndAngle = kDownAngle;
    L.CapSize = 1.0f;
    L.GearShadowSize = 0.1f;
    L.DentSize = 0.08f;
    // Red 64, green 71, blue 77; the pressed colour below is a little brighter at 74, 81, 88.
    L.CapColor = 5064512;
    L.CapPressedColor = 5787978;
    L.GearSize = Phase ? 0.75f : 0.9f;
    L.CapShadowSize = Phase ? 0.4f : 0.2f;
    // The negative numbers are 32-bit colours with 0xFF in the top byte: -11712704 is 0xFF4D4740,
    // whose lower three bytes equal CapColor, while the phase knob uses 0xFF4F4A41.
    L.GearColor = static_cast<uint32_t>(Phase ? -11580863 : -11712704);
    L.FillColor = Peak ? kPeakFill : kLFOFill;
    L.FillPressedColor = Peak ? kPeakFillPressed : kLFOFillPressed;
  });
  K->SetPopupMenu(SynthResModule().WheelMenu);
  // Attached after SetValue, so the starting value is not reported as a change. All knobs share
  // these three handlers, which tell them apart by Tag.
  K->OnChange = MakeNotify<&TSynthEditorForm::CutoffWheelChange>(&Form);
  K->OnMouseDown = MakeMethod<&TSynthEditorForm::PeakBaseLvlWheelMouseDown>(&Form);
  K->OnMouseUp = MakeMethod<&TSynthEditorForm::PeakLogWheelMouseUp>(&Form);
}

// The label is disabled and takes no clicks, so it serves purely as a caption.
void SetupLabel(TQuickLabel* L, const char16_t* Text) {
  L->SetAlignment(taCenter);
  L->SetOptions(LoSet(loVCenterUpper, loTransparent, loNoClicks, loNoMoveUp));
  L->QuickFont().SetName("P_SmallBold");
  L->QuickFont().SetColor(kTitleColor);
  L->SetEnabled(false);
  L->SetParentFont(false);
  L->SetCaption(Text);
}

// Draws over the tension knob at the same bounds, leaving the knob to do the mouse work.
void SetupPreview(TSynthEditorForm& Form, TQuickPaintBox* B) {
  B->SetCursor(crHandPoint);
  B->SetTransparent(true);
  B->SetSolid(false);  // the knob beneath takes the mouse
  B->SetBorderStyle(bsColorSingle);
  B->SetNoFlicker(false);
  B->SetColor(kMeterBoxColor);
  B->SetParentColor(false);
  B->SetAlignWithMargins(true);
  B->SetMargins({7, 7, 7, 7});
  B->OnPaint = MakeNotify<&TSynthEditorForm::PeakLogVisPaint>(&Form);
}

void SetupCombo(TSynthEditorForm& Form, TQuickCombo* C) {
  C->SetCursor(crHandPoint);
  C->SetColor(kComboColor);
  C->SetParentColor(false);
  C->SetParentFont(false);
  C->SetPopupMenu(SynthResModule().WheelMenu);
  C->SetOptions(TbSet(tbHasDownGlyph, tbAutoSize, tbBorder, tbTransparent, tbOwnPopupProp, tbFlatCornersOnPopup,
                      tbDownArrow));
  C->SetOptions2(0);
  C->SetStyle(FS_SoberCombo);
  C->SetSpacing(3);
  C->BorderStyleEx = BsxBit(bsxSingle) | BsxBit(bsxOpaque);
  C->SetFXType(FX_Color);
  C->FXWhen = FX_OnOver;
  C->SetAllCorners(BC_Rounded_Rel_Light);
  C->PopupAlign = Popup_Normal;
  // This is the glyph font: LFOShapeSelectGetText turns the current value into a single character
  // of it, so a text font here would not show the shape.
  TQuickFont& Q = C->QuickFont();
  Q.SetName("CvGlyphsEx.cvfont");
  Q.SetHeight(32.0);
  Q.SetAspect(1.0);
  Q.SetSharpness(1.0);
  Q.SetFilter(QFF_Sharper);
  Q.SetHinting(QFH_Internal);
  Q.SetYSpacing(1.0);
  Q.SetMaxXSpacing(8.0);
  Q.SetColor(kGlyphColor);
  C->OnGetText = MakeMethod<&TSynthEditorForm::LFOShapeSelectGetText>(&Form);
  C->OnOpenWindow = MakeMethod<&TSynthEditorForm::LFOShapeSelectOpenWindow>(&Form);
  // Widens each name character by character, which is right for plain ASCII names. An item's
  // position is its shape value and also its index in ShapeGlyphs, so both lists need the same
  // order.
  for (const char* Name : ShapeNames) C->Items().Add(std::u16string(Name, Name + std::char_traits<char>::length(Name)));
  C->ItemsChanged();
  C->DefaultValue = 0;
  C->SetValue(0);
  // Attached last, so filling the list and setting the first value do not call the handler.
  C->OnChange = MakeNotify<&TSynthEditorForm::CutoffWheelChange>(&Form);
}

void SetupCheck(TVectorCheckBox* B, const char16_t* Caption) {
  B->SetCursor(crHandPoint);
  B->SetAnchors(akLeft | akBottom);
  B->SetParentFont(false);
  B->SetParentColor(true);
  B->ExtraColor = clNone;
  B->SetOptions(TbSet(tbDirectClick, tbHasDownGlyph, tbTransparent));
  B->SetSpacing(3);
  B->SetTextAlign(ttaBitmapLeft);
  B->SetFXType(FX_Blend);
  B->QuickFont().SetName("P_Normal");
  B->QuickFont().SetColor(kSwitchColor);
  B->SetCaption(Caption);
  B->Touch.ParentTabletOptions = false;
  B->Touch.TabletOptions = toFlickFallbackKeys;
}

}  // namespace

// Builds the whole tree from kRows. Each branch creates and styles one control, and the steps
// after the switch are common to all rows: tag, hint, bounds, parent and form field. The form owns
// every control it creates, so the fields are plain pointers that nobody deletes separately.
TSynthEditorForm::TSynthEditorForm(TComponent* AOwner) : TPluginSupportForm(AOwner) {
  Caption = u"SynthForm";
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetBounds(0, 0, kSynthFormWidth, kSynthFormHeight);
  SetClientWidth(kSynthFormWidth);
  SetClientHeight(kSynthFormHeight);
  SetColor(kSynthFormColor);
  // The form itself is the only parent at the start; the other slots are filled as the sheet and
  // panel rows are reached.
  TWinControl* Parents[4] = {this, nullptr, nullptr, nullptr};
  for (const TRow& R : kRows) {
    TControl* C = nullptr;
    switch (R.Kind) {
      case kCheck: {
        auto* B = new TVectorCheckBox(this);
        SetupCheck(B, R.Text);
        // The caption's first letter decides both the hint and the click handler, as the two
        // switch rows have no tag of their own.
        const bool Ramp = R.Text[0] == u'R';
        B->Hint = Ramp ? u"|Ramp controllers" : u"|Mute output sound";
        B->OnClick = Ramp ? MakeNotify<&TSynthEditorForm::RampBtnClick>(this)
                          : MakeNotify<&TSynthEditorForm::MuteBtnClick>(this);
        C = B;
        break;
      }
      case kSheet: {
        auto* S = new TVectorSheet(this);
        SetupPanel(S);
        S->SetAnchors(akLeft | akTop | akBottom);
        S->QuickFont().SetName("P_DigitWheel");
        S->QuickFont().SetColor(kTitleColor);
        S->SetBtnHint(u"|Monitor");
        S->SetSheetIndex(0);
        Parents[pSheet] = S;
        C = S;
        break;
      }
      case kGraph: {
        auto* G = new TQuickPaintBox(this);
        // The graph fills the sheet less its margins, which matches its table row: 507 - 14 = 493
        // wide and 83 - 14 = 69 high.
        G->SetAlign(alClient);
        G->SetAlignWithMargins(true);
        G->SetMargins({7, 7, 7, 7});
        G->SetCursor(crHandPoint);
        G->SetBorderStyle(bsColorSingle);
        G->SetNoFlicker(false);
        G->SetColor(kMeterBoxColor);
        G->SetParentColor(false);
        G->OnPaint = MakeNotify<&TSynthEditorForm::MeterVisualPaint>(this);
        G->OnMouseDown = MakeMethod<&TSynthEditorForm::MeterVisualMouseDown>(this);
        // Attached before the bounds and parent are set, so it can run while the form is still
        // being built; MeterVisualResize therefore has to cope with a null FPlug.
        G->OnResize = MakeNotify<&TSynthEditorForm::MeterVisualResize>(this);
        C = G;
        break;
      }
      case kPanel: {
        auto* P = new TVectorPanel(this);
        SetupPanel(P);
        P->QuickFont().SetName("P_TitleBar");
        P->QuickFont().SetColor(kTitleColor);
        P->SetCaption(R.Text);
        Parents[R.Text[0] == u'L' ? pLFO : pPeak] = P;
        C = P;
        break;
      }
      case kLabel: {
        auto* L = new TQuickLabel(this);
        SetupLabel(L, R.Text);
        C = L;
        break;
      }
      case kKnob: {
        auto* K = new TVectorWheel(this);
        // The tag is passed in because C->Tag is not assigned until after the switch.
        SetupKnob(*this, K, R.Tag);
        C = K;
        break;
      }
      case kPreview: {
        auto* B = new TQuickPaintBox(this);
        SetupPreview(*this, B);
        C = B;
        break;
      }
      case kCombo: {
        auto* Q = new TQuickCombo(this);
        SetupCombo(*this, Q);
        C = Q;
        break;
      }
    }
    C->Tag = R.Tag;
    // Other kinds either use Text as their caption or have none. The sheet and previews hold a
    // null Text, which must not reach Hint.
    if (R.Kind == kKnob || R.Kind == kCombo || R.Kind == kGraph) C->Hint = R.Text;
    C->SetBounds(R.Left, R.Top, R.Width, R.Height);
    C->SetParent(Parents[R.Parent]);
    R.Assign(*this, C);
  }
  // FormCreate searches the panels and scales the tree, so it must run after every row has been
  // built.
  OnCreate = MakeNotify<&TSynthEditorForm::FormCreate>(this);
}

}  // namespace kp
