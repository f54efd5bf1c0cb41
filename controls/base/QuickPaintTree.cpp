// From a paint message to pixels: the paint root captures what is pending,
// takes one scratch surface of the area, paints the items of its list back
// to front, each clipped to its visible part and blended by its paint alpha,
// and copies the surface to the window once. Without a list (the classic
// path) the control paints itself and then each windowless child in turn.
#include <algorithm>
#include <vector>

#include "base/ScopeGuard.h"
#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickControls.h"
#include "controls/base/QuickFlags.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickPaint_p.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {

TRect Meet(const TRect& A, const TRect& B) {
  TRect R;
  IntersectRect(R, A, B);
  return R;
}

bool Covers(const TRegion& R, const TRect& A) {
  TRegion Rest(A);
  Rest.Subtract(R);
  return Rest.IsEmpty();
}

// Points a control's canvas at a surface and DC for one paint, and back.
class TCanvasTarget {
 public:
  TCanvasTarget(TControl* C, TDIB* Dib, THandle DC) : Canvas(C->FCanvas), Quick(QuickCanvasOf(C)) {
    if (!Canvas) return;
    OldHandle = Canvas->Handle;
    if (Quick) {
      OldDib = Quick->DIB;
      Quick->DIB = Dib;
    }
    if (!(QuickFlagsOf(C) & qcKeepCanvasHandle)) Canvas->Handle = DC;
  }
  ~TCanvasTarget() {
    if (!Canvas) return;
    Canvas->Handle = OldHandle;
    if (Quick) Quick->DIB = OldDib;
  }
  TCanvasTarget(const TCanvasTarget&) = delete;
  TCanvasTarget& operator=(const TCanvasTarget&) = delete;

 private:
  TCanvas* Canvas;
  TQuickControlCanvasEx* Quick;
  THandle OldHandle = 0;
  TDIB* OldDib = nullptr;
};

// Saves a DC's clip and window origin and puts them back.
class TDCState {
 public:
  explicit TDCState(THandle DC) : DC(DC), Origin(sys::GetWindowOrigin(DC)) { HadClip = sys::GetClipRegion(DC, Clip); }
  ~TDCState() { Restore(); }
  void Restore() {
    sys::SetWindowOrigin(DC, Origin);
    sys::SetClipRegion(DC, HadClip ? &Clip : nullptr);
  }
  TDCState(const TDCState&) = delete;
  TDCState& operator=(const TDCState&) = delete;
  THandle DC;
  TPoint Origin;
  bool HadClip;
  TRegion Clip;
};

// A scratch surface from the pool, returned when the scope ends.
class TScratch {
 public:
  TScratch(int32_t W, int32_t H) : Dib(AcquireScratchDIB(W, H, false)) {}
  ~TScratch() { ReleaseScratchDIB(Dib); }
  TScratch(const TScratch&) = delete;
  TScratch& operator=(const TScratch&) = delete;
  TDIB* Dib;
};

// Paints C into the surface its canvas is bound to. The vector renderer
// keeps its own copy of the surface's origin and clip, which the moves and
// clips of this pipeline do not tell it (they are many and most controls
// draw no paths); a control drawing paths would otherwise draw with the
// origin and clip of whichever control used the renderer before it.
void PaintBound(TControl* C) {
  if (TQuickControlCanvasEx* Cv = QuickCanvasOf(C)) {
    if (TDIB* D = Cv->DIB) {
      D->SyncRendererOrigin();
      D->SyncRendererClip();
    }
  }
  C->Paint();
}

void RunItemPaint(TControl* C, uint32_t Kind) {
  TQuickControlCanvasEx* Cv = QuickCanvasOf(C);
  if (Kind & pkChildWindow) {
    auto* W = static_cast<TWinControl*>(C);
    TMessage M;
    M.Msg = WM_PAINT;
    M.WParam = Cv ? Cv->Handle : 0;
    M.LParam = reinterpret_cast<intptr>(Cv ? Cv->DIB : nullptr);
    PaintControlTree(W, M);
  } else if ((Kind & pkFront) && Cv) {
    Cv->FrontPass |= 1;
    TScopeGuard Back([Cv] { Cv->FrontPass &= ~1; });
    PaintBound(C);
  } else {
    PaintBound(C);
  }
}

