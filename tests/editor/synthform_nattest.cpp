// The editor form and its knob menu in memory windows: the layout at 96 and
// 144 PPI, what the handlers tell the host and the plugin, the solo trace,
// freezing, the graph's grid and empty history, the readout's text, the
// shape glyphs and the knob menu's items and actions.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickPaintRoot.h"
#include "editor/SynthFormSeam.h"
#include "editor/SynthRes.h"
#include "engine/EditorFactory.h"
#include "engine/LFOSteps.h"
#include "engine/TestPlug.h"
#include "graphics/surface/DIBmp.h"
#include "plugin/PlugHelper.h"

using namespace kp;

namespace {

// A host that records what the plugin tells it. The constructor puts two callbacks in the ops
// table and points Object at it, so a test can read Changes and Requests0 afterwards and fill
// Entries beforehand to have the host offer menu entries.
struct Host {
  TKestroPlugHost Object{};
  THostOps Ops{};
  std::vector<std::pair<int32_t, int32_t>> Changes;   // ParamChanged
  std::vector<std::pair<intptr, intptr>> Requests0;   // request 0: a host entry chosen
  std::vector<THostMenuEntry> Entries;
  Host() {
    Ops.HostRequest = &Request;
    Ops.ParamChanged = &Changed;
    Object.Ops = &Ops;
  }
  // The callbacks get only the address of Object. The cast back to Host works because Object is
  // the first member, so it must stay first.
  static Host* Of(TKestroPlugHost* H) { return reinterpret_cast<Host*>(H); }
  // Two kinds of request matter here: id 0 is logged, and hrParamMenuEntry answers with the
  // address of Entries[Value] as an integer. An index past the end answers 0, as does any other
  // id. The address points into the vector, so changing Entries makes earlier answers stale.
  static intptr KP_STDCALL Request(TKestroPlugHost* H, int32_t, int32_t Id, intptr Index, intptr Value) {
    Host* h = Of(H);
    if (Id == 0) h->Requests0.push_back({Index, Value});
    if (Id != hrParamMenuEntry) return 0;
    return Value >= 0 && Value < intptr(h->Entries.size()) ? reinterpret_cast<intptr>(&h->Entries[Value]) : 0;
  }
  static void KP_STDCALL Changed(TKestroPlugHost* H, int32_t, int32_t I, int32_t V) { Of(H)->Changes.push_back({I, V}); }
};

// Each test gets a fresh plugin and form with its own Host. H is a member of the fixture, so it is
// still alive when TearDown destroys the plugin that points at it. F is borrowed from the plugin's
// editor and is not deleted here.
struct SynthForm : ::testing::Test {
  Host H;
  TTestPlug* P = nullptr;
  TSynthEditorForm* F = nullptr;
  void SetUp() override {
    LibraryStartup(u"");
    SetEditorMaker(&MakeSynthFormSeam);
    P = new TTestPlug(1, &H.Object);
    // The cast holds only because the editor maker was set before Editor() was asked for.
    F = static_cast<TSynthFormSeam*>(P->Editor())->Form();
  }
  void TearDown() override {
    // A failed ASSERT leaves a test body early, possibly with the knob menu still open on one of
    // the form's controls. The menu is closed before the plugin is destroyed.
    CloseOpenQuickPopupMenu();
    P->Ops->DestroyPlugin(P);
    SetEditorMaker(nullptr);
  }
  // The graph painted alone into a surface of its size.
  std::unique_ptr<TDIB> PaintGraph() {
    auto D = std::make_unique<TDIB>(F->MeterVisual->Width(), F->MeterVisual->Height(), 32, true);
    PaintToDIB(F->MeterVisual, *D, 0, 0);
    return D;
  }
  // The menu belongs to the shared resource module, not to the form, so PopupComponent has to be
  // set before every Popup to say which control the menu is for.
  void OpenMenuOn(TControl* C) {
    TQuickPopupMenu* M = SynthResModule().WheelMenu;
    M->PopupComponent = C;
    M->Popup(10, 10);
  }
};

// Positions are relative to each control's parent, which is why the graph and the Peak panel can
// both sit at (7, 7). A preview has the same bounds and the same Tag as the knob it covers:
// PeakLogVis and PeakLogWheel are both at (98, 26) with Tag 2.
TEST_F(SynthForm, EveryComponentSitsWhereTheLayoutPutsIt) {
  struct Case {
    TControl* C;
    int32_t L, T, W, H, Tag;
  } cases[] = {
      {F->RampBtn, 392, 184, 69, 23, -1},       {F->MuteBtn, 461, 184, 57, 23, -1},
      {F->CommentsSheet, 7, 98, 507, 83, 0},    {F->MeterVisual, 7, 7, 493, 69, 0},
      {F->LFOPanel, 203, 7, 311, 83, 0},        {F->PeakPanel, 7, 7, 188, 83, 0},
      {F->PeakBaseLvlWheel, 6, 26, 38, 38, 0},  {F->PeakLvlWheel, 52, 26, 38, 38, 1},
      {F->PeakLogWheel, 98, 26, 38, 38, 2},     {F->FResOfsWheel, 144, 26, 38, 38, 3},
      {F->PeakLogVis, 98, 26, 38, 38, 2},       {F->LFOBaseLvlWheel, 6, 26, 38, 38, 4},
      {F->LFOLvlWheel, 52, 26, 38, 38, 5},      {F->LFOLogWheel, 98, 26, 38, 38, 6},
      {F->LFOSpeedWheel, 219, 26, 38, 38, 7},   {F->LFOShapeSelect, 159, 28, 52, 34, 8},
      {F->LFOPhaseWheel, 265, 25, 40, 40, 9},   {F->LFOLogVis, 98, 26, 38, 38, 6},
      {F->QuickLabel41, 144, 69, 38, 9, 0},     {F->QuickLabel5, 266, 69, 38, 9, 0},
  };
  EXPECT_EQ(F->ClientWidth(), 521);
  EXPECT_EQ(F->ClientHeight(), 209);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tag);
    EXPECT_EQ(c.C->Left(), c.L);
    EXPECT_EQ(c.C->Top(), c.T);
    EXPECT_EQ(c.C->Width(), c.W);
    EXPECT_EQ(c.C->Height(), c.H);
    EXPECT_EQ(c.C->Tag, c.Tag);
  }
  EXPECT_EQ(F->MeterVisual->Parent(), F->CommentsSheet);
  EXPECT_EQ(F->LFOSpeedWheel->Parent(), F->LFOPanel);
  // The Tag of a parameter's control is its parameter number. The changes reported to the host and
  // the menu actions rely on this, as with Tag 8 for the shape selector.
  for (int i = 0; i < kNumParams; ++i) {
    ASSERT_NE(F->ParamControls[i], nullptr) << i;
    EXPECT_EQ(F->ParamControls[i]->Tag, i);
  }
  EXPECT_EQ(F->QuickLabel41->Caption(), u"DECAY");
  EXPECT_EQ(F->PeakPanel->Caption(), u"Peak");
  EXPECT_EQ(F->MuteBtn->Caption(), u"Mute");
}

