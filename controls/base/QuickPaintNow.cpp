// Painting a windowless control at once, for one that changes every frame
// (a scrolling graph): an invalidation would cost a round of the message
// queue, its hooks and a paint session per frame, where the root window's
// kept DC and the same composed paint of the control's visible part do.
#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickPaintRoot.h"
#include "framework/WindowPlatform.h"

namespace kp {

namespace {

// The clip set on the root window's kept DC for one paint of a part that is
// not a box, taken off again however the paint ends. A box needs none: the
// paint's one copy covers exactly the box.
class TClipFor {
 public:
  TClipFor(THandle DC, const TRegion* Clip) : FDC(Clip ? DC : 0) {
    if (Clip) sys::SetClipRegion(DC, Clip);
  }
  ~TClipFor() {
    if (FDC) sys::SetClipRegion(FDC, nullptr);
  }
  TClipFor(const TClipFor&) = delete;
  TClipFor& operator=(const TClipFor&) = delete;

 private:
  THandle FDC;
};

bool ListUsable(TQuickControlCanvasEx* Cv) {
  return Cv && Cv->HasPaintList() && !Cv->PaintList().LockCount;
}

}  // namespace

bool PaintControlNow(const TControl* C, const TRect* Only) {
  if (!C || !C->Visible() || C->IsDestroying() || dynamic_cast<const TWinControl*>(C)) return false;
  TWinControl* Parent = C->Parent();
  if (!Parent) return false;
  TPoint O;
  TWinControl* Root = PaintRootOf(Parent, O);
  if (!Root || Root->IsDestroying() || !Root->HandleAllocated() || !sys::IsVisible(Root->Handle()))
    return false;
  // Painting that is held off or copied elsewhere keeps the usual road.
  if ((Root->ControlState & csPaintCopy) || !ListUsable(QuickCanvasOf(Parent)) ||
      !ListUsable(QuickCanvasOf(Root)))
    return false;
  EnsurePaintList(Root);
  TQuickControlCanvasEx* Cv = QuickCanvasOf(Parent);

  TRect Out;
  C->GetRect_Outside(Out);
  if (Only && !IntersectRect(Out, Out, *Only)) return true;
  TRect Box = OffsetRect(Out, C->Left(), C->Top());
  TRegion Part;
  const TVisiblePart Kind = FindVisiblePart(Cv->PaintList(), C, Box, Part);
  if (Kind == vpHidden) return true;  // nothing of it shows: nothing to paint
  if (Kind == vpBox) Part = TRegion(Box);
  Part.Offset(O.X, O.Y);
  const TRect Area = Part.BoundingBox();
  if (Area.IsEmpty()) return true;

  THandle DC = 0;
  if (!sys::KeptWindowDC(Root->Handle(), DC)) return false;
  // A minimised window (or one the system clips for the windows over it)
  // shows nothing of the area: no paint message would have come either.
  TRect Shown;
  if (DC && !IntersectRect(Shown, sys::GetClipBox(DC), Area)) return true;
  const TRegion* Exact = Kind == vpRegion ? &Part : nullptr;
  TClipFor Clip(DC, Exact);
  PaintTreeArea(Root, nullptr, DC, Area, Exact);
  return true;
}

}  // namespace kp