// A windowless child painted whole: its remembered pixels when nothing they
// depend on changed, else a paint that is remembered.
void PaintItemReplayable(TControl* C, uint32_t Kind, TDIB& Target) {
  auto* Q = dynamic_cast<TQuickGraphicControl*>(C);
  TRect Out;
  if (Q) Q->GetRect_Outside(Out);
  if (!Q || Target.BitCount() != 32 || !Q->PaintIsReplayable() || Out.IsEmpty() || !(Target.ClipRect() == Out)) {
    PaintItem(C, Kind);
    return;
  }
  TPaintMemo& Memo = Q->PaintMemo();
  const TPaintMemoKey Key = TPaintMemo::KeyOf(Target, Out, Q->PaintStamp() ^ (Q->PaintLooksDigest() * 0x9E3779B1u), Q->PaintAlpha);
  if (Memo.Replay(Target, Out, Key)) return;
  Memo.Begin(Target, Out, Key);
  {
    TScopeGuard Forget([&Memo] { Memo.Forget(); });
    PaintItem(C, Kind);
    Forget.Dismiss();
  }
  // A paint that invalidated the control is not one to replay.
  if (TPaintMemo::KeyOf(Target, Out, Q->PaintStamp() ^ (Q->PaintLooksDigest() * 0x9E3779B1u), Q->PaintAlpha) == Key)
    Memo.End(Target, Out);
}

// What of an item is painted: its box within the area and the pending
// region, and its clip there, a plain rectangle (Exact false) unless its
// visible part or the pending area is not one.
struct TItemClip {
  TRect Box;
  TRegion Clip;
  bool Exact = false;
};

// False when nothing of the item lies in the area and the pending region.
bool ItemClip(const TQuickPaintItem& It, const TRect& Area, const TRegion* Update, TItemClip& Out) {
  if (!IntersectRect(Out.Box, It.Box, Area)) return false;
  Out.Exact = It.HasRegion || (Update && !Update->IsRectangle());
  if (Out.Exact) {
    Out.Clip = It.HasRegion ? It.Region : TRegion(It.Box);
    Out.Clip.Intersect(Area);
    if (Update) Out.Clip.Intersect(*Update);
    if (Out.Clip.IsEmpty()) return false;
    Out.Box = Out.Clip.BoundingBox();
  } else {
    if (Update && !IntersectRect(Out.Box, Out.Box, Update->BoundingBox())) return false;
    Out.Clip = TRegion(Out.Box);
  }
  return true;
}

// Puts the DC's origin at the item's and selects the saved clip narrowed to
// the item's, worked out here and selected in one step.
void SelectItemClip(THandle DC, const TDCState& Saved, TPoint Off, const TRegion& Clip) {
  sys::SetWindowOrigin(DC, Point(Saved.Origin.X - Off.X, Saved.Origin.Y - Off.Y));
  TRegion Device = Clip;
  Device.Offset(-Saved.Origin.X, -Saved.Origin.Y);
  if (Saved.HadClip) Device.Intersect(Saved.Clip);
  if (Device.IsEmpty())
    sys::SelectClipRect(DC, TRect());
  else if (Device.IsRectangle())
    sys::SelectClipRect(DC, Device.BoundingBox());
  else
    sys::SetClipRegion(DC, &Device);
}