// The switches keep their own tablet options (flicks fall back to keys);
// the knobs take zoom, rotate and two-finger taps.
TEST_F(SynthForm, TheSwitchesAndKnobsTakeTheirTouchSettings) {
  for (TControl* B : {static_cast<TControl*>(F->RampBtn), static_cast<TControl*>(F->MuteBtn)}) {
    EXPECT_FALSE(B->Touch.ParentTabletOptions);
    EXPECT_EQ(B->Touch.TabletOptions, toFlickFallbackKeys);
  }
  // The cast passes over parameter controls that are not vector wheels, so only the wheels'
  // gestures are compared.
  for (int i = 0; i < kNumParams; ++i)
    if (auto* K = dynamic_cast<TVectorWheel*>(F->ParamControls[i]))
      EXPECT_EQ(K->Touch.InteractiveGestures, igZoom | igRotate | igTwoFingerTap) << i;
}

// Nothing in this test writes a parameter, so the control's value and the plugin's stored value
// must already agree once SetUp has built the editor.
TEST_F(SynthForm, ParametersStartFromTheKnobsAndTheirRanges) {
  struct Case {
    int Index;
    int32_t Min, Max, Value;
  } cases[] = {{0, 0, 65536, 0},   {1, -256, 256, 179}, {2, -128, 128, 0},   {3, 5, 128, 66},   {5, -256, 256, 0},
               {7, 200, 65536, 32950}, {8, 0, 4, 0},   {9, 0, 65535, 0}};
  for (const Case& c : cases) {
    TParamControl* pc = P->Editor()->ParamControl(c.Index);
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->Min(), c.Min) << c.Index;
    EXPECT_EQ(pc->Max(), c.Max) << c.Index;
    EXPECT_EQ(pc->Value(), c.Value) << c.Index;
    EXPECT_EQ(P->Params[c.Index].Get(), c.Value) << c.Index;
  }
  EXPECT_EQ(P->Editor()->ParamControl(7)->Hint(), u"|^b^aLFO speed");
  // Parameters run from 0 to 9; a number past the last one gives null instead of a control.
  EXPECT_EQ(P->Editor()->ParamControl(10), nullptr);
}

