// The button family through the paint root with real text and a clock the
// test ticks: press, drag and release for each kind of button, the FX
// level's course, blinking while down, glyph and caption placement,
// accelerators, popups, and the check box lamp.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/QuickTestTree.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickSettings.h"
#include "controls/buttons/MyTransBtn.h"
#include "controls/labels/QuickLabel.h"
#include "graphics/draw/ColorFuncs.h"
#include "tests/common/FakeAnimClock.h"
#include "tests/common/TestFonts.h"

using namespace kp;
using namespace kp::test;

namespace {

// Sends mouse, accelerator and popup messages to buttons and compares their down state, click
// counts, animation level and painted pixels with expected values, many of them in tables of
// cases. The Buttons fixture creates a button on the root, ties its click event to counters and
// turns coordinates into window messages, while Picture() gives the pixels that result. Animations
// advance when a test ticks the shared fake clock, which the environment registered here receives
// through FakeAnimClock::Acquire. That clock, the toolkit settings and the main metrics outlive a
// single test, so a test that changes them has to put them back.
auto* const gFonts = ::testing::AddGlobalTestEnvironment(new ControlFonts(&FakeAnimClock::Acquire));

constexpr uintptr kLeft = 0x0001;  // MK_LBUTTON

// Clicks, DownAtClick and Last are filled by the click handler and read by the tests after each
// message. Tests that run several cases reset Clicks themselves, since the fixture starts at zero
// just once per test.
struct Buttons : RootFixture {
  int Clicks = 0;
  bool DownAtClick = false;
  TCustomQuickBtn* Last = nullptr;
  // Down is read inside the handler, not afterwards, so a test can tell whether the state had
  // already changed when the event fired. The cast relies on the sender being a TCustomQuickBtn,
  // which holds for what Make creates.
  void OnClick(void* Sender) {
    ++Clicks;
    Last = static_cast<TCustomQuickBtn*>(Sender);
    DownAtClick = Last->Down();
  }
  // The font and bounds are set before the button joins the root, and the click handler last, so
  // nothing that happens during set-up is counted. Owner owns the result; a test that needs the
  // spot again deletes the button itself.
  template <class T>
  T* Make(TRect R) {
    auto* B = new T(&Owner);
    B->QuickFont().SetName("P_Normal");
    B->QuickFont().SetColor(clWhite);
    B->SetBoundsRect(R);
    B->SetParent(Root);
    B->OnClick = MakeNotify<&Buttons::OnClick>(this);
    return B;
  }
  // Mouse input as the root's window gets it (root coordinates).
  void Press(int X, int Y) { Root->Perform(WM_LBUTTONDOWN, kLeft, PackPoint(X, Y)); }
  void Move(int X, int Y) { Root->Perform(WM_MOUSEMOVE, kLeft, PackPoint(X, Y)); }
  // The key state is 0 here because a button-up message no longer reports the released button as
  // held, unlike the press and the drag above.
  void Release(int X, int Y) { Root->Perform(WM_LBUTTONUP, 0, PackPoint(X, Y)); }
  // The clock is shared between tests, so its entries are dropped here. TearDown runs before the
  // fixture's members are destroyed, so no entry is left pointing at a button that goes away with
  // them.
  void TearDown() override { FakeAnimClock::Get().Pairs.clear(); }
};

}  // namespace

TEST_F(Buttons, PressDragAndReleaseForEachKindOfButton) {
  // P is a press, M a move and R a release, each inside or outside the button. The button covers x
  // 10 to 50 and y 10 to 30, so (20, 15) and (25, 18) are inside and (80, 60) is outside.
  enum Step { P_In, M_Out, M_In, R_In, R_Out };
  // DownAfter and ClicksAfter run parallel to Steps and must have the same length, as one index
  // reads all three. In "toggle back up" a button that starts down shows up while pressed, down
  // again when the mouse is dragged off, and up for good once released inside, where the single
  // click comes.
  struct Case {
    const char* Name;
    TTransBtnOptions Options;
    bool StayDown;
    bool StartDown;
    std::vector<Step> Steps;
    std::vector<bool> DownAfter;  // Down after each step
    std::vector<int> ClicksAfter;
  } const Cases[] = {
      {"momentary, released inside", 0, false, false, {P_In, M_Out, M_In, R_In}, {true, false, true, false}, {0, 0, 0, 1}},
      {"momentary, released outside", 0, false, false, {P_In, M_Out, R_Out}, {true, false, false}, {0, 0, 0}},
      {"toggle, released inside", 0, true, false, {P_In, R_In}, {true, true}, {0, 1}},
      {"toggle back up", 0, true, true, {P_In, M_Out, M_In, R_In}, {false, true, false, false}, {0, 0, 0, 1}},
      {"toggle, released outside", 0, true, false, {P_In, M_Out, R_Out}, {true, false, false}, {0, 0, 0}},
      // The editor's check boxes act on the press; the release changes nothing.
      {"direct click toggle", TbBit(tbDirectClick), true, false, {P_In, M_Out, R_Out}, {true, true, true}, {1, 1, 1}},
      {"direct click toggle off", TbBit(tbDirectClick), true, true, {P_In, R_In}, {false, false}, {1, 1}},
      {"direct click momentary", TbBit(tbDirectClick), false, false, {P_In, R_In}, {true, false}, {1, 1}},
      // A down button cannot be released by clicking.
      {"no release", TbBit(tbNoRelease), true, true, {P_In, M_Out, R_In}, {true, true, true}, {0, 0, 0}},
      {"no release, up", TbBit(tbNoRelease), true, false, {P_In, R_In}, {true, true}, {0, 1}},
      {"no lost focus", TbBit(tbNoLostFocus), false, false, {P_In, M_Out, R_In}, {true, true, false}, {0, 0, 1}},
  };
  for (const Case& C : Cases) {
    auto* B = Make<TQuickBtn>(Bounds(10, 10, 40, 20));
    B->SetOptions(C.Options);
    B->SetStayDown(C.StayDown);
    B->SetDown(C.StartDown);
    // Counting starts after the options and the starting state are set, so the expected numbers
    // cover the mouse steps alone.
    Clicks = 0;
    for (size_t i = 0; i < C.Steps.size(); ++i) {
      switch (C.Steps[i]) {
        case P_In: Press(20, 15); break;
        case M_Out: Move(80, 60); break;
        case M_In: Move(25, 18); break;
        case R_In: Release(25, 18); break;
        case R_Out: Release(80, 60); break;
      }
      EXPECT_EQ(B->Down(), C.DownAfter[i]) << C.Name << ", step " << i;
      EXPECT_EQ(Clicks, C.ClicksAfter[i]) << C.Name << ", step " << i;
    }
    // Whatever the path, the last release must end the press, also where the state did not change
    // or no click came. A press left open would turn the next move into a drag.
    EXPECT_EQ(B->PressState(), PressIdle) << C.Name;
    EXPECT_EQ(B->Value, B->Down() ? 1 : 0) << C.Name;
    // The next case puts its button at the same place under the same root, so this one has to go
    // first or two buttons would lie under the mouse.
    delete B;
  }
}