void PaintListItems(TWinControl* W, const TQuickPaintList& List, TDIB* Target, THandle DC, const TRect& Area,
                    const TRegion* Update, const TDCState& Saved) {
  // Painting must not see the list change under it: the items are read by
  // index and what an item needs is taken before its control paints.
  const size_t Count = List.Items.size();
  // The DC's origin and clip as they came, put back once when the items
  // are done or one of them fails.
  bool DCChanged = false;
  const THandle SavedClip = DC ? sys::CopyClip(DC) : 0;
  TScopeGuard PutBack([&] {
    if (DCChanged) {
      sys::SetWindowOrigin(DC, Saved.Origin);
      sys::SelectClip(DC, SavedClip);
    }
    sys::DeleteClip(SavedClip);
  });
  for (size_t i = Count; i-- > 0;) {
    if (i >= List.Items.size()) continue;
    const TQuickPaintItem& It = List.Items[i];
    TItemClip Part;
    if (!ItemClip(It, Area, Update, Part)) continue;
    TControl* const C = It.Control;
    const uint32_t ItemKind = It.Kind;
    const TPoint Off = Point(It.OffsetX, It.OffsetY);
    // The DC's origin and clip matter only to a control that draws through
    // the canvas handle; one that draws through the surface alone
    // (qcKeepCanvasHandle) is spared the system calls. They are put back
    // once after the last item (and when a paint fails), since the controls
    // in between that draw through the surface alone never look at the DC.
    if (DC && !(QuickFlagsOf(C) & qcKeepCanvasHandle)) {
      SelectItemClip(DC, Saved, Off, Part.Clip);
      DCChanged = true;
    }
    TRect SavedDibClip;
    const TRect OwnBox = OffsetRect(Part.Box, -Off.X, -Off.Y);
    bool Empty = false;
    if (Target) {
      SavedDibClip = Target->ClipRect();
      Target->MoveOrigin(Off.X, Off.Y);
      Empty = !Target->IntersectClip(OwnBox);
    }
    TScopeGuard Restore([&] {
      if (Target) {
        Target->MoveOrigin(-Off.X, -Off.Y);
        Target->SetClipRect(SavedDibClip);
      }
    });
    TCanvasTarget Bind(C, Target, DC);
    if (Empty) continue;
    if ((QuickFlagsOf(C) & qcPaintByRects) && !(ItemKind & pkChildWindow)) {
      // The front marker survives, so a front pass stays a front pass.
      const uint32_t Kind = ItemKind & (pkSelf | pkFront);
      const TRect Whole = Target ? Target->ClipRect() : OwnBox;
      for (const TRect& R : Part.Clip.Rects()) {
        if (Target) Target->SetClipRect(Meet(OffsetRect(R, -Off.X, -Off.Y), Whole));
        if (!Target || !Target->ClipIsEmpty()) PaintItem(C, Kind);
      }
    } else if (!Part.Exact && Target && !(ItemKind & (pkChildWindow | pkSelf | pkFront))) {
      PaintItemReplayable(C, ItemKind, *Target);
    } else {
      PaintItem(C, ItemKind);
    }
  }
}

void PaintClassic(TWinControl* W, TDIB* Target, THandle DC, const TRect& Area, const TDCState& Saved) {
  std::vector<TControl*> Kids;
  for (TControl* C : W->GraphicChildren())
    if (C->Visible() && !Meet(C->BoundsRect(), Area).IsEmpty()) Kids.push_back(C);
  // The control's own content, without what opaque children cover.
  TRegion Own = Saved.HadClip ? Saved.Clip : TRegion(OffsetRect(Area, -Saved.Origin.X, -Saved.Origin.Y));
  for (TControl* C : Kids)
    if ((C->ControlStyle & csOpaque) || (!Target && (C->ControlStyle & csQuickTransparent)))
      Own.Subtract(OffsetRect(C->BoundsRect(), -Saved.Origin.X, -Saved.Origin.Y));
  sys::SetClipRegion(DC, &Own);
  if (!DC || !sys::GetClipBox(DC).IsEmpty()) {
    TCanvasTarget Bind(W, Target, DC);
    W->PaintWindow(DC);
  }
  sys::SetClipRegion(DC, Saved.HadClip ? &Saved.Clip : nullptr);
  for (TControl* C : Kids) {
    const TRect B = C->BoundsRect();
    sys::SetWindowOrigin(DC, Point(Saved.Origin.X - B.Left, Saved.Origin.Y - B.Top));
    TRegion Clip = Saved.HadClip ? Saved.Clip : TRegion(OffsetRect(Area, -Saved.Origin.X, -Saved.Origin.Y));
    Clip.Intersect(OffsetRect(B, -Saved.Origin.X, -Saved.Origin.Y));
    if (Clip.IsEmpty()) continue;
    sys::SetClipRegion(DC, &Clip);
    TRect SavedDibClip;
    if (Target) {
      SavedDibClip = Target->ClipRect();
      Target->MoveOrigin(B.Left, B.Top);
      Target->IntersectClip(Rect(0, 0, B.Width(), B.Height()));
    }
    C->Perform(WM_PAINT, DC, reinterpret_cast<intptr>(Target));
    if (Target) {
      Target->MoveOrigin(-B.Left, -B.Top);
      Target->SetClipRect(SavedDibClip);
    }
    sys::SetWindowOrigin(DC, Saved.Origin);
    sys::SetClipRegion(DC, Saved.HadClip ? &Saved.Clip : nullptr);
  }
}

}  // namespace