TEST_F(SynthForm, AChangeGoesToTheHostThenIsStoredInThePlugin) {
  // The second argument asks for notification. With true the change reaches both the host's record
  // and P->Params; other tests pass false to move a control quietly.
  F->PeakLvlWheel->SetValueEx(-40, true);
  ASSERT_EQ(H.Changes.size(), 1u);
  EXPECT_EQ(H.Changes[0], std::make_pair(1, -40));
  EXPECT_EQ(P->Params[1].Get(), -40);
  F->PeakLvlWheel->SetValue(12);  // from code: nobody is told
  EXPECT_EQ(H.Changes.size(), 1u);
  // Choosing "Square" in the shape selector: Tag 8, value 2, glyph 0xF065.
  F->LFOShapeSelect->SetValueEx(2, true);
  ASSERT_EQ(H.Changes.size(), 2u);
  EXPECT_EQ(H.Changes[1], std::make_pair(8, 2));
  EXPECT_EQ(P->Params[8].Get(), 2);
  EXPECT_EQ(F->LFOShapeSelect->Caption(), std::u16string(1, char16_t(0xF065)));
}

TEST_F(SynthForm, SwitchesGoToThePluginAndComeBackFromItsState) {
  // The click handlers are called directly, so the button's checked state is set first to the
  // state a real click would leave. The plugin's value is then expected to follow it.
  F->MuteBtn->SetChecked(false);
  F->MuteBtnClick(F->MuteBtn);
  EXPECT_EQ(P->Mute.Get(), 0);
  F->RampBtn->SetChecked(true);
  F->RampBtnClick(F->RampBtn);
  EXPECT_NE(P->Ramp.Get(), 0);
  // The first argument is Mute, the second Ramp. The buttons stand at the opposite states after
  // the steps above, so both have to flip for the checks to pass.
  P->Editor()->SetSwitches(true, false);
  EXPECT_TRUE(F->MuteBtn->Checked());
  EXPECT_FALSE(F->RampBtn->Checked());
}

// Solo 1 selects the Peak trace and 2 the LFO trace, while 0 shows them all. The handlers are
// called with the knob itself as sender, and each release must return to 0 before the next case
// starts.
TEST_F(SynthForm, HoldingAKnobSolosItsTraceAndReleasingBringsAllBack) {
  struct Case {
    TControl* Knob;
    int32_t Solo;
  } cases[] = {{F->FResOfsWheel, 1}, {F->PeakBaseLvlWheel, 1}, {F->LFOSpeedWheel, 2}, {F->LFOPhaseWheel, 2}};
  for (const Case& c : cases) {
    c.Knob->OnMouseDown(c.Knob, mbLeft, 0, 5, 5);
    EXPECT_EQ(F->SoloTrace, c.Solo) << c.Knob->Tag;
    c.Knob->OnMouseUp(c.Knob, mbLeft, 0, 5, 5);
    EXPECT_EQ(F->SoloTrace, 0);
  }
  EXPECT_FALSE(F->LFOShapeSelect->OnMouseDown) << "the selector has no press handler";
}

