// The toolkit font of the control bases: made on first use, a change of it
// turning ParentFont off and notifying, inheritance from a toolkit parent,
// SetQuickFont, completion after loading and the scale rule.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "controls/base/QuickControls.h"
#include "framework/Form.h"

using namespace kp;

namespace {

// Counts the font-changed notifications a control receives.
template <class Base>
struct TFontProbe : Base {
  using Base::Base;
  int FontChanges = 0;
  void WndProc(TMessage& M) override {
    if (M.Msg == CM_FONTCHANGED) ++FontChanges;
    Base::WndProc(M);
  }
};
using TGraphicProbe = TFontProbe<TQuickGraphicControl>;
using TWinProbe = TFontProbe<TQuickCustomControl>;

struct FontTree : ::testing::Test {
  TComponent Owner{nullptr};
  TWinProbe* Parent = nullptr;
  TGraphicProbe* G = nullptr;  // windowless child
  TWinProbe* W = nullptr;      // windowed child
  TGraphicProbe* Grand = nullptr;  // windowless child of W
  void SetUp() override {
    Parent = new TWinProbe(&Owner);
    Parent->QuickFont()->SetHeight(20);
    Parent->QuickFont()->SetColor(0x102030);
    G = new TGraphicProbe(&Owner);
    W = new TWinProbe(&Owner);
    Grand = new TGraphicProbe(&Owner);
    for (auto* F : {G->QuickFont(), W->QuickFont(), Grand->QuickFont()}) F->SetHeight(9);
    // Changing a font turned ParentFont off: these children inherit again.
    for (TControl* C : {static_cast<TControl*>(G), static_cast<TControl*>(W), static_cast<TControl*>(Grand)})
      C->SetParentFont(true);
    G->SetParent(Parent);
    W->SetParent(Parent);
    Grand->SetParent(W);
  }
};

}  // namespace

TEST(QuickFont, MadeOnFirstUseAndAChangeTurnsParentFontOff) {
  TComponent Owner(nullptr);
  auto* G = new TGraphicProbe(&Owner);
  auto* W = new TWinProbe(&Owner);
  EXPECT_FALSE(G->HasQuickFont());
  EXPECT_FALSE(W->HasQuickFont());
  EXPECT_FALSE(G->QuickFontStored());
  for (TControl* C : {static_cast<TControl*>(G), static_cast<TControl*>(W)}) EXPECT_TRUE(C->ParentFont());

  TQuickFont* FG = G->QuickFont();
  EXPECT_TRUE(G->HasQuickFont());
  EXPECT_EQ(G->QuickFont(), FG);  // the same font from then on
  EXPECT_TRUE(G->ParentFont());   // making it changes nothing
  EXPECT_EQ(G->FontChanges, 0);

  FG->SetHeight(30);
  EXPECT_FALSE(G->ParentFont());
  EXPECT_EQ(G->FontChanges, 1);
  FG->SetHeight(30);  // unchanged: no notification
  EXPECT_EQ(G->FontChanges, 1);
  W->QuickFont()->SetColor(0xFF);
  EXPECT_FALSE(W->ParentFont());
  EXPECT_EQ(W->FontChanges, 1);

  // While loading, the change notifies but leaves ParentFont alone.
  W->SetParentFont(true);
  W->ComponentState |= csLoading;
  W->QuickFont()->SetColor(0xFE);
  EXPECT_TRUE(W->ParentFont());
  EXPECT_EQ(W->FontChanges, 2);
}

TEST_F(FontTree, ChildrenTakeTheParentsFontAndKeepParentFont) {
  // Joining the parent already copied its font.
  for (TQuickFont* F : {G->QuickFont(), W->QuickFont(), Grand->QuickFont()}) {
    EXPECT_EQ(F->Height(), 20);
    EXPECT_EQ(F->Color(), 0x102030);
  }
  Parent->QuickFont()->SetHeight(33);
  Parent->QuickFont()->SetColor(0x405060);
  // Through the windowed child down to its own child.
  for (TQuickFont* F : {G->QuickFont(), W->QuickFont(), Grand->QuickFont()}) {
    EXPECT_EQ(F->Height(), 33);
    EXPECT_EQ(F->Color(), 0x405060);
  }
  for (TControl* C : {static_cast<TControl*>(G), static_cast<TControl*>(W), static_cast<TControl*>(Grand)})
    EXPECT_TRUE(C->ParentFont());
  EXPECT_FALSE(G->QuickFontStored());
  EXPECT_TRUE(Parent->QuickFontStored());
}

TEST_F(FontTree, WhoDoesNotTakeTheParentsFont) {
  // Each case on a fresh tree; the child is picked after SetUp made it.
  struct {
    const char* What;
    std::function<TQuickFont*()> Prepare;
  } Cases[] = {
      {"own font", [&] { G->SetParentFont(false); return G->QuickFont(); }},
      {"loading", [&] { W->ComponentState |= csLoading; return W->QuickFont(); }},
  };
  for (auto& C : Cases) {
    SetUp();
    TQuickFont* Q = C.Prepare();
    Parent->QuickFont()->SetHeight(41);
    EXPECT_EQ(Q->Height(), 20) << C.What;
  }
  // No font of its own: none is made for it.
  TComponent O2(nullptr);
  auto* P = new TQuickCustomControl(&O2);
  P->QuickFont()->SetHeight(17);
  auto* Bare = new TQuickGraphicControl(&O2);
  Bare->SetParent(P);
  P->QuickFont()->SetHeight(18);
  EXPECT_FALSE(Bare->HasQuickFont());
  // A parent that is no toolkit control gives nothing.
  auto* Plain = new TWinControl(&O2);
  auto* Kid = new TQuickGraphicControl(&O2);
  Kid->QuickFont()->SetHeight(12);
  Kid->SetParentFont(true);
  Kid->SetParent(Plain);
  Plain->SetFont(TFont{u"Arial", 20, clBlack, 0});
  EXPECT_EQ(Kid->QuickFont()->Height(), 12);
  EXPECT_TRUE(Kid->QuickFontStored());
}