void PaintControlTree(TWinControl* W, TMessage& Message) {
  TQuickControlCanvasEx* Cv = QuickCanvasOf(W);
  if (!Cv) return;
  const uint32_t Flags = QuickFlagsOf(W);
  const bool Buffered = (Flags & qcNoFlicker) || Cv->HasPaintList();
  TDIB* Dib = reinterpret_cast<TDIB*>(Message.LParam);
  THandle DC = static_cast<THandle>(Message.WParam);
  TRect Area;
  TRegion Update;
  bool HasUpdate = false;
  bool Began = false;
  if (Dib) {
    Dib->GetClipRect(Area);
  } else if (DC) {
    if (Buffered && W->HandleAllocated()) {
      Update = sys::GetUpdateRegion(W->Handle());
      HasUpdate = true;
    }
    Area = sys::GetClipBox(DC);
  } else {
    if (!W->HandleAllocated()) return;
    TPoint O;
    if (PaintRootOf(W, O) != W) {
      // The root paints us; the system's request is answered by nothing.
      sys::ValidateRect(W->Handle(), nullptr);
      return;
    }
    if (Buffered) {
      DC = sys::BeginPaint(W->Handle(), Area, Update);
      HasUpdate = true;
    } else {
      DC = sys::BeginPaint(W->Handle(), Area);
    }
    Began = true;
  }
  TScopeGuard End([W, Began] {
    if (Began) sys::EndPaint(W->Handle());
  });
  // A DC-only paint captured no update region worth keeping when empty.
  PaintTreeArea(W, Dib, DC, Area, (HasUpdate && !Update.IsEmpty()) ? &Update : nullptr);
}