TEST_F(SynthForm, AClickOnTheGraphFreezesItAndASecondResumes) {
  struct Case {
    bool Live;
    uint32_t Rgb;
  } cases[] = {{false, 0x454B4F}, {true, 0x424E50}};  // RGB 69, 75, 79 and 66, 78, 80
  EXPECT_TRUE(P->Editor()->MeterLive());
  // Each round is one click, so the order of the cases matters: the graph starts live, the first
  // click freezes it and the second sets it going again.
  for (const Case& c : cases) {
    F->MeterVisual->OnMouseDown(F->MeterVisual, mbLeft, 0, 3, 3);
    EXPECT_EQ(P->Editor()->MeterLive(), c.Live);
    auto G = PaintGraph();
    TDIB& D = *G;
    // Pixel (2, 2) lies above the first grid line at row 17, and the history is still empty, so it
    // shows the bare background, whose colour tells frozen from live.
    EXPECT_EQ(*D.PixelWord(2, 2) & 0xFFFFFF, c.Rgb) << c.Live;
  }
}

TEST_F(SynthForm, AnEmptyHistoryShowsTheBackgroundAndThreeGridLines) {
  ASSERT_EQ(F->MeterVisual->Height(), 69);
  auto G = PaintGraph();
  TDIB& D = *G;
  const uint32_t Back = 0x424E50, Grid = 0x3B4749;  // the background and 7 darker
  for (int y = 0; y < 69; ++y) {
    // The lines lie at the quarters of the height, rounded down: 69 / 4 = 17.25, 69 / 2 = 34.5 and
    // 69 * 3 / 4 = 51.75 give rows 17, 34 and 51.
    const uint32_t Want = (y == 17 || y == 34 || y == 51) ? Grid : Back;
    // The left part: the readout sits at the right.
    for (int x : {0, 100, 250}) EXPECT_EQ(*D.PixelWord(x, y) & 0xFFFFFF, Want) << x << "," << y;
  }
}

TEST_F(SynthForm, TracesRestartOneColumnAfterAnEmptyOne) {
  // A full-scale Peak trace in every record except two empty ones.
  const int32_t N = P->HistoryLength, W = F->MeterVisual->Width();
  for (int32_t i = 0; i < N; ++i) {
    THMinMax& e = P->History[i];
    for (int t = 0; t < kMeterSeries; ++t) e.Min[t] = e.Max[t] = 0;
    // Equal Min and Max make a flat trace at half height: 0.5 * 69 = 34.5, which is row 34, the
    // one Lit reads.
    e.Min[1] = 0.5f;
    e.Max[1] = 0.5f;
    e.Position = 0;  // beat 0: no bands
  }
  P->HistoryPos = 0;
  // With HistoryPos at 0, column x shows record (x - W) modulo N, so the last column shows record
  // N - 1. Adding 2 * N keeps the dividend from going negative, since % would then give a negative
  // index. Column 100 is therefore at s0 + 102, the 2 making up for the start at x = -2.
  const int32_t s0 = (0 - W - 2 + 2 * N) % N;  // the record drawn at x = -2
  const int32_t Empty = 100;                    // column 100 is empty
  P->History[(s0 + Empty + 2) % N].Position = INT32_MAX;
  F->SoloTrace = 1;
  auto G = PaintGraph();
  TDIB& D = *G;
  // Row 34 is also a grid line, so Lit compares with the exact trace colour; a test for "not
  // background" would take the grid for a trace.
  const auto Lit = [&](int x) { return (*D.PixelWord(x, 34) & 0xFFFFFF) == 0xFFA830; };
  // Column 101 has a level but follows an empty record, so it only gives the trace a new starting
  // point and stays dark. Column 102 is the first with something to join. Column 0 is lit because
  // the records left of the graph have already started the trace.
  EXPECT_TRUE(Lit(Empty - 1));
  EXPECT_FALSE(Lit(Empty)) << "the empty column";
  EXPECT_FALSE(Lit(Empty + 1)) << "the column after it";
  EXPECT_TRUE(Lit(Empty + 2)) << "the trace restarts";
  EXPECT_TRUE(Lit(0)) << "the seeding record lies left of the graph";
}

