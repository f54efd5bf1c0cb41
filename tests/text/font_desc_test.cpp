// The font description: defaults, setter rules, size conversions, copies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>

#include "FakeFontEnv.h"
#include "QuickFontTestPeer.h"

using namespace kp;

namespace {

// Checks TQuickFont through its getters, Descriptor() and the peer. A setter can give two signals:
// the dirty flag and the change notification that ChangeCounter counts, and the tests tell them
// apart. Many tests first put a field to a value other than its default, so that a call that does
// nothing cannot pass. The fixture rebuilds the fake font environment for each test, since
// folders, files and presets are shared state.
struct ChangeCounter {
  int Count = 0;
  void* LastSender = nullptr;
  void OnChange(void* Sender) {
    ++Count;
    LastSender = Sender;
  }
};

class FontDesc : public ::testing::Test {
 protected:
  void SetUp() override { kp::test::SetUpFontEnv(false); }
  void TearDown() override { kp::test::TearDownFontEnv(); }
};

TEST_F(FontDesc, DefaultsAfterConstruction) {
  TQuickFont F;
  EXPECT_EQ(F.Name(), "arial");
  EXPECT_EQ(F.FileName(), std::u16string(kp::test::kSysFonts) + u"arial.ttf");
  EXPECT_FLOAT_EQ(F.Height(), 16);
  // Points are three quarters of the pixel height: 16 * 0.75 = 12.
  EXPECT_DOUBLE_EQ(F.Size(), 12);
  EXPECT_EQ(F.Descriptor().Reserved, 0u);
  EXPECT_EQ(F.Descriptor().Aspect, 1);
  EXPECT_EQ(F.Descriptor().Weight, 0);
  EXPECT_EQ(F.Descriptor().WeightAspect, 0);
  EXPECT_EQ(F.Descriptor().Italic, 0);
  EXPECT_EQ(F.Descriptor().Sharpness, 1);
  EXPECT_EQ(F.Descriptor().Filter, QFF_Default);
  EXPECT_EQ(F.Descriptor().Hinting, QFH_Default);
  EXPECT_EQ(F.Descriptor().Options, 0u);
  EXPECT_EQ(F.XSpacing(), 0);
  EXPECT_EQ(F.YSpacing(), 1.0);
  EXPECT_EQ(F.MaxXSpacing(), 8.0);
  EXPECT_EQ(F.YOffset(), 0);
  // Minus one means no colour was set yet; UpdateFromFont replaces this value but keeps any other
  // colour.
  EXPECT_EQ(F.Color(), -1);
  // Construction acquires no font object; that waits until something such as LineHeight needs one.
  EXPECT_EQ(TQuickFontTestPeer::FontObject(F), nullptr);
}

TEST_F(FontDesc, HeightIsHeldInRange) {
  // The sign is dropped before the clamp to 1..1000, so -20 gives 20 and not 1, and -5000 gives
  // 1000.
  const struct {
    double In;
    float Out;
  } Cases[] = {{-20, 20}, {0.5, 1}, {0, 1}, {5000, 1000}, {-5000, 1000}, {37.25, 37.25f}, {1000, 1000}};
  for (const auto& C : Cases) {
    TQuickFont F;
    F.SetHeight(C.In);
    EXPECT_FLOAT_EQ(F.Height(), C.Out) << C.In;
  }
}

TEST_F(FontDesc, SizeConvertsPointsToPixels) {
  // Height is Size * 4 / 3 under the same clamp: 7.5 gives 10, 0.3 gives 0.4 and so 1, 900 gives
  // 1200 and so 1000.
  const struct {
    double Size;
    float Height;
  } Cases[] = {{12, 16}, {9, 12}, {-9, 12}, {0.3, 1}, {900, 1000}, {7.5, 10}};
  for (const auto& C : Cases) {
    TQuickFont F;
    // Moves away from the default 16, which 12 points would give as well.
    F.SetHeight(3);
    F.SetSize(C.Size);
    EXPECT_FLOAT_EQ(F.Height(), C.Height) << C.Size;
    // Size is worked out from the clamped height, so 900 points read back as 750.
    EXPECT_NEAR(F.Size(), C.Height * 0.75, 1e-6);
  }
}

TEST_F(FontDesc, SettersMarkDirtyAndNotifyOnlyOnChange) {
  TQuickFont F;
  ChangeCounter C;
  F.SetOnChange(MakeNotify<&ChangeCounter::OnChange>(&C));
  // Each call ends in the value already held: 12 points are the 16 pixels of the default, and a
  // weight aspect of -3 becomes 0.
  const std::function<void()> Same[] = {
      [&] { F.SetHeight(16); },          [&] { F.SetSize(12); },
      [&] { F.SetAspect(1); },           [&] { F.SetWeight(0); },
      [&] { F.SetWeightAspect(0); },     [&] { F.SetItalic(0); },
      [&] { F.SetSharpness(1); },        [&] { F.SetFilter(QFF_Default); },
      [&] { F.SetHinting(QFH_Default); }, [&] { F.SetOptions(0); },
      [&] { F.SetFileName(F.FileName()); }, [&] { F.SetWeightAspect(-3); },
  };
  // These run in turn on one font, so each must differ from what the earlier ones left: 9 points
  // make 12 pixels, after the 20 just set.
  const std::function<void()> Different[] = {
      [&] { F.SetHeight(20); },         [&] { F.SetSize(9); },
      [&] { F.SetAspect(0.9); },        [&] { F.SetWeight(0.5); },
      [&] { F.SetWeightAspect(0.5); },  [&] { F.SetItalic(0.5); },
      [&] { F.SetSharpness(1.5); },     [&] { F.SetFilter(QFF_Glow); },
      [&] { F.SetHinting(QFH_LCD); },   [&] { F.SetOptions(0x20); },
      [&] { F.SetFileName(u"x.ttf"); },
  };
  // Must run before the Different loop, which moves the fields off the defaults these calls
  // repeat.
  for (size_t i = 0; i < std::size(Same); ++i) {
    TQuickFontTestPeer::SetDirty(F, false);
    Same[i]();
    EXPECT_FALSE(TQuickFontTestPeer::Dirty(F)) << i;
    EXPECT_EQ(C.Count, 0) << i;
  }
  for (size_t i = 0; i < std::size(Different); ++i) {
    TQuickFontTestPeer::SetDirty(F, false);
    const int Before = C.Count;
    Different[i]();
    EXPECT_TRUE(TQuickFontTestPeer::Dirty(F)) << i;
    EXPECT_EQ(C.Count, Before + 1) << i;
    EXPECT_EQ(C.LastSender, &F);
  }
}

TEST_F(FontDesc, NegativeWeightAspectIsStoredAsZero) {
  TQuickFont F;
  // Starts from a nonzero value, so the zero below can only come from the negative call.
  F.SetWeightAspect(0.7);
  F.SetWeightAspect(-0.2);
  EXPECT_EQ(F.Descriptor().WeightAspect, 0);
}

TEST_F(FontDesc, NaNLeavesFieldsAlone) {
  TQuickFont F;
  // NaN compares unequal to every number, so a bare "has it changed" test would let it into the
  // field.
  F.SetAspect(std::nan(""));
  F.SetSize(std::nan(""));
  EXPECT_EQ(F.Descriptor().Aspect, 1);
  EXPECT_FLOAT_EQ(F.Height(), 16);
}

TEST_F(FontDesc, ColorNotifiesWithoutDirty) {
  TQuickFont F;
  ChangeCounter C;
  F.SetOnChange(MakeNotify<&ChangeCounter::OnChange>(&C));
  TQuickFontTestPeer::SetDirty(F, false);
  F.SetColor(0x123456);
  EXPECT_EQ(C.Count, 1);
  // The colour is no part of the descriptor, so a new one needs no new font object.
  EXPECT_FALSE(TQuickFontTestPeer::Dirty(F));
  F.SetColor(0x123456);
  EXPECT_EQ(C.Count, 1);
  // The lowest and third bytes change places and the top byte becomes FF: 0x123456 turns into
  // 0xFF563412.
  EXPECT_EQ(F.PixelColor(), 0xFF563412u);
}

TEST_F(FontDesc, CopiesTakeDescriptionAndOptionallyColour) {
  TQuickFont A, B, C;
  A.SetName("tahoma");
  A.SetHeight(21);
  A.SetFilter(QFF_Blur);
  A.SetOptions(0x100);
  A.SetXSpacing(1.5);
  A.SetYSpacing(1.25);
  A.SetMaxXSpacing(3);
  A.SetYOffset(-2);
  A.SetColor(77);
  // B has a colour of its own to lose: CopyFrom must keep the 5, while CopyWithColor below brings
  // over the 77.
  B.SetColor(5);
  TQuickFontTestPeer::SetDirty(B, false);
  B.CopyFrom(A);
  EXPECT_EQ(B.Name(), "tahoma");
  EXPECT_EQ(B.FileName(), A.FileName());
  EXPECT_EQ(B.Descriptor(), A.Descriptor());
  EXPECT_EQ(B.XSpacing(), 1.5);
  EXPECT_EQ(B.YSpacing(), 1.25);
  EXPECT_EQ(B.MaxXSpacing(), 3);
  EXPECT_EQ(B.YOffset(), -2);
  EXPECT_EQ(B.Color(), 5);
  EXPECT_TRUE(TQuickFontTestPeer::Dirty(B));
  C.CopyWithColor(A);
  EXPECT_EQ(C.Color(), 77);
  EXPECT_EQ(C.Descriptor(), A.Descriptor());
}

}  // namespace