void PaintTreeArea(TWinControl* W, TDIB* Dib, THandle DC, const TRect& Area, const TRegion* UpdateClip) {
  TQuickControlCanvasEx* Cv = QuickCanvasOf(W);
  if (!Cv || Area.IsEmpty() || W->IsDestroying()) return;
  const bool Buffered = (QuickFlagsOf(W) & qcNoFlicker) || Cv->HasPaintList();

  TQuickPaintList* List = Cv->HasPaintList() ? &Cv->PaintList() : nullptr;
  if (List && !List->Valid) EnsurePaintList(W);
  if (List && List->LockCount) List = nullptr;

  std::unique_ptr<TScratch> Scratch;
  std::unique_ptr<TDCState> RealDC;
  TDIB* Target = Dib;
  THandle PaintDC = DC;
  if (!Dib && Buffered) {
    // The root's base clip keeps the copy off real child windows; an area
    // it covers whole needs no narrowing (a clip change is not free).
    if (List && List->HasBaseClip && DC && !Covers(List->BaseClip, Area)) {
      RealDC = std::make_unique<TDCState>(DC);
      TRegion Narrow = RealDC->HadClip ? RealDC->Clip : TRegion(Area);
      Narrow.Intersect(List->BaseClip);
      sys::SetClipRegion(DC, &Narrow);
    }
    Scratch = std::make_unique<TScratch>(Area.Width(), Area.Height());
    Target = Scratch->Dib;
    PaintDC = Target->DC();
    if (UpdateClip) {
      TRegion U = *UpdateClip;
      U.Offset(-Area.Left, -Area.Top);
      sys::SetClipRegion(PaintDC, &U);
    }
    sys::SetWindowOrigin(PaintDC, Point(Area.Left, Area.Top));
    Target->MoveOrigin(-Area.Left, -Area.Top);
  }
  {
    TDCState Saved(PaintDC);
    TDIB* OldDib = Cv->DIB;
    Cv->DIB = Target;
    // A failed paint hands the scratch surface back with its origin as it
    // came; a finished one moves it back below, after the DC is reset.
    TScopeGuard Unmove([&] {
      if (Scratch) Target->MoveOrigin(Area.Left, Area.Top);
    });
    TScopeGuard Back([&] { Cv->DIB = OldDib; });
    if (List && !(W->ControlState & csPaintCopy))
      PaintListItems(W, *List, Target, PaintDC, Area, UpdateClip, Saved);
    else
      PaintClassic(W, Target, PaintDC, Area, Saved);
    Unmove.Dismiss();
  }
  if (Scratch) {
    sys::SetClipRegion(PaintDC, nullptr);
    sys::SetWindowOrigin(PaintDC, Point(0, 0));
    Target->MoveOrigin(Area.Left, Area.Top);
    Target->DrawToDC(DC, Area.Left, Area.Top, Rect(0, 0, Area.Width(), Area.Height()));
  }
}

void PaintItem(TControl* C, uint32_t Kind) {
  const int32_t A = C->PaintAlpha;
  if (A >= 256 || (Kind & pkSelf)) {
    RunItemPaint(C, Kind);
    return;
  }
  if (A <= 0) return;
  TQuickControlCanvasEx* Cv = QuickCanvasOf(C);
  TDIB* Cur = Cv ? Cv->DIB : nullptr;
  if (!Cur) return;
  TRect R;
  Cur->GetClipRect(R);
  if (R.IsEmpty()) return;
  TScratch S(R.Width(), R.Height());
  Cur->CopyTo(*S.Dib, 0, 0, R);
  S.Dib->MoveOrigin(-R.Left, -R.Top);
  THandle SDC = S.Dib->DC();
  sys::SetWindowOrigin(SDC, Point(R.Left, R.Top));
  {
    TScopeGuard Back([&] { S.Dib->MoveOrigin(R.Left, R.Top); });
    {
      TCanvasTarget Bind(C, S.Dib, SDC);
      RunItemPaint(C, Kind);
    }
    sys::SetWindowOrigin(SDC, Point(0, 0));
  }
  // The plain mix: A/256 of what the control painted over what lay below.
  S.Dib->BlendTo(*Cur, R.Left, R.Top, Rect(0, 0, R.Width(), R.Height()), -A);
}

void PaintToDIB(TControl* C, TDIB& Dib, int32_t X, int32_t Y) {
  if (!C || C->IsDestroying()) return;
  THandle DC = Dib.DC();
  TDCState Saved(DC);
  sys::SetWindowOrigin(DC, Point(Saved.Origin.X - X, Saved.Origin.Y - Y));
  const TRect SavedClip = Dib.ClipRect();
  Dib.MoveOrigin(X, Y);
  TRect Out;
  C->GetRect_Outside(Out);
  const bool Any = Dib.IntersectClip(Out);
  const TControlState OldState = C->ControlState;
  C->ControlState |= csPaintCopy;
  TScopeGuard Back([&] {
    C->ControlState = OldState;
    Dib.MoveOrigin(-X, -Y);
    Dib.SetClipRect(SavedClip);
  });
  TCanvasTarget Bind(C, &Dib, DC);
  if (Any) PaintBound(C);
}