TEST_F(Buttons, CheckBoxFlipsAndFiresOnThePress) {
  auto* B = Make<TVectorCheckBox>(Bounds(10, 10, 80, 23));
  // The option is added to the ones the check box already has, so its own defaults stay in force.
  B->SetOptions(B->Options() | TbBit(tbDirectClick));
  Press(15, 20);
  EXPECT_TRUE(B->Checked());
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(DownAtClick) << "OnClick sees the new state";
  Release(15, 20);
  EXPECT_TRUE(B->Checked());
  EXPECT_EQ(Clicks, 1);
  // The second press turns the box off and fires the second click; the release adds none, so the
  // total is 2 and not 3.
  Press(15, 20);
  Release(15, 20);
  EXPECT_FALSE(B->Checked());
  EXPECT_EQ(Clicks, 2);
}

TEST_F(Buttons, DisablingDropsTheDownStateWithoutAnimation) {
  auto* B = Make<TQuickBtn>(Bounds(10, 10, 40, 20));
  B->SetFXType(FX_Blend);
  B->SetStayDown(true);
  B->SetDown(true);
  // With its default attack the level gains 85 a frame and needs 145 frames to reach the top, so
  // 200 ticks are enough. The ASSERT that follows matters because a level still at 0 would make
  // the later check for 0 prove nothing.
  FakeAnimClock::Get().Tick(200);
  ASSERT_EQ(B->FXLevel(), FXFull);
  B->SetEnabled(false);
  EXPECT_FALSE(B->Down());
  // No tick lies between disabling and this check, so a level that faded out instead of dropping
  // would still be above 0.
  EXPECT_EQ(B->FXLevel(), 0);
  EXPECT_EQ(B->FXType(), FX_Blend);
  Press(20, 15);
  Release(20, 15);
  EXPECT_EQ(Clicks, 0);
  EXPECT_FALSE(B->Down());
}

TEST_F(Buttons, BlendLevelRisesAndFallsByAttackAndRelease) {
  // UpFrames and DownFrames are the full range of 12288 divided by the step, rounded up, as the
  // last step is cut off at the end of the range. With a release of 7, 1755 frames leave 12288 -
  // 12285 = 3, and frame 1756 reaches 0.
  struct Case {
    uint16_t Attack, Release;
    int UpFrames, DownFrames;
  } const Cases[] = {
      {85, 64, 145, 192},  // 12288 / 85 rounded up; 12288 / 64
      {256, 256, 48, 48},
      {1000, 7, 13, 1756},
  };
  auto& Clock = FakeAnimClock::Get();
  for (const Case& C : Cases) {
    auto* B = Make<TQuickBtn>(Bounds(10, 10, 40, 20));
    B->SetFXType(FX_Blend);
    B->FXAttack = C.Attack;
    B->FXRelease = C.Release;
    B->SetStayDown(true);
    B->SetDown(true);  // the first frame runs at once
    // One frame already ran in SetDown, so UpFrames - 2 ticks stop one frame short. With an attack
    // of 85 that is 144 frames and a level of 12240, still below 12288; the next tick would give
    // 12325 and is held at the top.
    Clock.Tick(C.UpFrames - 2);
    EXPECT_LT(B->FXLevel(), FXFull) << C.Attack;
    EXPECT_TRUE(Clock.Registered(B));
    Clock.Tick();
    EXPECT_EQ(B->FXLevel(), FXFull) << C.Attack;
    EXPECT_FALSE(Clock.Registered(B)) << "the finished animation leaves the clock";
    EXPECT_FLOAT_EQ(B->FXAmount(), 1.0f);
    B->SetDown(false);  // from full, the first frame at once
    // The fall starts inside SetDown too, so one release step is gone before any tick, and the
    // same count of two fewer applies on the way down.
    EXPECT_EQ(B->FXLevel(), FXFull - C.Release);
    Clock.Tick(C.DownFrames - 2);
    EXPECT_GT(B->FXLevel(), 0) << C.Release;
    Clock.Tick();
    EXPECT_EQ(B->FXLevel(), 0) << C.Release;
    EXPECT_FALSE(Clock.Registered(B));
    delete B;
  }
  // Several frames due at once move the level that many steps.
  auto* B = Make<TQuickBtn>(Bounds(10, 10, 40, 20));
  B->SetFXType(FX_Blend);
  Clock.Frames = 10;
  B->SetStayDown(true);
  B->SetDown(true);
  // Ten frames at the default attack of 85 make 850, all taken in the immediate first step.
  EXPECT_EQ(B->FXLevel(), 850);
  // The frame count belongs to the shared clock; left at 10, it would make later tests run ten
  // frames for each tick.
  Clock.Frames = 1;
}

