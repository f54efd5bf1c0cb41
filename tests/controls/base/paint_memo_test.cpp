// Replaying a control's last paint: a full repaint that changes nothing a
// control depends on copies its remembered pixels instead of painting it;
// anything that could change them (an Invalidate, what lies below, a look
// field written without an Invalidate, a paint of only part of it, another
// place) paints it again, and the picture is always the one a paint gives.
#include "QuickTestTree.h"

#include <memory>

#include "controls/base/QuickLooksDigest.h"

using namespace kp;
using namespace kp::test;

namespace {

// Mixes its colour half over what lies below, so the pixels it leaves
// depend on the background as a knob's soft edge does.
class TGlaze : public TQuickGraphicControl {
 public:
  TGlaze(TComponent* Owner, TWinControl* Parent, TRect R, uint32_t Pixel) : TQuickGraphicControl(Owner), Pixel(Pixel) {
    SetBoundsRect(R);
    SetParent(Parent);
  }
  uint32_t Pixel;
  int Paints = 0;
  bool Replayable = true;
  uint32_t Tint = 0;  // a look field written without an Invalidate
  bool InvalidateWhilePainting = false;
  bool PaintIsReplayable() const override { return Replayable; }
  uint32_t PaintLooksDigest() const override { return TLooksDigest().Add(Tint).Value(); }
  void Paint() override {
    ++Paints;
    TDIB* D = QuickCanvas()->DIB;
    ASSERT_NE(D, nullptr);
    D->FillRect(Rect(0, 0, Width(), Height()), Pixel ^ Tint, 128);
    if (InvalidateWhilePainting) Invalidate();
  }
};

struct PaintMemo : RootFixture {
  TGlaze* G = nullptr;
  void SetUp() override {
    RootFixture::SetUp();
    G = new TGlaze(&Owner, Root, Bounds(10, 10, 30, 20), Px(255, 255, 255));
    Flush();
  }
  // A full repaint into a fresh surface; returns the glaze's paint count for it.
  int Repaint(std::unique_ptr<TDIB>* Out = nullptr) {
    const int Before = G->Paints;
    std::unique_ptr<TDIB> D = Picture();
    if (Out) *Out = std::move(D);
    return G->Paints - Before;
  }
  static bool SamePixels(const TDIB& A, const TDIB& B) {
    for (int32_t y = 0; y < A.Height(); ++y)
      for (int32_t x = 0; x < A.Width(); ++x)
        if (*A.PixelWord(x, y) != *B.PixelWord(x, y)) return false;
    return true;
  }
};

}  // namespace

TEST_F(PaintMemo, AnUnchangedControlIsReplayedWithTheSamePixels) {
  std::unique_ptr<TDIB> First, Second;
  G->Invalidate();
  EXPECT_EQ(Repaint(&First), 1);
  EXPECT_EQ(Repaint(&Second), 0);
  EXPECT_TRUE(SamePixels(*First, *Second));
  // Blue below mixed half with white.
  EXPECT_EQ(*Second->PixelWord(20, 20), Px(127, 127, 255));
}

TEST_F(PaintMemo, EveryChangeItDependsOnPaintsItAgain) {
  struct Case {
    const char* What;
    void (*Change)(PaintMemo&);
  } cases[] = {
      {"an Invalidate", [](PaintMemo& T) { T.G->Invalidate(); }},
      {"what lies below", [](PaintMemo& T) { T.Root->Pixel = Px(0, 128, 0); }},
      {"a look field written without an Invalidate", [](PaintMemo& T) { T.G->Tint ^= 0x00FF00u; }},
      {"another place", [](PaintMemo& T) { T.G->SetBounds(12, 10, 30, 20); }},
      {"another paint alpha", [](PaintMemo& T) { T.G->PaintAlpha = 200; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Repaint();
    ASSERT_EQ(Repaint(), 0) << "not replayed before the change";
    c.Change(*this);
    std::unique_ptr<TDIB> After;
    EXPECT_EQ(Repaint(&After), 1);
    // And the picture is what a control that remembers nothing paints.
    G->Replayable = false;
    std::unique_ptr<TDIB> Fresh;
    Repaint(&Fresh);
    G->Replayable = true;
    EXPECT_TRUE(SamePixels(*After, *Fresh));
  }
}

TEST_F(PaintMemo, OnlyWholePaintsOfReplayableControlsAreRemembered) {
  Repaint();
  // A paint of part of it neither replays nor leaves a partial memory.
  TDIB D(Root->Width(), Root->Height(), 32, true);
  D.FillRect(Rect(0, 0, D.Width(), D.Height()), Px(255, 255, 255), 256);
  D.SetClipRect(Rect(0, 0, 25, 80));
  const int Before = G->Paints;
  PaintTreeToDIB(Root, D, 0, 0);
  EXPECT_EQ(G->Paints - Before, 1);
  EXPECT_EQ(*D.PixelWord(30, 20), Px(255, 255, 255));  // outside the clip, untouched
  EXPECT_EQ(Repaint(), 0);                             // the whole paint's memory still holds

  // A paint that invalidated the control is not one to replay.
  G->InvalidateWhilePainting = true;
  G->Invalidate();
  EXPECT_EQ(Repaint(), 1);
  G->InvalidateWhilePainting = false;
  EXPECT_EQ(Repaint(), 1);

  // A class that does not say so is painted every time.
  G->Replayable = false;
  EXPECT_EQ(Repaint(), 1);
  EXPECT_EQ(Repaint(), 1);
}