void PaintTreeToDIB(TControl* C, TDIB& Dib, int32_t X, int32_t Y) {
  TPoint O;
  TWinControl* Root = PaintRootOf(C, O);
  if (!Root || !QuickCanvasOf(Root)) return;
  EnsurePaintList(Root);
  THandle DC = Dib.DC();
  TDCState Saved(DC);
  const int32_t DX = X - O.X, DY = Y - O.Y;
  sys::SetWindowOrigin(DC, Point(Saved.Origin.X - DX, Saved.Origin.Y - DY));
  const TRect SavedClip = Dib.ClipRect();
  Dib.MoveOrigin(DX, DY);
  TMessage M;
  M.Msg = WM_PAINT;
  M.WParam = DC;
  M.LParam = reinterpret_cast<intptr>(&Dib);
  TScopeGuard Back([&] {
    Dib.MoveOrigin(-DX, -DY);
    Dib.SetClipRect(SavedClip);
  });
  PaintControlTree(Root, M);
}

void PaintGraphicControl(TQuickGraphicControl* C, TMessage& M) {
  THandle DC = static_cast<THandle>(M.WParam);
  TDIB* Dib = reinterpret_cast<TDIB*>(M.LParam);
  if ((!DC && !Dib) || C->IsDestroying()) return;
  const uint32_t Flags = C->QuickFlags();
  if (!(Flags & qcNoFlicker)) {
    TCanvasTarget Bind(C, Dib, DC);
    PaintBound(C);
    return;
  }
  const TRect Whole = Rect(0, 0, C->Width(), C->Height());
  TRect Area = Dib ? Whole : Meet(sys::GetClipBox(DC), Whole);
  if (Area.IsEmpty()) return;
  std::unique_ptr<TScratch> Scratch;
  TDIB* Target = Dib;
  THandle PaintDC = DC;
  if (!Dib) {
    Scratch = std::make_unique<TScratch>(Area.Width(), Area.Height());
    Target = Scratch->Dib;
    PaintDC = Target->DC();
    if ((Flags & qcTransparent) && C->Parent()) {
      // The parent's own content first, as the background to paint over.
      TWinControl* P = C->Parent();
      const int32_t PX = Area.Left + C->Left(), PY = Area.Top + C->Top();
      sys::SetWindowOrigin(PaintDC, Point(PX, PY));
      Target->MoveOrigin(-PX, -PY);
      {
        TCanvasTarget Bind(P, Target, PaintDC);
        P->PaintWindow(PaintDC);
      }
      Target->MoveOrigin(PX, PY);
    }
  }
  TDCState Saved(PaintDC);
  if (Scratch) {
    sys::SetWindowOrigin(PaintDC, Point(Area.Left, Area.Top));
    Target->MoveOrigin(-Area.Left, -Area.Top);
  }
  const TRect SavedClip = Target->ClipRect();
  {
    // A failed paint hands the scratch surface back with its origin as it
    // came; a finished one moves it back below, after the DC is reset.
    TScopeGuard Unmove([&] {
      if (Scratch) Target->MoveOrigin(Area.Left, Area.Top);
    });
    TScopeGuard Back([&] { Target->SetClipRect(SavedClip); });
    if (Target->IntersectClip(Area)) {
      TCanvasTarget Bind(C, Target, PaintDC);
      TRegion Rects;
      if ((Flags & qcPaintByRects) && sys::GetClipRegion(DC, Rects)) {
        const TRect Clip = Target->ClipRect();
        for (const TRect& R : Rects.Rects()) {
          Target->SetClipRect(Meet(OffsetRect(R, Saved.Origin.X, Saved.Origin.Y), Clip));
          if (!Target->ClipIsEmpty()) PaintBound(C);
        }
      } else {
        PaintBound(C);
      }
    }
    Unmove.Dismiss();
  }
  if (Scratch) {
    Saved.Restore();
    Target->MoveOrigin(Area.Left, Area.Top);
    sys::SetWindowOrigin(PaintDC, Point(0, 0));
    Target->DrawToDC(DC, Area.Left, Area.Top, Rect(0, 0, Area.Width(), Area.Height()));
  }
}

}  // namespace kp