TEST_F(Buttons, BlinkOnPressPulsesWhileDown) {
  auto& Clock = FakeAnimClock::Get();
  auto* B = Make<TQuickBtn>(Bounds(10, 10, 40, 20));
  B->SetFXType(FX_Blend);
  B->FXBlink = FX_BlinkOnPress;
  B->FXAttack = B->FXRelease = 1024;  // 12 frames each way
  B->SetStayDown(true);
  B->SetDown(true);
  int Tops = 0, Bottoms = 0;
  // The level is sampled after every tick. Up and down take 12 frames each, so a cycle of 24
  // frames fits ten times into 240 ticks; asking for 9 leaves room for where the first cycle
  // begins.
  for (int i = 0; i < 240; ++i) {
    Clock.Tick();
    Tops += B->FXLevel() == FXFull;
    Bottoms += B->FXLevel() == 0;
  }
  EXPECT_GE(Tops, 9);
  EXPECT_GE(Bottoms, 9);
  EXPECT_TRUE(Clock.Registered(B)) << "no end while down";
  B->SetDown(false);
  // Twelve steps of 1024 cover the whole range, so 30 ticks bring the level to 0 from whatever
  // point of the pulse the button was let up at.
  Clock.Tick(30);
  EXPECT_EQ(B->FXLevel(), 0);
  EXPECT_FALSE(Clock.Registered(B));
  // Without the blink mode the level stays at the top.
  B->FXBlink = FX_NoBlink;
  B->SetDown(true);
  Clock.Tick(30);
  EXPECT_EQ(B->FXLevel(), FXFull);
  EXPECT_FALSE(Clock.Registered(B));
}

TEST_F(Buttons, HoverLightsAnOnOverButton) {
  auto& Clock = FakeAnimClock::Get();
  auto* B = Make<TQuickBtn>(Bounds(10, 10, 40, 20));
  B->SetFXType(FX_Blend);
  B->FXWhen = FX_OnOver;
  // Key state 0 makes this a plain move with no mouse button held, so the level can rise from
  // hovering alone and not from a press.
  Root->Perform(WM_MOUSEMOVE, 0, PackPoint(20, 15));
  EXPECT_TRUE(B->Hovered());
  Clock.Tick(200);
  EXPECT_EQ(B->FXLevel(), FXFull);
  Root->Perform(WM_MOUSEMOVE, 0, PackPoint(100, 70));
  EXPECT_FALSE(B->Hovered());
  Clock.Tick(200);
  EXPECT_EQ(B->FXLevel(), 0);
}

// The user's high-visibility setting keeps a hover-lit toggle's highlight up
// by its HighVisibility mode: always, while down, or (HV_Off, or the setting
// off) only while hovered.
TEST_F(Buttons, HighVisibilityKeepsTheHighlightUp) {
  auto& Clock = FakeAnimClock::Get();
  struct Case {
    bool Setting;
    THighVisibilityMode Mode;
    int32_t WhenUp, WhenDown;  // the level after the mouse left
  } const Cases[] = {
      {false, HV_OnDown, 0, 0}, {true, HV_Off, 0, 0}, {true, HV_OnDown, 0, FXFull}, {true, HV_Always, FXFull, FXFull},
  };
  for (const Case& C : Cases) {
    // The trace number holds the setting in the tens and the mode in the units, so a case with the
    // setting on and a mode of value 2 shows as 12.
    SCOPED_TRACE(int(C.Setting) * 10 + int(C.Mode));
    ToolkitSettings().HighVisibility = C.Setting ? 1 : 0;
    auto* B = Make<TQuickBtn>(Bounds(10, 10, 40, 20));
    B->SetStayDown(true);
    B->HighVisibility = C.Mode;
    B->FXWhen = FX_OnOver;
    B->SetFXType(FX_Blend);
    Clock.Tick(200);
    // The mouse is moved off before the level is read, because hovering lights the highlight by
    // itself and would hide what the mode does.
    Root->Perform(WM_MOUSEMOVE, 0, PackPoint(100, 70));
    Clock.Tick(200);
    EXPECT_EQ(B->FXLevel(), C.WhenUp) << "up";
    Root->Perform(WM_MOUSEMOVE, 0, PackPoint(20, 15));
    Press(20, 15);
    Release(20, 15);
    // The click has to have left the toggle down, or the check below would measure the up state a
    // second time under the name "down".
    ASSERT_TRUE(B->Down());
    Root->Perform(WM_MOUSEMOVE, 0, PackPoint(100, 70));
    EXPECT_FALSE(B->Hovered());
    Clock.Tick(200);
    EXPECT_EQ(B->FXLevel(), C.WhenDown) << "down";
    delete B;
  }
  // The setting is shared by the whole process, so it is switched off again for the tests that
  // follow.
  ToolkitSettings().HighVisibility = 0;
}

