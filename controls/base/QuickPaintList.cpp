/*
 * Works out, front to back, which part of each control a root has to paint. BuildPaintList walks a
 * window's children from the last to the first and hands them to AddPaintItem, which records what
 * is still in Remaining and then cuts the opaque part out of it for whatever lies behind. For
 * root-painted children it recurses with the same regions shifted to their coordinates, so one
 * pass from the root fills their lists too. FindVisiblePart reads a finished list back.
 */
#include "controls/base/QuickPaintList.h"

#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickFlags.h"
#include "controls/base/QuickPaintRoot.h"
#include "framework/WinControl.h"

namespace kp {

namespace {

TRect OutsideAt(const TControl* C, int32_t DX, int32_t DY) {
  TRect R;
  C->GetRect_Outside(R);
  return OffsetRect(R, DX, DY);
}

TRect Meet(const TRect& A, const TRect& B) {
  TRect R;
  IntersectRect(R, A, B);
  return R;
}

// Clears the lists of W's root-painted windowed descendants: a hidden
// window's children are not painted either.
void ClearHidden(TWinControl* W) {
  for (TWinControl* C : W->WinChildren()) {
    if (!IsRootPainted(C)) continue;
    TQuickPaintList& L = QuickCanvasOf(C)->PaintList();
    L.Clear();
    // Empty but valid: FindVisiblePart then reports whatever is asked about as hidden.
    L.Valid = true;
    ClearHidden(C);
  }
}

}  // namespace

void AddPaintItem(TQuickPaintList& List, TControl* C, TPoint Offset, uint32_t Kind, TRegion& Remaining,
                  const TRect& r) {
  if (r.IsEmpty() || !Remaining.Intersects(r)) return;
  TRegion Visible = Remaining;
  Visible.Intersect(r);
  if (Visible.IsEmpty()) return;
  TQuickPaintItem Item;
  Item.Control = C;
  Item.OffsetX = Offset.X;
  Item.OffsetY = Offset.Y;
  Item.Box = Visible.BoundingBox();
  Item.Kind = Kind;
  if (!Visible.IsRectangle()) {
    Item.HasRegion = true;
    Item.Region = std::move(Visible);
  }
  List.Items.push_back(std::move(Item));
  // A child window's item leaves Remaining whole, because BuildPaintList goes on into that child
  // with it; a cut here would hide the child's own content.
  if (Kind & (pkChildWindow | pkNoOcclude)) return;
  TRect O;
  C->GetRect_Opacity(O);
  O = Meet(OffsetRect(O, Offset.X, Offset.Y), r);
  if (!O.IsEmpty()) Remaining.Subtract(O);
}

void BuildPaintList(TWinControl* W, TRegion* BaseClip, TRegion& Remaining, const TRect& R) {
  TQuickControlCanvasEx* Cv = QuickCanvasOf(W);
  if (!Cv || W->IsDestroying()) return;
  TQuickPaintList& List = Cv->PaintList();
  List.Clear();
  List.Valid = true;
  if (!W->Visible()) {
    ClearHidden(W);
    return;
  }
  const uint32_t Flags = QuickFlagsOf(W);
  if (!BaseClip && (Flags & qcPaintRoot)) {
    List.BaseClip = W->GetRgn_BaseClip();
    List.HasBaseClip = true;
    BaseClip = &List.BaseClip;
  }
  const TRect Area = Meet(Rect(0, 0, W->Width(), W->Height()), R);
  // Front first, and without occluding, so the children and the owner's background still get their
  // items.
  if (Flags & qcPaintOverChildren)
    AddPaintItem(List, W, Point(0, 0), pkSelf | pkFront | pkNoOcclude, Remaining, Meet(OutsideAt(W, 0, 0), R));

  const auto& Wins = W->WinChildren();
  for (auto It = Wins.rbegin(); It != Wins.rend(); ++It) {
    TWinControl* C = *It;
    const TRect r = Meet(OutsideAt(C, C->Left(), C->Top()), Area);
    if (IsRootPainted(C)) {
      if (C->HandleAllocated() && C->Visible())
        AddPaintItem(List, C, Point(C->Left(), C->Top()), pkChildWindow, Remaining, r);
      // A translucent child hides nothing: it works on a copy.
      TRegion Copy;
      // BaseClip is not copied: real windows inside a translucent child are still cut from the
      // root's clip.
      TRegion& Rem = C->PaintAlpha >= 256 ? Remaining : (Copy = Remaining);
      // Into the child's coordinates, and back after the recursion: with a child at (10, 20), the
      // point (15, 30) becomes (5, 10).
      Rem.Offset(-C->Left(), -C->Top());
      if (BaseClip) BaseClip->Offset(-C->Left(), -C->Top());
      BuildPaintList(C, BaseClip, Rem, OffsetRect(r, -C->Left(), -C->Top()));
      Rem.Offset(C->Left(), C->Top());
      if (BaseClip) BaseClip->Offset(C->Left(), C->Top());
    } else if (C->Visible() && BaseClip) {
      // A real window paints itself: nothing of ours shows through it.
      TRect Cut = Meet(C->BoundsRect(), r);
      if (!Cut.IsEmpty()) {
        Remaining.Subtract(Cut);
        BaseClip->Subtract(Cut);
      }
    }
  }

  const auto& Graphics = W->GraphicChildren();
  for (auto It = Graphics.rbegin(); It != Graphics.rend(); ++It) {
    TControl* C = *It;
    if (!C->Visible() || (QuickFlagsOf(C) & qcNoSelfPaint)) continue;
    AddPaintItem(List, C, Point(C->Left(), C->Top()), 0, Remaining, Meet(OutsideAt(C, C->Left(), C->Top()), Area));
  }

  if (!(Flags & qcNoSelfPaint))
    AddPaintItem(List, W, Point(0, 0), pkSelf, Remaining, Meet(OutsideAt(W, 0, 0), R));

  // Nothing was cut out of R, so the clip would restrict nothing.
  if (List.HasBaseClip && List.BaseClip == TRegion(R)) {
    List.HasBaseClip = false;
    List.BaseClip.Clear();
  }
}

TVisiblePart FindVisiblePart(const TQuickPaintList& List, const TControl* C, TRect& Rect, TRegion& Rgn) {
  // An owner with a front pass can have two items; the first one found, its front item, answers.
  for (const TQuickPaintItem& I : List.Items) {
    if (I.Control != C) continue;
    if (I.HasRegion) {
      Rgn = I.Region;
      Rgn.Intersect(Rect);
      Rect = Rgn.BoundingBox();
      return Rgn.IsEmpty() ? vpHidden : vpRegion;
    }
    IntersectRect(Rect, Rect, I.Box);
    return Rect.IsEmpty() ? vpHidden : vpBox;
  }
  Rect = TRect();
  return vpHidden;
}

}  // namespace kp
