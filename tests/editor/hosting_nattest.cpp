// The plugin frame's editor hosting with the real editor form, in memory
// windows: the clock registrations of shown and hidden editors, hints going
// to the host of the editor under the mouse, the preview record, the host's
// menu entries and the menu navigation codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "controls/base/QuickTimers.h"
#include "editor/SynthFormSeam.h"
#include "editor/SynthLayout.h"
#include "engine/EditorFactory.h"
#include "engine/TestPlug.h"
#include "framework/Application.h"
#include "framework/Menus.h"
#include "framework/WindowPlatform.h"
#include "plugin/EditorHosting.h"
#include "plugin/KP_MenuNavigation.h"
#include "plugin/PlugHelper.h"
#include "text/FontCacheLibrary.h"

using namespace kp;

namespace {

// The animation clock, recording its pairs.
std::vector<std::pair<QFV_AnimCallback, void*>> gPairs;
int32_t QFV_CALL FramesDue(QFV_AnimClock*) { return 1; }
int32_t QFV_CALL FrameTime(QFV_AnimClock*) { return 16; }
void QFV_CALL SetPeriod(QFV_AnimClock*, int32_t) {}
int32_t QFV_CALL Add(QFV_AnimClock*, QFV_AnimCallback Cb, void* O) {
  for (auto& p : gPairs)
    if (p.first == Cb && p.second == O) return 2;
  gPairs.push_back({Cb, O});
  return 1;
}
int32_t QFV_CALL Remove(QFV_AnimClock*, QFV_AnimCallback Cb, void* O) {
  auto it = std::find(gPairs.begin(), gPairs.end(), std::make_pair(Cb, O));
  if (it == gPairs.end()) return 0;
  gPairs.erase(it);
  return 1;
}
int32_t QFV_CALL RemoveObject(QFV_AnimClock*, void* O) {
  const size_t n = gPairs.size();
  gPairs.erase(std::remove_if(gPairs.begin(), gPairs.end(), [&](auto& p) { return p.second == O; }), gPairs.end());
  return gPairs.size() != n;
}
const QFV_AnimClockOps kClockOps = {&FramesDue, &FrameTime, &SetPeriod, &Add, &Remove, &RemoveObject};
QFV_AnimClock gClock{&kClockOps};
QFV_AnimClock* QFV_CALL AcquireClock() { return &gClock; }

bool Registered(QFV_AnimCallback Cb, void* O) {
  return std::find(gPairs.begin(), gPairs.end(), std::make_pair(Cb, O)) != gPairs.end();
}

// A host with its own hints, requests and menu entries.
struct Host {
  TKestroPlugHost Object{};
  THostOps Ops{};
  std::vector<std::string> Hints;
  std::vector<THostMenuEntry> Entries;
  std::vector<std::pair<intptr, intptr>> MenuAsks;
  int32_t Idles = 0;
  Host() {
    Ops.HostRequest = &Request;
    Ops.ShowHintText = &Hint;
    Object.Ops = &Ops;
  }
  static Host* Of(TKestroPlugHost* H) { return reinterpret_cast<Host*>(H); }
  static intptr KP_STDCALL Request(TKestroPlugHost* H, int32_t, int32_t Id, intptr Index, intptr Value) {
    Host* h = Of(H);
    if (Id == hrHostText) return reinterpret_cast<intptr>("test host");
    if (Id == hrIdle) ++h->Idles;
    if (Id != hrParamMenuEntry) return 0;
    h->MenuAsks.push_back({Index, Value});
    return Value >= 0 && Value < intptr(h->Entries.size()) ? reinterpret_cast<intptr>(&h->Entries[Value]) : 0;
  }
  static void KP_STDCALL Hint(TKestroPlugHost* H, int32_t, const char* T) { Of(H)->Hints.push_back(T); }
};

// A parent window standing in for the host's.
struct HostWindow : TWinControl {
  explicit HostWindow(int32_t X) : TWinControl(nullptr) { SetBounds(X, 0, 600, 300); }
};

struct Hosting : ::testing::Test {
  TFontCacheEntries Cache;
  void SetUp() override {
    Cache.AcquireSharedAnimTimer = &AcquireClock;
    SetFontCacheEntries(&Cache);
    gPairs.clear();
    LibraryStartup(u"");
    SetEditorMaker(&MakeSynthFormSeam);
  }
  void TearDown() override {
    SetEditorMaker(nullptr);
    Application().HintControl = nullptr;
  }
  static TSynthEditorForm* FormOf(TTestPlug* P) { return static_cast<TSynthFormSeam*>(P->Editor())->Form(); }
  static void Show(TTestPlug* P, TWinControl& W) { P->HandleRequest(prEditorParent, 0, intptr(W.Handle())); }
  static void Hide(TTestPlug* P) { P->HandleRequest(prEditorParent, 0, 0); }
};

TEST_F(Hosting, ShownEditorsRunTheirIdleAndThePollingWhileAnyIsShown) {
  Host h1, h2;
  auto* a = new TTestPlug(1, &h1.Object);
  auto* b = new TTestPlug(2, &h2.Object);
  HostWindow wa(0), wb(700);
  TPlugHelper* helper = PlugHelper();
  Hide(b);  // never shown: nothing changes, nothing starts
  EXPECT_TRUE(helper->OpenEditors.empty());
  EXPECT_TRUE(gPairs.empty());
  Show(a, wa);
  EXPECT_NE(a->EditorHandle, 0u);
  EXPECT_TRUE(Registered(&PollHintFrame, helper));
  EXPECT_TRUE(Registered(&EditorIdleFrame, a));
  Show(b, wb);
  Show(b, wb);  // twice: listed once
  EXPECT_EQ(helper->OpenEditors, (std::vector<TStdKestroPlug*>{a, b}));
  Hide(b);
  EXPECT_FALSE(Registered(&EditorIdleFrame, b));
  EXPECT_TRUE(Registered(&PollHintFrame, helper)) << "a's editor is still shown";
  Hide(b);  // hidden again: a's registrations stay
  EXPECT_TRUE(Registered(&EditorIdleFrame, a));
  // Kept running while hidden on request of the instance.
  a->SetKeepIdleWhileHidden(true);
  Hide(a);
  EXPECT_TRUE(Registered(&EditorIdleFrame, a));
  EXPECT_FALSE(Registered(&PollHintFrame, helper));
  // Destroying removes every registration of the instance.
  Show(b, wb);
  a->Ops->DestroyPlugin(a);
  EXPECT_FALSE(Registered(&EditorIdleFrame, a));
  b->Ops->DestroyPlugin(b);
  EXPECT_TRUE(gPairs.empty()) << "the last shown editor's destruction stops the polling";
}

TEST_F(Hosting, IdleOnTheClockRepaintsTheGraphAfterATick) {
  Host h;
  auto* p = new TTestPlug(1, &h.Object);
  HostWindow w(0);
  Show(p, w);
  p->Tick();  // records into the history and marks the graph dirty
  ASSERT_TRUE(p->MeterDirty);
  for (auto pair : std::vector<std::pair<QFV_AnimCallback, void*>>(gPairs)) pair.first(pair.second);
  EXPECT_FALSE(p->MeterDirty);
  p->Ops->DestroyPlugin(p);
}

TEST_F(Hosting, HintsGoToTheHostOfTheEditorUnderTheMouse) {
  Host h1, h2;
  auto* a = new TTestPlug(1, &h1.Object);
  auto* b = new TTestPlug(2, &h2.Object);
  HostWindow wa(0), wb(700);
  Show(a, wa);  // shown first
  Show(b, wb);
  TApplication& app = Application();
  // The second editor's graph under the mouse: its host gets the long part.
  TQuickPaintBox* graphB = FormOf(b)->MeterVisual;
  app.HintControl = graphB;
  app.SetHint(graphB->Hint);
  EXPECT_EQ(h2.Hints, std::vector<std::string>{"^^Click to freeze^Output meter graph"});
  EXPECT_TRUE(h1.Hints.empty());
  // A hint without a control of either editor goes to the first shown.
  app.HintControl = nullptr;
  app.SetHint(u"short|long");
  EXPECT_EQ(h1.Hints, std::vector<std::string>{"long"});
  app.SetHint(u"whole");
  EXPECT_EQ(h1.Hints.back(), "whole");
  // The first editor's own control.
  app.HintControl = FormOf(a)->PeakPanel;
  app.SetHint(u"|a's panel");
  EXPECT_EQ(h1.Hints.back(), "a's panel");
  EXPECT_EQ(h2.Hints.size(), 1u);
  // With the second hidden, its controls no longer count: the first gets it.
  Hide(b);
  app.HintControl = graphB;
  app.SetHint(u"|after hiding");
  EXPECT_EQ(h1.Hints.back(), "after hiding");
  EXPECT_EQ(h2.Hints.size(), 1u);
  app.HintControl = nullptr;
  a->Ops->DestroyPlugin(a);
  b->Ops->DestroyPlugin(b);
  // No editor shown: nothing goes anywhere.
  app.SetHint(u"|nobody");
}

// While an editor is shown, idle time comes once per frame (to the host of
// the oldest instance) instead of from the message hook, which is back when
// the last editor goes.
TEST_F(Hosting, WhileAnEditorIsShownEachFrameBringsIdleTime) {
  Host h1, h2;
  auto* a = new TTestPlug(1, &h1.Object);
  auto* b = new TTestPlug(2, &h2.Object);
  HostWindow wb(0);
  EXPECT_FALSE(IdleFromFrames());
  Show(b, wb);
  EXPECT_TRUE(IdleFromFrames());
  for (int f = 0; f < 3; ++f) PollHintFrame(PlugHelper());
  EXPECT_EQ(h1.Idles, 3) << "the oldest instance's host";
  EXPECT_EQ(h2.Idles, 0);
  Hide(b);
  EXPECT_FALSE(IdleFromFrames());
  PollHintFrame(PlugHelper());
  EXPECT_EQ(h1.Idles, 3) << "no frames bring idle time with no editor shown";
  // An instance destroyed while its editor is shown ends it too.
  Show(b, wb);
  b->Ops->DestroyPlugin(b);
  EXPECT_FALSE(IdleFromFrames());
  a->Ops->DestroyPlugin(a);
}

TEST_F(Hosting, PollingMakesTheControlUnderTheMouseTheHintControlOnce) {
  Host h;
  auto* p = new TTestPlug(1, &h.Object);
  HostWindow w(0);
  Show(p, w);
  TQuickPaintBox* graph = FormOf(p)->MeterVisual;
  sys::SetCursorPos(graph->ClientToScreen(Point(10, 10)));
  PlugHelper()->PollHint();
  EXPECT_EQ(Application().HintControl, graph);
  PlugHelper()->PollHint();  // unchanged: not raised again
  EXPECT_EQ(h.Hints, std::vector<std::string>{"^^Click to freeze^Output meter graph"});
  // Once per frame: a moved cursor's control, and a hint changed under a
  // still cursor, show at the next frame.
  graph->Hint = u"|moved";
  sys::SetCursorPos(graph->ClientToScreen(Point(11, 10)));
  PlugHelper()->PollHint();
  EXPECT_EQ(h.Hints.back(), "moved");
  graph->Hint = u"|changed";
  PlugHelper()->PollHint();
  EXPECT_EQ(h.Hints.back(), "changed");
  // A control that comes under a still cursor is found at the next frame.
  TControl* knob = FormOf(p)->LFOLvlWheel;
  sys::SetCursorPos(knob->ClientToScreen(Point(5, 5)));
  PlugHelper()->PollHint();
  EXPECT_EQ(Application().HintControl, knob);
  knob->SetVisible(false);
  PlugHelper()->PollHint();
  EXPECT_NE(Application().HintControl, knob) << "the hidden knob is no longer under the cursor";
  knob->SetVisible(true);
  PlugHelper()->PollHint();
  EXPECT_EQ(Application().HintControl, knob);
  EXPECT_EQ(h.Hints.back(), "^b^aLFO amount");
  p->Ops->DestroyPlugin(p);
  EXPECT_EQ(Application().HintControl, nullptr) << "a freed editor's control is forgotten";
}

// The editor form is no windowed toolkit control: the preview is its first
// child that is one, the meter sheet (507 x 83 at 96 PPI).
TEST_F(Hosting, PreviewIsTheMeterSheetLimitedByTheBufferAndWrittenOnce) {
  Host h;
  auto* p = new TTestPlug(1, &h.Object);
  constexpr int32_t kSheetW = 507, kSheetH = 83;
  struct Case {
    int32_t MaxW, MaxH, WantW, WantH;
  } cases[] = {{2000, 1000, kSheetW, kSheetH}, {100, 50, 100, 50}, {600, 20, kSheetW, 20}};
  TEditorPreview none{};
  std::vector<uint8_t> scratch(16, 0xAB);
  none.Bits = scratch.data();
  none.MaxWidth = none.MaxHeight = 4;
  p->HandleRequest(prEditorPreview, 0, reinterpret_cast<intptr>(&none));
  EXPECT_EQ(none.Width, 0) << "no editor window yet";
  EXPECT_FALSE(p->PreviewTaken());
  HostWindow w(0);
  Show(p, w);
  // Blue, green, red of the pixel at (X, Y) from the top of a written image.
  const auto pixel = [](const std::vector<uint8_t>& Bits, int32_t W, int32_t H, int32_t X, int32_t Y) {
    const uint8_t* q = Bits.data() + size_t(H - 1 - Y) * 3 * W + 3 * X;
    return (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bits(size_t(c.MaxW) * c.MaxH * 3 + 16, 0x11);
    TEditorPreview r{bits.data(), c.MaxW, c.MaxH, 0, 0, 0};
    EXPECT_EQ(p->HandleRequest(prEditorPreview, 0, reinterpret_cast<intptr>(&r)), 0);
    EXPECT_EQ(r.Width, c.WantW) << c.MaxW;
    EXPECT_EQ(r.Height, c.WantH) << c.MaxH;
    // Rows of exactly 3 * Width bytes, bottom row first: the sheet's own
    // colour (54, 60, 64) between its edge and the graph, the running
    // graph's background (66, 78, 80) inside it.
    EXPECT_EQ(pixel(bits, c.WantW, c.WantH, 3, 3), 0x363C40u) << c.MaxW;
    EXPECT_EQ(pixel(bits, c.WantW, c.WantH, 12, 12), 0x424E50u) << c.MaxW;
    EXPECT_EQ(bits[size_t(c.WantW) * c.WantH * 3], 0x11) << "nothing past the image";
    // A record whose Width is already set is left alone.
    std::fill(bits.begin(), bits.end(), 0x22);
    p->HandleRequest(prEditorPreview, 0, reinterpret_cast<intptr>(&r));
    EXPECT_EQ(bits[0], 0x22);
    EXPECT_EQ(r.Width, c.WantW);
  }
  EXPECT_TRUE(p->PreviewTaken());
  // A record without a buffer reports the size and writes nothing.
  TEditorPreview nobits{nullptr, 50, 50, 0, 0, 0};
  p->HandleRequest(prEditorPreview, 0, reinterpret_cast<intptr>(&nobits));
  EXPECT_EQ(nobits.Width, 50);
  p->HandleRequest(prEditorPreview, 0, 0);  // no record: nothing
  // A hidden editor shows nothing: the request is ignored as without a
  // window, and never answered with a picture of black.
  Hide(p);
  std::vector<uint8_t> bits(size_t(kSheetW) * kSheetH * 3, 0x33);
  TEditorPreview hidden{bits.data(), 2000, 1000, 0, 0, 0};
  p->HandleRequest(prEditorPreview, 0, reinterpret_cast<intptr>(&hidden));
  EXPECT_EQ(hidden.Width, 0);
  EXPECT_EQ(hidden.Height, 0);
  EXPECT_TRUE(std::all_of(bits.begin(), bits.end(), [](uint8_t b) { return b == 0x33; }));
  p->Ops->DestroyPlugin(p);
}

TEST_F(Hosting, HostEntriesFollowTheFixedItemsAndAreReplacedEachTime) {
  Host h;
  h.Entries = {{"Edit events", 0}};
  auto* p = new TTestPlug(1, &h.Object);
  TMenuItem root(nullptr);
  for (const char16_t* c : {u"&Reset", u"&Set", u"-"}) {
    auto* i = new TMenuItem(nullptr);
    i->Caption = c;
    root.Add(i);
  }
  int clicks = 0;
  TNotifyEvent onClick([](void* Data, void*) { ++*static_cast<int*>(Data); }, &clicks);
  for (int popup = 0; popup < 2; ++popup) {
    BuildHostParamMenu(p, &root, 7, onClick, 3);
    ASSERT_EQ(root.Count(), 4) << "one host item after the fixed ones, popup " << popup;
    EXPECT_EQ(root.Items(3)->Caption, u"Edit events");
    EXPECT_EQ(root.Items(3)->Tag, 0);
    EXPECT_FALSE(root.Items(2)->Visible) << "the separator ends the fixed items";
  }
  EXPECT_EQ(h.MenuAsks, (std::vector<std::pair<intptr, intptr>>{{7, 0}, {7, 1}, {7, 0}, {7, 1}}));
  root.Items(3)->Click();
  EXPECT_EQ(clicks, 1);
  // Disabled and checked entries; a host with none leaves the fixed items.
  h.Entries = {{"Off", 1}, {"On", 2}, {"Both", 3}};
  BuildHostParamMenu(p, &root, 2, onClick, 3);
  ASSERT_EQ(root.Count(), 6);
  EXPECT_FALSE(root.Items(3)->Enabled);
  EXPECT_FALSE(root.Items(3)->Checked);
  EXPECT_TRUE(root.Items(4)->Enabled);
  EXPECT_TRUE(root.Items(4)->Checked);
  EXPECT_EQ(root.Items(5)->Tag, 2);
  h.Entries.clear();
  BuildHostParamMenu(p, &root, 2, onClick, 3);
  EXPECT_EQ(root.Count(), 3);
  p->Ops->DestroyPlugin(p);
}

std::vector<uint16_t> gKeys;
bool gMenuOpen = false;
bool IsOpen() { return gMenuOpen; }
void KeyDown(uint16_t K) { gKeys.push_back(K); }

TEST_F(Hosting, MenuNavigationCodesBecomeOneKeyForTheOpenMenu) {
  Host h;
  auto* p = new TTestPlug(1, &h.Object);
  const TOpenMenuHook hook{&IsOpen, &KeyDown};
  struct Case {
    int32_t Code;
    intptr Value;
    intptr Answer;
    uint16_t Key;  // 0: none sent
  } cases[] = {
      {0, 1, 1, kVkDown},   {1, 5, 1, kVkDown},  {3, -1, 1, kVkUp},    {7, -3, 1, kVkUp},   {0, 0, 1, 0},
      {10, 1, 1, kVkReturn}, {10, 0, 1, 0},      {11, 2, 1, kVkEscape}, {11, -1, 1, 0},      {13, 1, 1, kVkUp},
      {40, 1, 1, kVkUp},    {14, 1, 1, kVkDown}, {41, 1, 1, kVkDown},  {42, 1, 1, kVkLeft}, {43, 1, 1, kVkRight},
      {43, 0, 1, 0},        {2, 1, 0, 0},        {12, 1, 0, 0},        {44, 1, 0, 0},       {-1, 1, 0, 0},
  };
  // No hook, or no open menu: nothing is answered.
  EXPECT_EQ(p->HandleRequest(prMenuNavigation, 0, 1), 0);
  SetOpenMenuHook(&hook);
  gMenuOpen = false;
  EXPECT_EQ(p->HandleRequest(prMenuNavigation, 0, 1), 0);
  gMenuOpen = true;
  for (const Case& c : cases) {
    gKeys.clear();
    EXPECT_EQ(p->HandleRequest(prMenuNavigation, c.Code, c.Value), c.Answer) << c.Code << " " << c.Value;
    EXPECT_EQ(gKeys, c.Key ? std::vector<uint16_t>{c.Key} : std::vector<uint16_t>{}) << c.Code << " " << c.Value;
  }
  SetOpenMenuHook(nullptr);
  p->Ops->DestroyPlugin(p);
}

TEST_F(Hosting, TheEditorHasItsLayoutSizeAndColour) {
  Host h;
  auto* p = new TTestPlug(1, &h.Object);
  TSynthEditorForm* f = FormOf(p);
  EXPECT_EQ(f->ClientWidth(), 521);
  EXPECT_EQ(f->ClientHeight(), 209);
  EXPECT_EQ(p->HandleRequest(prEditorColor, 0, 0), 3880753);
  EXPECT_EQ(p->HistoryLength, f->MeterVisual->Width() + 16);
  EXPECT_EQ(f->BorderStyle(), TFormBorderStyle::bsNone);
  p->Ops->DestroyPlugin(p);
}

}  // namespace