TEST(ButtonCaption, FlagsByAlignmentAndOptions) {
  // The three bitmap alignments give the same flags as a text alignment: ttaBitmapLeft those of
  // ttaRight, ttaBitmapRight those of ttaLeft and ttaBitmapTop those of ttaCenter. The last two
  // rows show that tbTextCenterGlyph wins when tbTextCenterUpper is set as well.
  struct Case {
    TTextAlign Align;
    TTransBtnOptions Options;
    uint32_t Flags;
  } const Cases[] = {
      {ttaTopLeft, 0, 0x100040},        {ttaTop, 0, 0x100042},         {ttaTopRight, 0, 0x100041},
      {ttaRight, 0, 0x100059},          {ttaBottomRight, 0, 0x100051}, {ttaBottom, 0, 0x100052},
      {ttaBottomLeft, 0, 0x100050},     {ttaLeft, 0, 0x100058},        {ttaCenter, 0, 0x10005A},
      {ttaBitmapLeft, 0, 0x100059},     {ttaBitmapRight, 0, 0x100058}, {ttaBitmapTop, 0, 0x10005A},
      {ttaCenter, TbBit(tbTextMidEllipsis), 0x10011A},
      {ttaCenter, TbBit(tbTextFillWidth), 0x10205A},
      {ttaCenter, TbBit(tbTextCenterUpper), 0x100062},
      {ttaLeft, TbBit(tbTextCenterGlyph), 0x100068},
      {ttaLeft, TbSet(tbTextCenterGlyph, tbTextCenterUpper), 0x100068},
  };
  TComponent Owner(nullptr);
  // One button without a parent serves every row, as the flags come from its properties. It also
  // means that bits from an earlier row's options must not linger.
  auto* B = new TQuickBtn(&Owner);
  for (const Case& C : Cases) {
    B->SetTextAlign(C.Align);
    B->SetOptions(C.Options);
    EXPECT_EQ(B->CaptionFlags(), C.Flags) << int(C.Align) << " " << std::hex << C.Options;
  }
}

TEST(ButtonGlyph, RectangleByAlignment) {
  // A 10 x 8 glyph in a content rectangle (0, 0, 60, 40), spacing 2.
  struct Case {
    // The glyph goes to the side opposite the text and is centred along the other axis. For ttaTop
    // it lies at the bottom: x = (60 - 10) / 2 = 25 and y = 40 - 8 - 2 = 30. For ttaLeft it lies
    // at the right: x = 60 - 10 - 2 = 48.
    TTextAlign Align;
    TRect Glyph;
  } const Cases[] = {
      {ttaTopLeft, Bounds(25, 30, 10, 8)},    {ttaTop, Bounds(25, 30, 10, 8)},
      {ttaBottom, Bounds(25, 2, 10, 8)},      {ttaBottomRight, Bounds(25, 2, 10, 8)},
      {ttaRight, Bounds(2, 16, 10, 8)},       {ttaBitmapRight, Bounds(2, 16, 10, 8)},
      {ttaLeft, Bounds(48, 16, 10, 8)},       {ttaBitmapLeft, Bounds(48, 16, 10, 8)},
      {ttaCenter, Bounds(25, 16, 10, 8)},     {ttaBitmapTop, Bounds(25, 16, 10, 8)},
  };
  TComponent Owner(nullptr);
  auto* B = new TQuickBtn(&Owner);
  auto Strip = std::make_unique<TDIBmp>(20, 8, 32, true);
  // Two frames side by side in a strip 20 pixels wide make the glyph 10 wide; without the count
  // the whole strip would be one glyph and the expected rectangles would be wrong.
  Strip->SetCvCount(2);
  B->SetGlyph(std::move(Strip));
  ASSERT_EQ(B->GlyphWidth(), 10);
  for (const Case& C : Cases) {
    B->SetTextAlign(C.Align);
    EXPECT_EQ(B->GlyphRect(Rect(0, 0, 60, 40)), C.Glyph) << int(C.Align);
  }
}

TEST(ButtonGlyph, FrameIndicesFollowTheOptions) {
  // Frame 0 is the normal one, and the frames present follow it in the order down, disabled, over.
  // A missing down frame borrows the over frame, as in the last two rows, whereas a missing
  // disabled or over frame falls back to 0.
  struct Case {
    TTransBtnOptions Options;
    int32_t Down, Disabled, Over;
  } const Cases[] = {
      {0, 0, 0, 0},
      {TbBit(tbHasDownGlyph), 1, 0, 0},
      {TbSet(tbHasDownGlyph, tbHasDisabledGlyph), 1, 2, 0},
      {TbSet(tbHasDownGlyph, tbHasDisabledGlyph, tbHasOnOverGlyph), 1, 2, 3},
      {TbBit(tbHasOnOverGlyph), 1, 0, 1},
      {TbSet(tbHasDisabledGlyph, tbHasOnOverGlyph), 2, 1, 2},
  };
  TComponent Owner(nullptr);
  auto* B = new TQuickBtn(&Owner);
  for (const Case& C : Cases) {
    B->SetOptions(C.Options);
    EXPECT_EQ(B->DownGlyph, C.Down) << std::hex << C.Options;
    EXPECT_EQ(B->DisabledGlyph, C.Disabled) << std::hex << C.Options;
    EXPECT_EQ(B->OverGlyph, C.Over) << std::hex << C.Options;
  }
}