// The value 0.0005f is stored slightly above 0.0005, so rounding to the nearest thousandth gives
// 0.001 without depending on how ties are broken. 12.25 shows that the whole part may have more
// than one digit.
TEST_F(SynthForm, TheReadoutHasThreeDecimalsWithAPoint) {
  struct Case {
    float V;
    const char16_t* Text;
  } cases[] = {{1.0f, u"1.000"}, {0.527f, u"0.527"}, {0.0f, u"0.000"}, {0.0005f, u"0.001"}, {12.25f, u"12.250"}};
  for (const Case& c : cases) EXPECT_EQ(FormatReadout(c.V), c.Text) << c.V;
}

// The codes are listed in the order of the shape values, so value 2, Square, gives 0xF065. They
// lie in Unicode's private use area and mean a symbol only in the glyph font. Want needs an entry
// for every value below kNumShapes.
TEST_F(SynthForm, TheShapeGlyphsAreTheGlyphFontsCodes) {
  const uint32_t Want[] = {0xF063, 0xF064, 0xF065, 0xF410, 0xF0C2};
  for (int v = 0; v < kNumShapes; ++v) {
    std::u16string t;
    F->LFOShapeSelectGetText(F->LFOShapeSelect, v, t);
    EXPECT_EQ(t, std::u16string(1, char16_t(Want[v]))) << v;
  }
}

TEST_F(SynthForm, TheKnobMenuOffersStepsOnlyOnTheSpeedKnob) {
  TSynthResModule& R = SynthResModule();
  struct Case {
    TControl* C;
    bool Steps;
  } cases[] = {{F->LFOSpeedWheel, true}, {F->PeakLvlWheel, false}, {F->LFOShapeSelect, false}};
  for (const Case& c : cases) {
    OpenMenuOn(c.C);
    EXPECT_EQ(R.TimeSetMenu->Visible, c.Steps) << c.C->Tag;
    // On opening, the menu's root takes over the Tag of the control, which is how the parameter
    // number gets into the menu.
    EXPECT_EQ(R.WheelMenu->Items()->Tag, c.C->Tag);
    CloseOpenQuickPopupMenu();
  }
  EXPECT_EQ(R.TimeSetMenu->Count(), 10);
  struct Step {
    TMenuItem* Item;
    int32_t Value;
  } steps[] = {{R.N16steps1, 32950}, {R.N1step2, 6463}, {R.N128steps1, 52414}};
  for (const Step& s : steps) {
    // The menu is opened again for each item, so that every click acts on the speed knob as the
    // current PopupComponent.
    OpenMenuOn(F->LFOSpeedWheel);
    s.Item->Click();
    EXPECT_EQ(F->LFOSpeedWheel->Value(), s.Value) << s.Item->Caption.size();
    EXPECT_EQ(P->Params[7].Get(), s.Value);
    CloseOpenQuickPopupMenu();
  }
  // 6463 is the value that N1step2 set above, here turned back into steps by the engine's own
  // conversion.
  EXPECT_EQ(LFOSpeedToSteps(6463), 24);
}

TEST_F(SynthForm, ResetBringsTheKnobToItsDefaultAndTellsHostAndPlugin) {
  TSynthResModule& R = SynthResModule();
  // The knob starts at 179 but its default is 0, so a reset that merely restored the starting
  // value would fail here.
  ASSERT_EQ(F->PeakLvlWheel->Value(), 179);
  OpenMenuOn(F->PeakLvlWheel);
  R.ResetMenu->Click();
  EXPECT_EQ(F->PeakLvlWheel->Value(), 0);
  ASSERT_FALSE(H.Changes.empty());
  // Only the last change is looked at, so the test does not depend on how many notifications a
  // reset sends.
  EXPECT_EQ(H.Changes.back(), std::make_pair(1, 0));
  EXPECT_EQ(P->Params[1].Get(), 0);
  F->LFOShapeSelect->SetValueEx(3, true);
  OpenMenuOn(F->LFOShapeSelect);
  R.ResetMenu->Click();
  EXPECT_EQ(F->LFOShapeSelect->Value(), 0) << "Sine";
}

