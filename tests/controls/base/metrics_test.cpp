// Display metrics: the scale table, the configuration from settings, the
// screen and the monitor, and switching a control tree between metrics.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "controls/base/QuickControls.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickSettings.h"
#include "controls/base/QuickSettingsPlatform.h"

using namespace kp;

namespace {

// Stands in for the user's stored settings and the display, so a test can choose each number that
// the metrics are worked out from.
class TFakeSettings : public TQuickSettingsPlatform {
 public:
  std::map<std::u16string, int32_t> Values;
  // A Monitor of 0 means no physical PPI is known. The configuration rows with 0 here and no
  // explicit true PPI then expect TruePPI to come from the screen value after the desktop limit.
  int32_t Monitor = 0, Screen = 96, Desktop = 1080;
  bool ReadSetting(const char16_t* Name, int32_t& Value) override {
    // A missing name returns false and leaves Value as it was, which is how a caller can tell an
    // absent setting from a stored 0.
    auto It = Values.find(Name);
    if (It == Values.end()) return false;
    Value = It->second;
    return true;
  }
  int32_t MonitorRawPPI() override { return Monitor; }
  int32_t ScreenPPI() override { return Screen; }
  int32_t DesktopHeight() override { return Desktop; }
};

struct MetricsFixture : ::testing::Test {
  TFakeSettings Fake;
  // Installing the fake is not enough by itself: tests fill it first and then call RestartMetrics
  // to have the values taken up.
  void SetUp() override { SetQuickSettingsPlatform(&Fake); }
  void TearDown() override {
    // The metrics outlive the test, so they are worked out again from an empty fake. The pointer
    // is cleared before Fake is destroyed with the fixture, and the last restart runs without it.
    Fake = TFakeSettings();
    RestartMetrics();
    SetQuickSettingsPlatform(nullptr);
    RestartMetrics();
  }
};

}  // namespace

TEST(DispMetrics, ScaleAndLineWidthTable) {
  struct TRow {
    int32_t In;
    int32_t PPI;
    float Scale, LineScale;
    int32_t LineWidth, ThinLineWidth;
    float HalfLineScale;
    int32_t IntScale;
  };
  // Rows up to 192 land on quarter steps: 130 / 96 = 1.354 becomes 1.25, so PPI is 120. Larger
  // ones land on halves, and the ends are held at 96 and 384. LineWidth and IntScale drop the
  // fraction (1.75 gives 1, 2.5 gives 2). HalfLineScale is half of LineScale but at least 1, and
  // ThinLineWidth is half of LineWidth, also at least 1.
  const TRow Rows[] = {
      {96, 96, 1, 1, 1, 1, 1, 1},          {120, 120, 1.25f, 1.25f, 1, 1, 1, 1},
      {144, 144, 1.5f, 1.5f, 1, 1, 1, 1},  {168, 168, 1.75f, 1.75f, 1, 1, 1, 1},
      {192, 192, 2, 2, 2, 1, 1, 2},        {216, 192, 2, 2, 2, 1, 1, 2},  // 2.25 rounds to even
      {240, 240, 2.5f, 2.5f, 2, 1, 1.25f, 2}, {288, 288, 3, 3, 3, 1, 1.5f, 3},
      {50, 96, 1, 1, 1, 1, 1, 1},          {1000, 384, 4, 4, 4, 2, 2, 4},
      {130, 120, 1.25f, 1.25f, 1, 1, 1, 1}, {202, 192, 2, 2, 2, 1, 1, 2},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.In);
    TDispMetrics M;
    M.SetPPI(R.In, 110);
    EXPECT_EQ(M.PPI, R.PPI);
    EXPECT_FLOAT_EQ(M.Scale, R.Scale);
    EXPECT_FLOAT_EQ(M.InvScale, 1 / R.Scale);
    EXPECT_FLOAT_EQ(M.LineScale, R.LineScale);
    EXPECT_EQ(M.LineWidth, R.LineWidth);
    EXPECT_EQ(M.ThinLineWidth, R.ThinLineWidth);
    EXPECT_FLOAT_EQ(M.HalfLineScale, R.HalfLineScale);
    EXPECT_EQ(M.IntScale, R.IntScale);
    // The second argument is kept as given, while the first is snapped.
    EXPECT_EQ(M.TruePPI, 110);
  }
  // Line widths at half rate when the user's flag says so.
  const uint32_t Old = TDispMetrics::PPIFlags;
  // PPIFlags is static and so shared by all metrics; the old value is put back below, or later
  // tests would get half-rate lines. At 288 the scale 3 gives 1.5; at 144 half of 1.5 is 0.75,
  // raised to 1.
  TDispMetrics::PPIFlags = 0;
  TDispMetrics M;
  M.SetPPI(288);
  EXPECT_FLOAT_EQ(M.LineScale, 1.5f);
  M.SetPPI(144);
  EXPECT_FLOAT_EQ(M.LineScale, 1);
  TDispMetrics::PPIFlags = Old;
}