// A glyph strip is resampled from its own resolution to the button's PPI:
// on being taken, and again when the button's scale changes.
TEST_F(Buttons, GlyphStripsAreConvertedFromTheirOwnPpi) {
  struct Case {
    // The wanted size depends on the button's PPI and not on the strip's: a strip at 144 PPI on a
    // button at 288 gives 16 * 288 / 96 = 48.
    int32_t StripPpi, ButtonPpi, WantFrame;  // a 16-pixel frame at 96 PPI
  } const Cases[] = {{96, 96, 16}, {96, 144, 24}, {96, 192, 32}, {192, 192, 32}, {192, 96, 16}, {144, 288, 48}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.StripPpi) + " -> " + std::to_string(C.ButtonPpi));
    auto Strip = std::make_unique<TDIBmp>(32, 16, 32, true);
    Strip->SetCvCount(2);
    Strip->FillRect(Bounds(0, 0, 16, 16), Px(200, 0, 0));
    Strip->FillRect(Bounds(16, 0, 16, 16), Px(0, 200, 0));
    Strip->SetDPI(C.StripPpi);  // drawn at that resolution: its frames are that much larger
    TDispMetrics M;
    M.SetPPI(C.ButtonPpi);
    auto* B = Make<TQuickBtn>(Bounds(10, 10, 40, 40));
    // The metrics go in before the glyph, because the strip is converted to whatever PPI the
    // button has when it takes it. The second half of the test uses the opposite order.
    AssignMetrics(B, M);
    B->SetGlyph(std::move(Strip));
    EXPECT_EQ(B->GlyphWidth(), C.WantFrame);
    EXPECT_EQ(B->GlyphHeight(), C.WantFrame);
    EXPECT_EQ(B->Glyph()->DPI(), C.ButtonPpi);
    delete B;
  }
  // A scale change brings the strip to the new metrics.
  auto Strip = std::make_unique<TDIBmp>(32, 16, 32, true);
  Strip->SetCvCount(2);
  auto* B = Make<TQuickBtn>(Bounds(10, 10, 40, 40));
  B->SetGlyph(std::move(Strip));
  ASSERT_EQ(B->GlyphWidth(), 16);
  TDispMetrics M;
  M.SetPPI(192);
  AssignMetrics(B, M);
  // The strip is already in place at 96 PPI here, so the growth from 16 to 32 must come from
  // converting the held strip again, not from taking a new one.
  B->ScaleBy(192, 96);
  EXPECT_EQ(B->GlyphWidth(), 32);
  EXPECT_EQ(B->GlyphHeight(), 32);
}

TEST_F(Buttons, StripFrameShownForEachState) {
  // Four frames of one colour each: normal, down, disabled, over.
  const uint32_t Colours[] = {Px(200, 0, 0), Px(0, 200, 0), Px(90, 90, 90), Px(0, 0, 200)};
  auto Strip = std::make_unique<TDIBmp>(64, 16, 32, true);
  Strip->SetCvCount(4);
  for (int f = 0; f < 4; ++f) Strip->FillRect(Bounds(16 * f, 0, 16, 16), Colours[f]);
  auto* B = Make<TQuickBtn>(Bounds(10, 10, 30, 30));
  // tbAutoSize shrinks the button from 30 to 16 pixels, so it covers 10 to 26 on both axes. The
  // probe at (18, 18) and the mouse at (15, 15) are both inside that smaller area.
  B->SetOptions(TbSet(tbHasDownGlyph, tbHasDisabledGlyph, tbHasOnOverGlyph, tbAutoSize));
  B->SetGlyph(std::move(Strip));
  EXPECT_EQ(B->Width(), 16) << "a bitmap button takes its glyph's size";
  // A new picture is painted at every call, so the pixel shows the state at that moment and not an
  // earlier one.
  auto At = [&] { return *Picture()->PixelWord(18, 18); };
  EXPECT_EQ(At(), Colours[0]);
  Root->Perform(WM_MOUSEMOVE, 0, PackPoint(15, 15));
  EXPECT_EQ(At(), Colours[3]);
  // The mouse is still over the button from here on, so the checks also fix the precedence: down
  // beats over, and disabled beats both.
  B->SetStayDown(true);
  B->SetDown(true);
  EXPECT_EQ(At(), Colours[1]);
  B->SetEnabled(false);
  EXPECT_EQ(At(), Colours[2]);
}

TEST_F(Buttons, BitmapLeftPutsTheLampRightAndTheCaptionBeforeIt) {
  auto* B = Make<TVectorCheckBox>(Bounds(10, 10, 100, 23));
  B->SetCaption(u"Ramp");
  B->SetTextAlign(ttaBitmapLeft);
  auto P = Picture();
  const int32_t S = B->EffectiveCheckSize();
  ASSERT_GT(S, 0);
  // The lamp's square ends Spacing before the right edge; the caption's ink
  // ends before the lamp.
  const TRect G = OffsetRect(B->GlyphRect(B->ContentRect()), 10, 10);
  EXPECT_EQ(G.Right, 10 + 100 - B->Spacing());
  EXPECT_EQ(G.Width(), S);
  int32_t InkRight = -1, LampInk = 0;
  for (int y = 10; y < 33; ++y)
    for (int x = 10; x < 110; ++x) {
      // Pure blue is the background behind the button, so a pixel that differs from it counts as
      // ink of the caption or the lamp.
      if (*P->PixelWord(x, y) == Px(0, 0, 255)) continue;
      if (x < G.Left - B->Spacing()) InkRight = std::max(InkRight, x + 1);
      if (x >= G.Left && x < G.Right) ++LampInk;
    }
  EXPECT_GT(InkRight, 40) << "the caption is right-aligned toward the lamp";
  // A circle fills a bit over three quarters of its square, so a third is a loose lower bound that
  // allows for soft edges.
  EXPECT_GT(LampInk, S * S / 3);
  for (int y = 10; y < 33; ++y)
    for (int x = G.Left - B->Spacing(); x < G.Left - 1; ++x)
      EXPECT_EQ(*P->PixelWord(x, y), Px(0, 0, 255)) << "gap between caption and lamp at " << x << "," << y;
}