TEST_F(SynthForm, HostEntriesAppearOnceWithTheirStates) {
  TSynthResModule& R = SynthResModule();
  H.Entries = {{"Edit events", 0}, {"Locked", 1}, {"Linked", 2}};
  TMenuItem* Root = R.WheelMenu->Items();
  // The second pass shows that opening the menu replaces the host's entries: three own items and
  // three from the host make 6, where piling up would give 9.
  for (int pass = 0; pass < 2; ++pass) {
    OpenMenuOn(F->PeakLvlWheel);
    ASSERT_EQ(Root->Count(), 3 + 3) << "pass " << pass;
    CloseOpenQuickPopupMenu();
  }
  EXPECT_EQ(Root->Items(3)->Caption, u"Edit events");
  EXPECT_TRUE(Root->Items(3)->Enabled);
  EXPECT_FALSE(Root->Items(4)->Enabled) << "flag bit 0: disabled";
  EXPECT_TRUE(Root->Items(5)->Checked) << "flag bit 1: checked";
  EXPECT_FALSE(Root->Items(3)->Checked);
  OpenMenuOn(F->PeakLvlWheel);
  Root->Items(5)->Click();
  ASSERT_EQ(H.Requests0.size(), 1u);
  // The host is told the parameter number, 1 for PeakLvlWheel, and the entry's place in its own
  // list, 2 for "Linked", not the item's place 5 in the menu.
  EXPECT_EQ(H.Requests0[0], std::make_pair(intptr(1), intptr(2)));
  CloseOpenQuickPopupMenu();
  // The entries are cleared only after the menu is closed, because the addresses handed out by
  // Request pointed into this vector.
  H.Entries.clear();
  OpenMenuOn(F->PeakLvlWheel);
  EXPECT_EQ(Root->Count(), 3);
  EXPECT_FALSE(R.N19->Visible) << "no host entries: the separator is hidden";
}

TEST(SynthFormScale, EveryBoundGrowsByHalfAt144Ppi) {
  TDispMetrics& M = MainMetrics();
  const TDispMetrics Saved = M;
  // The display metrics are shared by the whole process and have to be set before the form is
  // created, as its bounds are scaled then. The saved copy is put back at the end so that later
  // tests see the old resolution.
  M.SetPPI(144);
  TSynthEditorForm* F = CreateSynthEditorForm();
  EXPECT_EQ(F->ClientWidth(), 781);  // 521 * 1.5 rounded down
  EXPECT_EQ(F->ClientHeight(), 313);
  struct Case {
    TControl* C;
    int32_t L, T, W, H;
  } cases[] = {{F->RampBtn, 588, 276, 103, 34}, {F->CommentsSheet, 10, 147, 760, 124},
               {F->MeterVisual, 10, 10, 740, 104}, {F->LFOSpeedWheel, 328, 39, 57, 57},
               {F->LFOPanel, 304, 10, 466, 124}};
  // One pixel of play is allowed because halves can round either way: the switch's width of 69
  // becomes 103.5 and the panel's left edge of 203 becomes 304.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.C->Tag);
    EXPECT_NEAR(c.C->Left(), c.L, 1);
    EXPECT_NEAR(c.C->Top(), c.T, 1);
    EXPECT_NEAR(c.C->Width(), c.W, 1);
    EXPECT_NEAR(c.C->Height(), c.H, 1);
  }
  delete F;
  M = Saved;
}

