// The application object's hint (its parts, the hint control, the framework's
// own tracking and its switch) and the capture and lookup it exposes, over
// the in-memory windows of the native seam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/WindowPlatform.h"

using namespace kp;

namespace {

// Records what the application shows at each hint event. The two vectors grow together, so the
// same index in both belongs to one event. Sender has to be the application, since Heard casts it
// without a check.
struct THintLog {
  std::vector<std::u16string> Hints;
  std::vector<TControl*> Controls;
  void Heard(void* Sender) {
    auto* App = static_cast<TApplication*>(Sender);
    Hints.push_back(App->Hint);
    Controls.push_back(App->HintControl);
  }
};

// Works on the shared application object, so SetUp and TearDown put its hint state back for other
// tests. Under covers 10..60 and Over 30..80 on both axes; they overlap from 30 to 60, where Over
// lies on top because it was added later.
struct AppFixture : ::testing::Test {
  TApplication& App = Application();
  THintLog Log;
  TForm* Form = nullptr;
  TControl* Under = nullptr;
  TControl* Over = nullptr;
  void SetUp() override {
    App.HintTracking = true;
    App.Hint.clear();
    App.HintControl = nullptr;
    App.OnHint = MakeNotify<&THintLog::Heard>(&Log);
    Form = new TForm(nullptr);
    Form->SetBounds(100, 50, 200, 100);
    Form->Hint = u"form";
    Under = new TControl(Form);
    Under->SetBounds(10, 10, 50, 50);
    Under->Hint = u"|under long";
    Under->SetParent(Form);
    Over = new TControl(Form);
    Over->SetBounds(30, 30, 50, 50);
    Over->Hint = u"Over|over long";
    Over->SetParent(Form);
    Form->Show();
    ASSERT_TRUE(Form->HandleAllocated());
  }
  void TearDown() override {
    // The capture is dropped before the form goes, since it may still point to one of the form's
    // controls.
    App.SetCaptureControl(nullptr);
    delete Form;
    // The handler points into this fixture's Log, which ends with the test while the application
    // object lives on.
    App.OnHint = nullptr;
    App.HintTracking = true;
    App.HintControl = nullptr;
  }
  // Takes form coordinates and adds the form's position of 100, 50 to get screen ones. The hint is
  // updated inside DoIdle, so moving the cursor alone changes nothing.
  void IdleAt(int X, int Y) {
    sys::SetCursorPos(Point(100 + X, 50 + Y));
    App.DoIdle();
  }
};

TEST(ApplicationHint, PartsOfTheHint) {
  struct {
    const char16_t* Hint;
    const char16_t* Short;
    const char16_t* Long;
  } Cases[] = {
      {u"", u"", u""},
      {u"plain", u"plain", u"plain"},
      {u"Gain|Output gain", u"Gain", u"Output gain"},
      {u"|^b^aLFO base level", u"", u"^b^aLFO base level"},
      {u"a|b|c", u"a", u"b|c"},
      {u"left|", u"left", u""},
  };
  // A separate object is enough here, because both parts are worked out from Hint alone. The first
  // bar splits the text and later bars stay in the long part; without a bar both parts are the
  // whole text.
  TApplication App;
  for (const auto& C : Cases) {
    App.Hint = C.Hint;
    EXPECT_EQ(App.ShortHint(), C.Short) << std::string(App.Hint.begin(), App.Hint.end());
    EXPECT_EQ(App.LongHint(), C.Long) << std::string(App.Hint.begin(), App.Hint.end());
  }
}

TEST_F(AppFixture, TrackingFollowsTheCursorIncludingDisabledControls) {
  Over->SetEnabled(false);
  IdleAt(40, 40);  // over both: the topmost, though disabled
  IdleAt(41, 40);  // still the same control: no new hint
  IdleAt(15, 15);
  IdleAt(150, 90);
  IdleAt(-50, -40);  // outside every window
  // Five idle calls give four events, because the second one finds the same control again.
  ASSERT_EQ(Log.Hints.size(), 4u);
  EXPECT_EQ(Log.Controls, (std::vector<TControl*>{Over, Under, Form, nullptr}));
  EXPECT_EQ(Log.Hints, (std::vector<std::u16string>{u"Over|over long", u"|under long", u"form", u""}));
}

TEST_F(AppFixture, TrackingPrefersTheCaptureAndCanBeSwitchedOff) {
  App.SetCaptureControl(Under);
  EXPECT_EQ(GetCaptureControl(), Under);  // the same capture the framework routes by
  EXPECT_EQ(App.GetCaptureControl(), Under);
  // The cursor is over the bare form here, yet the control holding the capture supplies the hint.
  IdleAt(150, 90);
  EXPECT_EQ(App.HintControl, Under);
  App.SetCaptureControl(nullptr);
  EXPECT_EQ(App.GetCaptureControl(), nullptr);

  App.HintTracking = false;
  IdleAt(40, 40);
  // With tracking on, this position would have chosen Over. The earlier control stays, and the
  // single logged event is the one from the captured control.
  EXPECT_EQ(App.HintControl, Under);
  EXPECT_EQ(Log.Hints.size(), 1u);
  // The idle event still runs with tracking off.
  struct TIdle {
    int Count = 0;
    void Run(void*, bool&) { ++Count; }
  } Idle;
  App.OnIdle = MakeMethod<&TIdle::Run>(&Idle);
  App.DoIdle();
  // Idle is local to this test, so the application must not keep a handler that points to it.
  App.OnIdle = nullptr;
  EXPECT_EQ(Idle.Count, 1);
}

TEST_F(AppFixture, LookupAndAFreedHintControl) {
  const TPoint Inside = Point(100 + 40, 50 + 40);
  Over->SetEnabled(false);
  EXPECT_EQ(App.FindControlAtPos(Inside, true), Over);
  // The second argument says whether disabled controls count. Without them the search goes through
  // Over to the enabled control beneath it.
  EXPECT_EQ(App.FindControlAtPos(Inside, false), Under);
  sys::SetCursorPos(Inside);
  EXPECT_EQ(App.ControlAtCursor(), Over);
  App.SetHintControl(Over);
  EXPECT_EQ(App.Hint, u"Over|over long");
  // Freeing the control has to clear the application's pointer to it, or the next hint update
  // would use a dead object. The fixture's own pointer is cleared by hand.
  delete Over;
  Over = nullptr;
  EXPECT_EQ(App.HintControl, nullptr);
  App.SetHintControl(nullptr);
  EXPECT_EQ(App.Hint, u"");
}

}  // namespace