TEST_F(Buttons, CheckSizeFromFontAndHeight) {
  TQuickFont F;
  F.SetName("P_Normal");
  const int32_t FromFont = F.OddHeight(1.0);
  // A CheckSize of 0 means automatic: the font's height, but at least a quarter of the control's
  // height, which gives 23 / 4 = 5 and 80 / 4 = 20. Both automatic and given sizes are cut to the
  // control's height, so 40 in a height of 23 becomes 23.
  struct Case {
    int32_t CheckSize, Height, Expected;
  } const Cases[] = {
      {0, 23, std::min(std::max(FromFont, 5), 23)},
      {0, 80, 20},
      {0, 6, 6},
      {10, 23, 10},
      {40, 23, 23},
  };
  for (const Case& C : Cases) {
    auto* B = Make<TVectorCheckBox>(Bounds(0, 0, 60, C.Height));
    B->SetCheckSize(C.CheckSize);
    EXPECT_EQ(B->EffectiveCheckSize(), C.Expected) << C.CheckSize << " at " << C.Height;
    delete B;
  }
  EXPECT_GE(FromFont, 5);
}

TEST_F(Buttons, LampFadesFromOffToOnWithTheLevel) {
  auto& Clock = FakeAnimClock::Get();
  for (int Style = 0; Style < CheckStyleCount; ++Style) {
    auto* B = Make<TVectorCheckBox>(Bounds(10, 10, 40, 40));
    B->SetFXType(FX_Blend);
    B->SetCheckStyle(TVectorCheckBoxCheckStyle(Style));
    B->SetCheckSize(24);
    const TRect G = OffsetRect(B->GlyphRect(Rect(0, 0, 40, 40)), 10, 10);
    // Red sits in bits 16 to 23 of the pixel. The sample lies 3 pixels below the lamp's centre.
    auto Red = [&](const TDIB& P) { return int((*P.PixelWord((G.Left + G.Right) / 2, (G.Top + G.Bottom) / 2 + 3) >> 16) & 0xFF); };
    auto Off = Picture();
    B->SetDown(true);
    Clock.Tick(200);
    auto On = Picture();
    // Off 65, 72, 75; on 232, 80, 40: the lamp's middle turns red.
    EXPECT_LT(Red(*Off), 130) << Style;
    EXPECT_GT(Red(*On), 150) << Style;
    // Nothing outside the lamp's square.
    for (int y = 0; y < Off->Height(); ++y)
      for (int x = 0; x < Off->Width(); ++x)
        if (x < G.Left - 1 || x >= G.Right + 1 || y < G.Top - 1 || y >= G.Bottom + 1) {
          // ASSERT ends the test at the first stray pixel, where EXPECT could report thousands.
          // The bounds above allow one pixel around the square for soft edges.
          ASSERT_EQ(*On->PixelWord(x, y), Px(0, 0, 255)) << Style << " at " << x << "," << y;
        }
    delete B;
  }
}

TEST_F(Buttons, AcceleratorClicksOrToggles) {
  auto* B = Make<TQuickBtn>(Bounds(10, 10, 40, 20));
  B->SetCaption(u"&Mute");
  B->SetStayDown(true);
  // An AccelKey of 255 switches accelerators off, the caption's letter included; with another
  // value both the caption's letter and the key itself work. Bit 30 of the key data says that the
  // key was already down, which marks a repeat.
  struct Case {
    uint8_t AccelKey;
    char16_t Ch;
    intptr KeyData;
    bool Handled;
  } const Cases[] = {
      {255, u'm', 0, false},     // no accelerator at all
      {'x', u'm', 0, true},      // the caption's "&M", either case
      {'x', u'M', 0, true},
      {'x', u'x', 0, true},      // AccelKey itself
      {'x', u'm', 1 << 30, false},  // a key repeat
      {'x', u'q', 0, false},
  };
  // The expected state carries over from row to row because the same button is used throughout:
  // the three handled rows turn it on, off and on again.
  bool Down = false;
  for (const Case& C : Cases) {
    B->AccelKey = C.AccelKey;
    Clicks = 0;
    const intptr R = B->Perform(CM_DIALOGCHAR, C.Ch, C.KeyData);
    EXPECT_EQ(R != 0, C.Handled) << char(C.Ch);
    if (C.Handled) Down = !Down;
    EXPECT_EQ(B->Down(), Down) << char(C.Ch);
    EXPECT_EQ(Clicks, C.Handled ? 1 : 0) << char(C.Ch);
  }
  // A momentary button clicks without changing state.
  B->SetStayDown(false);
  // The rows above leave the button down, so it is put up first; otherwise the check that a
  // momentary click changes nothing would start from the wrong state.
  B->SetDown(false);
  Clicks = 0;
  EXPECT_NE(B->Perform(CM_DIALOGCHAR, u'm', 0), 0);
  EXPECT_EQ(Clicks, 1);
  EXPECT_FALSE(B->Down());
  // Disabled: handled, nothing happens.
  B->SetEnabled(false);
  EXPECT_NE(B->Perform(CM_DIALOGCHAR, u'm', 0), 0);
  EXPECT_EQ(Clicks, 1);
}

