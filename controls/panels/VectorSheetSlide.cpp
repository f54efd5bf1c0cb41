// A sheet's showing and hiding, and the slide from one sheet to the next.
//
// The sheet being hidden keeps a snapshot of itself as it stood on screen;
// the sheet shown in its place takes that snapshot over, stands its contents
// a little to the side of the chosen tab and paints the snapshot over them
// in its front pass. Each step on the animation clock brings the contents
// closer to their place and fades the snapshot more; at the end the
// snapshot is freed and the sheet is exactly what a plain switch shows.
//
// The sheet's own frame (background and border) stays where it is, and so
// does the snapshot: the first frame of a slide is the old sheet itself,
// pixel for pixel, and only the contents move. Aligned children move with
// the adjusted client area, the others are scrolled.
#include <cstdlib>

#include "controls/base/QuickFlags.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickSettings.h"
#include "controls/base/QuickTimers.h"
#include "controls/panels/QuickTabSelector.h"
#include "controls/panels/SheetSlide.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

KP_BEGIN_MESSAGES(TVectorSheet, TVectorPanel)
KP_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KP_END_MESSAGES(TVectorSheet, TVectorPanel)

namespace {

void QFV_CALL SlideCallback(void* Object) { static_cast<TVectorSheet*>(Object)->SlideStep(); }

// What fills the snapshot before the tree paints into it: opaque green,
// left only where nothing paints at all.
constexpr uint32_t kSnapshotGround = 0xFF00FF00;

}  // namespace

bool TVectorSheet::CanSlide() const {
  if (!FSelector || !(FSelector->Options() & tsFadeAnim)) return false;
  if (ComponentState & (csLoading | csDestroying)) return false;
  if (Owner() && (Owner()->ComponentState & csLoading)) return false;
  if (ToolkitSettings().FancyAnimations <= 0 || !AnimAvailable()) return false;
  return FParent && FParent->IsShowing();
}

std::unique_ptr<TDIB> TVectorSheet::TakeSnapshot() {
  // The border too: it changes colour with the sheet, and fades with the rest.
  TRect O;
  GetRect_Outside(O);
  auto Snap = std::make_unique<TDIB>(O.Width(), O.Height(), 32, false);
  Snap->FillRect(Snap->BoundsRect(), kSnapshotGround);
  PaintTreeToDIB(this, *Snap, -O.Left, -O.Top);
  // What was on screen is opaque; the snapshot says so whatever the
  // painting left in the alpha bytes.
  Snap->MakeOpaque(Snap->BoundsRect());
  FSlideAt = Point(FLeft + O.Left, FTop + O.Top);
  return Snap;
}

void TVectorSheet::HideSheet(int32_t Direction) {
  if (!FVisible) return;
  // Taken first: a sheet hidden in the middle of its own slide is kept as
  // it stood, snapshot and offset included, so the next slide starts from
  // exactly what was on screen.
  std::unique_ptr<TDIB> Snap;
  if (Direction != 0 && FWidth > 0 && FHeight > 0 && CanSlide()) Snap = TakeSnapshot();
  EndSlide();
  FSlideDIB = std::move(Snap);
  Hide();
  OnVisibleChanged(this);
}

void TVectorSheet::ShowSheet(int32_t Direction) {
  if (!FEnabled) {
    HideSheet(0);
    return;
  }
  if (FVisible) return;
  TVectorSheet* From = FSelector ? FSelector->ActiveSheet() : nullptr;
  if (std::abs(Direction) == 2 && From && From->FSlideDIB && !From->FVisible && CanSlide())
    StartSlide(*From, Direction);
  Show();
  OnVisibleChanged(this);
  // Not run at once: the first paint is the snapshot at full strength.
  if (FSlideDIB) AnimStart(false, &SlideCallback, this);
}

void TVectorSheet::StartSlide(TVectorSheet& From, int32_t Direction) {
  const TPoint Taken = From.FSlideAt;
  const bool SameParent = From.FParent == FParent;
  FSlideDIB = std::move(From.FSlideDIB);
  FSlideAt = SameParent ? Point(Taken.X - FLeft, Taken.Y - FTop) : Point(0, 0);
  FSlideDirection = Direction;
  // Shown with -2 when the chosen tab lies to the right: the contents come
  // in from the right.
  FSlide = Direction < 0 ? 1.0f : -1.0f;
  FSlideReach = SheetSlideReach(MetricsOf(this).Scale);
  SetQuickFlags(FQuickFlags | qcPaintOverChildren);
  ApplySlideOffset();
}

bool TVectorSheet::SlideStep() {
  if (!FSlideDIB || !FVisible) {
    EndSlide();
    return false;
  }
  FSlide = SheetSlideAdvance(FSlide, AnimFramesDue(), AnimFrameTime());
  if (FSlide == 0) {
    EndSlide();
    Invalidate();
    return false;
  }
  ApplySlideOffset();
  Invalidate();
  return true;
}

void TVectorSheet::EndSlide() {
  AnimStop(&SlideCallback, this);
  FSlide = 0;
  FSlideDirection = 0;
  ApplySlideOffset();
  if (FQuickFlags & qcPaintOverChildren) SetQuickFlags(FQuickFlags & ~qcPaintOverChildren);
  FSlideDIB.reset();
}

void TVectorSheet::DropPendingSnapshot() {
  if (!FVisible) FSlideDIB.reset();
}

void TVectorSheet::ApplySlideOffset() {
  const int32_t Offset = SheetSlideOffset(FSlide, FSlideReach);
  const int32_t D = Offset - FSlideOffset;
  if (D == 0) return;
  FSlideOffset = Offset;
  // One realignment for both moves. Scrolled children keep their anchor
  // distances to where they now stand, so that the realignment leaves them
  // there (and their width alone).
  DisableAlign();
  ScrollChildren(D, 0);
  for (int32_t i = 0; i < ControlCount(); ++i) {
    TControl* C = Controls(i);
    if (C->Align() == alNone && !(QuickFlagsOf(C) & qcNoScroll)) C->UpdateAnchorRules();
  }
  Realign();
  EnableAlign();
}

TRect TVectorSheet::GetAdjustedClientRect() const {
  TRect R = TVectorPanel::GetAdjustedClientRect();
  R.Left += FSlideOffset;
  R.Right += FSlideOffset;
  return R;
}

void TVectorSheet::Paint() {
  TQuickControlCanvasEx* Cv = QuickCanvas();
  if (!(Cv->FrontPass & 1)) {
    TVectorPanel::Paint();
    return;
  }
  TDIB* D = Cv->DIB;
  if (!D || !FSlideDIB || D->ClipIsEmpty()) return;
  FSlideDIB->BlendTo(*D, FSlideAt.X, FSlideAt.Y, FSlideDIB->BoundsRect(), SheetSlideOpacity(FSlide));
}

void TVectorSheet::CMEnabledChanged(TMessage&) {
  if (FSelector) FSelector->SheetEnabledChanged(this);
  if (!FEnabled)
    HideSheet(0);
  else if (FSelector && FSelector->ActiveSheet() == this)
    ShowSheet(0);
}

}  // namespace kp