TEST_F(MetricsFixture, ConfigurationTable) {
  struct TRow {
    const char* Name;
    int32_t Screen, Desktop, Monitor;
    int32_t Main, Popups, Toolbars, Rounded, True;  // arguments
    int32_t WantMain, WantPopups, WantToolbars, WantRounded, WantTrue;
  };
  // An argument of 0 or below 96 is derived. A derived toolbar value follows Main, not the screen:
  // 120 in the explicit row, where the screen has 96. With a desktop of 1080 the limit is 1080 *
  // 96 / 512 = 202, which snaps to 192 while TruePPI keeps 202. Rounded goes to whole multiples of
  // 96, so 144 gives 192 and 300 gives 288.
  const TRow Rows[] = {
      {"all derived at 144", 144, 1080, 0, 0, 0, 0, 0, 0, 144, 144, 144, 192, 144},
      {"desktop limits to 202", 240, 1080, 0, 0, 0, 0, 0, 0, 192, 192, 192, 192, 202},
      {"explicit values", 96, 1080, 110, 120, 192, 0, 0, 0, 120, 192, 120, 96, 110},
      {"below 96 is derived", 144, 1080, 0, 50, 95, 0, 300, 200, 144, 144, 144, 288, 200},
      {"big desktop no limit", 288, 2160, 0, 0, 0, 0, 0, 0, 288, 288, 288, 288, 288},
      {"screen below 96", 72, 1080, 0, 0, 0, 0, 0, 0, 96, 96, 96, 96, 96},
      // 600 * 96 / 512 = 112 holds popups back; SetPPI snaps 112 to 120.
      {"limit hits one of three", 96, 600, 0, 96, 144, 0, 0, 0, 96, 120, 96, 96, 96},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    // The fake lives across rows, so every row sets all three display values.
    Fake.Screen = R.Screen;
    Fake.Desktop = R.Desktop;
    Fake.Monitor = R.Monitor;
    RestartMetrics();  // takes the monitor's PPI
    ConfigureMetrics(R.Main, R.Popups, R.Toolbars, R.Rounded, R.True);
    EXPECT_EQ(MainMetrics().PPI, R.WantMain);
    EXPECT_EQ(PopupMetrics().PPI, R.WantPopups);
    EXPECT_EQ(ToolbarMetrics().PPI, R.WantToolbars);
    EXPECT_EQ(RoundedMetrics().PPI, R.WantRounded);
    EXPECT_EQ(MainMetrics().TruePPI, R.WantTrue);
    EXPECT_EQ(RoundedMetrics().TruePPI, R.WantTrue);
    EXPECT_EQ(DefaultMetrics().PPI, 96);
  }
}

TEST_F(MetricsFixture, StartUpReadsTheUsersSettings) {
  Fake.Values[u"Main PPI"] = 144;
  // 200 / 96 = 2.08 rounds to 2, hence the 192 expected below.
  Fake.Values[u"Rounded PPI"] = 200;
  Fake.Values[u"PPI flags"] = 0;
  Fake.Values[u"Smoothing factor"] = 64;
  Fake.Monitor = 157;
  EXPECT_FALSE(HighVisibilityOn()) << "off unless the user asks";
  Fake.Values[u"High Visibility"] = 1;
  RestartMetrics();
  EXPECT_TRUE(HighVisibilityOn());
  EXPECT_EQ(MainMetrics().PPI, 144);
  EXPECT_FLOAT_EQ(MainMetrics().LineScale, 1);  // half-rate lines: max(1, 0.75)
  EXPECT_EQ(RoundedMetrics().PPI, 192);
  EXPECT_EQ(MonitorPPI(), 157);
  EXPECT_EQ(MainMetrics().TruePPI, 157);
  EXPECT_EQ(ToolkitSettings().SmoothingFactor, 64);
  EXPECT_EQ(ToolkitSettings().FancyAnimations, 2);  // absent: its default
  EXPECT_EQ(ToolkitSettings().MenuTransparency, 1);
}

TEST(MetricsAssign, TreesTakeTheirParentsMetricsAndScaleOnce) {
  TComponent Owner(nullptr);
  // Two windowed levels with a windowless child at the bottom, so a switch has to pass through
  // both kinds of children.
  auto* Form = new TQuickCustomControl(&Owner);
  Form->SetBounds(0, 0, 200, 100);
  auto* Panel = new TQuickCustomControl(&Owner);
  Panel->SetBounds(10, 10, 100, 50);
  Panel->SetParent(Form);
  auto* Knob = new TQuickGraphicControl(&Owner);
  Knob->SetBounds(4, 6, 20, 20);
  Knob->SetParent(Panel);
  EXPECT_EQ(&MetricsOf(Knob), &DefaultMetrics());

  TDispMetrics At144;
  At144.SetPPI(144);
  ScaleToMetrics(Form, At144);
  // Addresses are compared: the controls must refer to this very object, not to an equal copy.
  EXPECT_EQ(&MetricsOf(Form), &At144);
  EXPECT_EQ(&MetricsOf(Knob), &At144);
  // From 96 to 144 is a factor of 1.5: position (4, 6) becomes (6, 9) and size 20 becomes 30,
  // giving right 36 and bottom 39.
  EXPECT_EQ(Knob->BoundsRect(), Rect(6, 9, 36, 39));
  EXPECT_EQ(Panel->BoundsRect(), Rect(15, 15, 165, 90));
  // Already there: nothing changes.
  ScaleToMetrics(Form, At144);
  EXPECT_EQ(Knob->BoundsRect(), Rect(6, 9, 36, 39));

  // A control inserted later takes its new parent's metrics.
  auto* Late = new TQuickGraphicControl(&Owner);
  Late->SetParent(Panel);
  EXPECT_EQ(&MetricsOf(Late), &At144);

  // Metrics at 96 switch without scaling.
  TDispMetrics At96;
  ScaleToMetrics(Form, At96);
  EXPECT_EQ(&MetricsOf(Knob), &At96);
  // The bounds keep their size from 144; they are not scaled back by 96 / 144.
  EXPECT_EQ(Knob->BoundsRect(), Rect(6, 9, 36, 39));
}