namespace {

// Stands in for a real menu: Popup returns at once after noting its position and how the button
// looks at that moment. Button has to be set before the menu can open, as Popup reads it without a
// check.
class RecordingMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  TCustomQuickBtn* Button = nullptr;
  int Shown = 0;
  TPoint At;
  bool DownWhileOpen = false;
  uint8_t CornerWhileOpen = 0xFF;
  void Popup(int32_t X, int32_t Y) override {
    ++Shown;
    At = Point(X, Y);
    DownWhileOpen = Button->Down();
    CornerWhileOpen = Button->Corners()[1];
  }
};

}  // namespace

TEST_F(Buttons, PopupOpensBesideTheButtonAndRestoresItsState) {
  auto* B = Make<TQuickBtn>(Bounds(10, 10, 40, 20));
  auto* Menu = new RecordingMenu(&Owner);
  Menu->Button = B;
  B->SetPopupMenu(Menu);
  B->SetAllCorners(BC_Rounded_Medium);
  B->SetOptions(B->Options() | TbBit(tbFlatCornersOnPopup));
  // The popup is called inside this message, so when Perform returns the menu has closed again.
  // What the button looked like meanwhile can be read from the menu's record, and the button
  // itself must be back in its former state.
  Root->Perform(WM_RBUTTONDOWN, 0x0002, PackPoint(20, 15));
  ASSERT_EQ(Menu->Shown, 1);
  EXPECT_TRUE(Menu->DownWhileOpen);
  EXPECT_EQ(Menu->CornerWhileOpen, BC_Square);
  // With the default alignment the menu opens at the button's right edge, x = 40 in its own
  // coordinates, level with the top of the content. Popup_Bottom further down uses y = 20, the
  // button's height, and the content's left.
  const TPoint Right = B->ClientToScreen(Point(40, B->ContentRect().Top));
  EXPECT_EQ(Menu->At.X, Right.X);
  EXPECT_EQ(Menu->At.Y, Right.Y);
  EXPECT_EQ(Menu->PopupComponent, B);
  EXPECT_FALSE(B->Down());
  EXPECT_EQ(B->Corners()[1], BC_Rounded_Medium);
  EXPECT_EQ(Clicks, 0);
  // Below the button.
  B->PopupAlign = Popup_Bottom;
  Root->Perform(WM_RBUTTONDOWN, 0x0002, PackPoint(20, 15));
  const TPoint Below = B->ClientToScreen(Point(B->ContentRect().Left, 20));
  EXPECT_EQ(Menu->At.X, Below.X);
  EXPECT_EQ(Menu->At.Y, Below.Y);
  // The left button still presses normally.
  B->PopupButton = mbRight;
  Press(20, 15);
  Release(20, 15);
  EXPECT_EQ(Clicks, 1);
  // The count stays at the two right presses, so the left press went to the click and did not open
  // the menu.
  EXPECT_EQ(Menu->Shown, 2);
}

TEST_F(Buttons, SystemButtonRunsItsCommandBeforeOnClick) {
  // Each override appends a word, so a test can compare the whole list of calls. The captionize
  // word carries its argument: "cap" appears when it is true and "cap!" when it is false.
  struct Target : TSysBtnTarget {
    std::vector<std::string> Calls;
    void Minimize() override { Calls.push_back("min"); }
    void ToggleMaximized() override { Calls.push_back("max"); }
    void ToggleCaptionized(bool A) override { Calls.push_back(A ? "cap" : "cap!"); }
    void ContextHelp() override { Calls.push_back("help"); }
    void Close() override { Calls.push_back("close"); }
    void SetModalResult(int32_t R) override { Calls.push_back("modal" + std::to_string(R)); }
  } T;
  const std::pair<TSysCommand, const char*> Cases[] = {
      {scMinimize, "min"}, {scMaximize, "max"}, {scCaptionize, "cap"},
      {scHelp, "help"},    {scClose, "close"},  {scModalOk, "modal1"},
  };
  for (auto [Command, Call] : Cases) {
    auto* B = Make<TSysBtn>(Bounds(10, 10, 16, 16));
    EXPECT_FALSE(B->StayDown());
    B->Target = &T;
    B->SysCommand = Command;
    T.Calls.clear();
    Clicks = 0;
    Press(15, 15);
    Release(15, 15);
    // Comparing the whole vector demands exactly one call, so a command that ran twice or also
    // reached another method would fail.
    EXPECT_EQ(T.Calls, std::vector<std::string>{Call});
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(B->Down());
    delete B;
  }
}

TEST_F(Buttons, RingOnlyLampIsFilledByItsGloss) {
  // With an accent colour only the ring is drawn as a circle; the inside is
  // the two gloss ellipses, even for a lamp painted after other vector
  // frames into the same surface.
  auto* Before = Make<TQuickBtn>(Bounds(2, 2, 30, 20));
  Before->SetStyle(FS_Sober);
  for (int Level : {0, FXFull}) {
    auto* B = Make<TVectorCheckBox>(Bounds(60, 30, 40, 40));
    B->SetFXType(FX_Blend);
    B->SetCheckSize(24);
    B->ExtraColor = 0x40A0FF;
    // The level is set directly instead of through the clock, which puts the lamp at either end of
    // its fade without any ticks.
    B->SetFXLevel(Level);
    const TRect G = OffsetRect(B->GlyphRect(Rect(0, 0, 40, 40)), 60, 30);
    auto P = Picture();
    const uint32_t Mid = *P->PixelWord((G.Left + G.Right) / 2, (G.Top + G.Bottom) / 2);
    // A middle pixel unlike the blue background shows that something filled the ring, and the
    // alpha of 0xFF below shows that the result is fully opaque.
    EXPECT_NE(Mid, Px(0, 0, 255)) << Level;
    EXPECT_EQ(Mid >> 24, 0xFFu) << Level;
    delete B;
  }
}