TEST_F(FontTree, SetQuickFontCopiesDescriptionAndColour) {
  TQuickFont Src;
  Src.SetHeight(27);
  Src.SetWeight(0.25);
  Src.SetColor(0x00AA00);
  Src.SetYSpacing(1.5);
  const int Before = Grand->FontChanges;
  W->SetQuickFont(&Src);
  EXPECT_EQ(W->QuickFont()->Height(), 27);
  EXPECT_FLOAT_EQ(W->QuickFont()->Descriptor().Weight, 0.25f);
  EXPECT_EQ(W->QuickFont()->Color(), 0x00AA00);
  EXPECT_EQ(W->QuickFont()->YSpacing(), 1.5);
  EXPECT_FALSE(W->ParentFont());
  // Its inheriting child follows.
  EXPECT_EQ(Grand->QuickFont()->Height(), 27);
  EXPECT_GT(Grand->FontChanges, Before);
  // A control without a font gets one.
  TComponent O2(nullptr);
  auto* Fresh = new TQuickGraphicControl(&O2);
  Fresh->SetQuickFont(&Src);
  ASSERT_TRUE(Fresh->HasQuickFont());
  EXPECT_EQ(Fresh->QuickFont()->Color(), 0x00AA00);
  Fresh->SetQuickFont(nullptr);  // ignored
  EXPECT_EQ(Fresh->QuickFont()->Height(), 27);
}

TEST_F(FontTree, LoadedInheritsOrCompletesFromTheFrameworkFont) {
  // Inheriting: the parent's font, although it was not told of a change.
  G->ComponentState |= csLoading;
  Parent->QuickFont()->SetHeight(44);
  EXPECT_EQ(G->QuickFont()->Height(), 20);
  G->Loaded();
  EXPECT_FALSE(G->ComponentState & csLoading);
  EXPECT_EQ(G->QuickFont()->Height(), 44);
  EXPECT_TRUE(G->ParentFont());

  // Its own font without a colour takes the framework font's colour.
  W->SetParentFont(false);
  W->SetFont(TFont{u"Tahoma", 8, 0x00CC11, 0});
  W->QuickFont()->SetColor(-1);
  W->Loaded();
  EXPECT_EQ(W->QuickFont()->Color(), 0x00CC11);
  EXPECT_EQ(W->QuickFont()->Height(), 44);  // the description is kept
  // A colour of its own stays.
  W->SetFont(TFont{u"Tahoma", 8, 0x0000EE, 0});
  W->Loaded();
  EXPECT_EQ(W->QuickFont()->Color(), 0x00CC11);
  // Without a font, loading makes none.
  TComponent O2(nullptr);
  auto* Bare = new TQuickGraphicControl(&O2);
  Bare->Loaded();
  EXPECT_FALSE(Bare->HasQuickFont());
}

TEST(QuickFont, ScaleChangeSizesOnlyAnOwnFont) {
  struct {
    int32_t M, D;
    double Size, Expected;
  } Cases[] = {
      {3, 2, 12, 18}, {2, 3, 12, 8}, {1, 1000, 12, 1}, {1000, 1, 12, 750},
      {-3, 2, 12, 18},  // the absolute value
      {5, 1, 300, 750},  // Height held at 1000 pixels
  };
  for (const auto& C : Cases) {
    TComponent Owner(nullptr);
    auto* G = new TQuickGraphicControl(&Owner);
    auto* W = new TQuickCustomControl(&Owner);
    G->SetBounds(0, 0, 40, 40);
    W->SetBounds(0, 0, 40, 40);
    G->QuickFont()->SetSize(C.Size);
    W->QuickFont()->SetSize(C.Size);
    G->SetParentFont(false);
    W->SetParentFont(false);
    G->ChangeScale(C.M, C.D);
    W->ChangeScale(C.M, C.D);
    EXPECT_NEAR(G->QuickFont()->Size(), C.Expected, 1e-4) << C.M << "/" << C.D;
    EXPECT_NEAR(W->QuickFont()->Size(), C.Expected, 1e-4) << C.M << "/" << C.D;
  }
}

TEST_F(FontTree, ScalingAWindowedParentScalesInheritedFontsOnce) {
  G->SetParentFont(false);
  G->QuickFont()->SetSize(9);
  Parent->QuickFont()->SetSize(12);
  Parent->ScaleBy(3, 2);
  EXPECT_NEAR(Parent->QuickFont()->Size(), 18, 1e-4);
  EXPECT_NEAR(W->QuickFont()->Size(), 18, 1e-4);      // inherited, not scaled twice
  EXPECT_NEAR(Grand->QuickFont()->Size(), 18, 1e-4);
  EXPECT_NEAR(G->QuickFont()->Size(), 13.5, 1e-4);    // its own, scaled
}

TEST(QuickFont, CreateFormRunsLoadedForWhatTheFormOwns) {
  struct TForm1 : TForm {
    TQuickGraphicControl* Child;
    explicit TForm1(TComponent* O) : TForm(O) {
      Scaled = false;
      Child = new TQuickGraphicControl(this);
      Child->SetParentFont(false);
      Child->SetFont(TFont{u"Tahoma", 8, 0x123456, 0});
      Child->QuickFont()->SetColor(-1);
    }
  };
  TForm1* F = CreateForm<TForm1>(nullptr);
  EXPECT_EQ(F->Child->QuickFont()->Color(), 0x123456);
  delete F;
}