// Scaled, the editor keeps following its height as at 96 PPI: the sheet
// and its graph stretch, the switches keep their distance to the bottom.
TEST(SynthFormScale, TheScaledEditorFollowsItsHeight) {
  TDispMetrics& M = MainMetrics();
  const TDispMetrics Saved = M;
  for (int ppi : {144, 192}) {
    SCOPED_TRACE(ppi);
    M.SetPPI(ppi);
    TSynthEditorForm* F = CreateSynthEditorForm();
    const auto px = [&](int V96) { return V96 * ppi / 96; };
    // The starting sizes are read from the scaled form before it grows, so the checks below
    // compare real pixels and do not depend on how the scaling rounded.
    const int H0 = F->ClientHeight(), Sheet0 = F->CommentsSheet->Height(), Graph0 = F->MeterVisual->Height();
    const int Ramp0 = F->RampBtn->Top(), Mute0 = F->MuteBtn->Top();
    // At 144 PPI the client height goes from 313 to 600, so the form grows by 287 pixels. The
    // sheet's bottom edge should then be near 600 - 42 = 558, since px(28) is 42.
    F->SetClientHeight(px(400));
    const int Grown = F->ClientHeight() - H0;
    ASSERT_NEAR(Grown, px(400) - px(209), 1);
    EXPECT_NEAR(F->CommentsSheet->Top() + F->CommentsSheet->Height(), F->ClientHeight() - px(28), 1);
    // The growth is passed on as whole pixels and not scaled again, so these four checks can
    // demand equality.
    EXPECT_EQ(F->CommentsSheet->Height(), Sheet0 + Grown);
    EXPECT_EQ(F->MeterVisual->Height(), Graph0 + Grown);
    EXPECT_EQ(F->RampBtn->Top(), Ramp0 + Grown);
    EXPECT_EQ(F->MuteBtn->Top(), Mute0 + Grown);
    delete F;
  }
  M = Saved;
}

TEST(SynthFormScale, TheCaptionsSwitchesAndShapeGlyphGrowWithTheDisplay) {
  TDispMetrics& M = MainMetrics();
  const TDispMetrics Saved = M;
  TSynthEditorForm* F = CreateSynthEditorForm();
  struct Font {
    const char* Name;
    // Each entry finds its font through the form it is given, so one table serves every form built
    // below.
    TQuickFont* (*Of)(TSynthEditorForm*);
  } fonts[] = {
      {"BASE", [](TSynthEditorForm* f) { return &f->QuickLabel38->QuickFont(); }},
      {"SHAPE", [](TSynthEditorForm* f) { return &f->QuickLabel6->QuickFont(); }},
      {"PHASE", [](TSynthEditorForm* f) { return &f->QuickLabel5->QuickFont(); }},
      {"Ramp", [](TSynthEditorForm* f) { return &f->RampBtn->QuickFont(); }},
      {"Mute", [](TSynthEditorForm* f) { return &f->MuteBtn->QuickFont(); }},
      {"shape glyph", [](TSynthEditorForm* f) { return &f->LFOShapeSelect->QuickFont(); }},
      {"panel title", [](TSynthEditorForm* f) { return &f->PeakPanel->QuickFont(); }},
  };
  float At96[std::size(fonts)];
  // The reference heights come from a form built without setting a resolution, so the metrics must
  // stand at 96 PPI on entry. This is one reason the scaling tests put them back.
  for (size_t i = 0; i < std::size(fonts); ++i) At96[i] = fonts[i].Of(F)->Height();
  EXPECT_FLOAT_EQ(F->LFOShapeSelect->QuickFont().Height(), 32.0f);
  delete F;
  for (int ppi : {144, 192}) {
    M.SetPPI(ppi);
    F = CreateSynthEditorForm();
    // Heights are compared as fractions, not whole pixels: the glyph's 32 must become 48 at 144
    // PPI and 64 at 192, within 0.05.
    for (size_t i = 0; i < std::size(fonts); ++i)
      EXPECT_NEAR(fonts[i].Of(F)->Height(), At96[i] * ppi / 96.0f, 0.05f) << fonts[i].Name << " at " << ppi;
    delete F;
  }
  M = Saved;
}

}  // namespace