// A button paints at its own display metrics: the classic frames' line width
// is the button's, whatever the process's main metrics are.
TEST_F(Buttons, ClassicFramesDrawAtTheButtonsOwnScale) {
  TDispMetrics At192;
  At192.SetPPI(192);
  for (TBtnFrameStyle S : {FS_Classic3D, FS_Classic3D2, FS_ClassicFlat, FS_ClassicFlat2, FS_FlatBorder}) {
    SCOPED_TRACE(int(S));
    auto* B = Make<TQuickBtn>(Bounds(10, 10, 60, 40));
    B->SetStyle(S);
    AssignMetrics(B, At192);
    TDIB Own(60, 40, 32, true), WithMain(60, 40, 32, true);
    PaintToDIB(B, Own, 0, 0);
    // The button keeps its 192 PPI for both paintings; what changes is the process's main metrics.
    // A frame that took its line width from them would differ between the two pictures. They are
    // restored right after, since other controls use them too.
    const TDispMetrics Saved = MainMetrics();
    MainMetrics().SetPPI(192);
    PaintToDIB(B, WithMain, 0, 0);
    MainMetrics() = Saved;
    int Differ = 0;
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 60; ++x) Differ += *Own.PixelWord(x, y) != *WithMain.PixelWord(x, y);
    EXPECT_EQ(Differ, 0);
    delete B;
  }
}

// Labels and buttons keep their font in the control base: inside a toolkit
// parent with a font they take the parent's (description and colour) and
// follow it through a scale change, and a font of their own takes the scale
// rule |M * Size / D|, at every display scale the toolkit meets.
TEST(ControlFonts, LabelsAndButtonsTakeTheParentsFontAndTheScaleRule) {
  for (int32_t Ppi : {96, 144, 192, 288, 384}) {
    SCOPED_TRACE(Ppi);
    TComponent Owner(nullptr);
    auto* Parent = new TQuickCustomControl(&Owner);
    Parent->SetBounds(0, 0, 300, 200);
    Parent->QuickFont()->SetName("P_Normal");
    Parent->QuickFont()->SetSize(8);
    Parent->QuickFont()->SetColor(0x405060);
    auto* InheritL = new TQuickLabel(&Owner);
    auto* InheritB = new TQuickBtn(&Owner);
    auto* OwnL = new TQuickLabel(&Owner);
    auto* OwnB = new TVectorCheckBox(&Owner);
    // These fonts are changed while the controls still have no parent, so the test also covers
    // that joining a parent with a font of its own does not overwrite them.
    for (TQuickFont* F : {&OwnL->QuickFont(), &OwnB->QuickFont()}) {
      F->SetName("P_SmallBold");
      F->SetSize(9);
      F->SetColor(0x102030);
    }
    EXPECT_FALSE(OwnL->ParentFont()) << "a change of its own font ends inheriting";
    EXPECT_FALSE(OwnB->ParentFont());
    for (TControl* C : {static_cast<TControl*>(InheritL), static_cast<TControl*>(InheritB),
                        static_cast<TControl*>(OwnL), static_cast<TControl*>(OwnB)}) {
      C->SetBounds(10, 10, 60, 20);
      C->SetParent(Parent);
    }
    // Only the parent is scaled by hand, so the children's new sizes must come through it. That is
    // why they were given their parent first.
    Parent->ScaleBy(Ppi, 96);
    const double ParentSize = 8.0 * Ppi / 96;
    EXPECT_NEAR(Parent->QuickFont()->Size(), ParentSize, 1e-4);
    for (TQuickFont* F : {&InheritL->QuickFont(), &InheritB->QuickFont()}) {
      EXPECT_EQ(F->Name(), "P_Normal");
      // At 144 PPI the parent goes from 8 to 12. A child that took the 12 and then applied the
      // scale itself would end at 18, which this check rules out.
      EXPECT_NEAR(F->Size(), ParentSize, 1e-4) << "the parent's, scaled once";
      EXPECT_EQ(F->Color(), 0x405060);
    }
    EXPECT_TRUE(InheritL->ParentFont());
    EXPECT_TRUE(InheritB->ParentFont());
    EXPECT_FALSE(InheritL->QuickFontStored());
    for (TQuickFont* F : {&OwnL->QuickFont(), &OwnB->QuickFont()}) {
      EXPECT_EQ(F->Name(), "P_SmallBold");
      // At 144 PPI its own size of 9 becomes 13.5, so the result is independent of the parent's
      // 12.
      EXPECT_NEAR(F->Size(), 9.0 * Ppi / 96, 1e-4) << "its own, by the scale rule";
      EXPECT_EQ(F->Color(), 0x102030);
    }
    EXPECT_TRUE(OwnL->QuickFontStored());
    // The parent's later changes reach only the inheriting ones.
    Parent->QuickFont()->SetColor(0x00FF00);
    EXPECT_EQ(InheritB->QuickFont().Color(), 0x00FF00);
    EXPECT_EQ(OwnB->QuickFont().Color(), 0x102030);
  }
}
