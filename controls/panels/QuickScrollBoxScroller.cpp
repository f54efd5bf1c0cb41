// The panel's number bars: their parts, their look in each scroller style
// and the presses and drags that move the panel.
#include "controls/panels/QuickScrollBoxScroller.h"

#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/base/QuickFlags.h"
#include "controls/base/QuickTimers.h"
#include "framework/Messages.h"
#include "framework/WindowPlatform.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/frames/FramePaint.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {

// Scroll buttons repeat after this long, then at the second interval.
constexpr int32_t kFirstRepeatMs = 240, kRepeatMs = 30;

bool Inside(const TRect& R, TPoint P) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

// Along the bar: start and end of a rectangle.
int32_t Lo(const TRect& R, bool H) { return H ? R.Left : R.Top; }
int32_t Hi(const TRect& R, bool H) { return H ? R.Right : R.Bottom; }
TRect Span(const TRect& Bar, bool H, int32_t A, int32_t B) {
  return H ? Rect(A, Bar.Top, B, Bar.Bottom) : Rect(Bar.Left, A, Bar.Right, B);
}

uint32_t Px(uint32_t C, int32_t Alpha = 255) { return (ColorToOpaquePixel(C) & 0xFFFFFF) | (uint32_t(Alpha) << 24); }

// A classic frame on the surface. Where the system draws it, it draws
// through the surface's device context, whose origin and clip are those of
// whichever control last drew through it (a panel keeps its canvas handle
// and leaves them alone): for the call they are this surface's.
void ClassicFrameOn(TDIB& D, TBtnFrameStyle Style, const TRect& R, bool Down, const TShadeRec& Shade, int32_t LW) {
  const THandle DC = D.DC();
  if (!DC) {
    PaintClassicFrame(Style, D, R, Down, Shade, LW);
    return;
  }
  const TPoint Origin = sys::GetWindowOrigin(DC);
  const THandle Clip = sys::CopyClip(DC);
  auto Restore = [&] {
    sys::SelectClip(DC, Clip);
    sys::DeleteClip(Clip);
    sys::SetWindowOrigin(DC, Origin);
  };
  sys::SetWindowOrigin(DC, Point(-D.OriginX(), -D.OriginY()));
  sys::SelectClipRect(DC, OffsetRect(D.ClipRect(), D.OriginX(), D.OriginY()));
  try {
    PaintClassicFrame(Style, D, R, Down, Shade, LW);
  } catch (...) {
    Restore();
    throw;
  }
  Restore();
}

}  // namespace

TScrollerPart TScrollerParts::PartAt(TPoint P) const {
  if (Inside(ArrowLow, P)) return spArrowLow;
  if (Inside(ArrowHigh, P)) return spArrowHigh;
  if (Inside(Handle, P)) return spHandle;
  if (!Inside(Track, P)) return spNone;
  const bool H = Track.Width() > Track.Height() ? true : false;
  const int32_t At = H ? P.X : P.Y;
  return At < Lo(Handle, H) ? spPageLow : spPageHigh;
}

bool ScrollerHasArrows(TQuickScrollerStyle Style) { return Style == ssDefault || Style == ssArrowEnds; }

TScrollerParts ScrollerPartsOf(const TRect& Bar, bool H, TQuickScrollerStyle Style, int32_t Range, int32_t Page,
                               int32_t Pos, int32_t MinHandle) {
  TScrollerParts P;
  const int32_t Thick = H ? Bar.Height() : Bar.Width();
  int32_t A = Lo(Bar, H), B = Hi(Bar, H);
  if (ScrollerHasArrows(Style) && B - A >= 3 * Thick) {
    P.ArrowLow = Span(Bar, H, A, A + Thick);
    P.ArrowHigh = Span(Bar, H, B - Thick, B);
    A += Thick;
    B -= Thick;
  }
  P.Track = Span(Bar, H, A, B);
  const int32_t Len = B - A;
  if (Len <= 0 || Range <= 0 || Page <= 0) return P;
  const int64_t Total = int64_t(Page) + Range;
  int32_t HLen = static_cast<int32_t>(int64_t(Len) * Page / Total);
  // A pulled end squeezes the handle by the overshoot.
  const int32_t Over = Pos < 0 ? -Pos : (Pos > Range ? Pos - Range : 0);
  HLen -= static_cast<int32_t>(int64_t(Len) * Over / Total);
  HLen = std::min(Len, std::max(HLen, std::min(MinHandle, Len)));
  const int32_t Free = Len - HLen;
  const int32_t At = A + static_cast<int32_t>(int64_t(Free) * std::clamp(Pos, 0, Range) / Range);
  P.Handle = Span(Bar, H, At, At + HLen);
  return P;
}

int32_t ScrollerPosForDrag(const TScrollerParts& Parts, bool H, int32_t Range, int32_t StartPos, int32_t Delta) {
  const int32_t Free = (Hi(Parts.Track, H) - Lo(Parts.Track, H)) - (Hi(Parts.Handle, H) - Lo(Parts.Handle, H));
  if (Free <= 0) return StartPos;
  const int64_t P = StartPos + static_cast<int64_t>(std::llround(double(Delta) * Range / Free));
  return static_cast<int32_t>(std::clamp<int64_t>(P, 0, Range));
}

TQuickScrollBoxScroller::TQuickScrollBoxScroller(TCustomVectorPanel* Panel, bool Horizontal)
    : TQuickCustomControl(Panel), FPanel(Panel), FHorizontal(Horizontal) {
  // The bar stays at its edge while the children scroll past it, and its
  // own size is not content.
  SetQuickFlags(FQuickFlags | qcNoScroll | qcTransparent);
  SetVisible(false);
  SetParent(Panel);
}

TQuickScrollBoxScroller::~TQuickScrollBoxScroller() {
  CancelSharedTimerFor(this);
  AnimStopAll(this);
}

TRect TQuickScrollBoxScroller::BarRect() const {
  // The vertical bar also covers the corner where the two bars meet.
  const int32_t Corner = !FHorizontal && FPanel->ScrollerShown(true) ? FPanel->HScroller()->Height() : 0;
  return Rect(0, 0, FWidth, std::max(0, FHeight - Corner));
}

TScrollerParts TQuickScrollBoxScroller::Parts() const {
  const TDispMetrics& M = MetricsOf(this);
  return ScrollerPartsOf(BarRect(), FHorizontal, FPanel->ScrollerStyle,
                         FPanel->ScrollRange(FHorizontal), FPanel->ScrollPage(FHorizontal),
                         FPanel->ScrollPos(FHorizontal), M.ScaleRound(12));
}

void TQuickScrollBoxScroller::StepPart(TScrollerPart Part) {
  const int32_t Line = FPanel->ScrollLine(FHorizontal), Page = FPanel->ScrollPage(FHorizontal);
  int32_t D = 0;
  switch (Part) {
    case spArrowLow: D = -Line; break;
    case spArrowHigh: D = Line; break;
    case spPageLow: D = -Page; break;
    case spPageHigh: D = Page; break;
    default: return;
  }
  FPanel->ScrollByUser(FHorizontal ? D : 0, FHorizontal ? 0 : D, true);
}

void TQuickScrollBoxScroller::RepeatTick(void*) {
  if (FPressed == spNone || FPressed == spHandle) {
    CancelSharedTimer(MakeNotify<&TQuickScrollBoxScroller::RepeatTick>(this));
    return;
  }
  // A page press stops once the handle has come under the mouse.
  const TScrollerPart Now = Parts().PartAt(FLastMouse);
  if (Now == FPressed) StepPart(FPressed);
  if (SharedTimer()) SharedTimer()->SetInterval(kRepeatMs);
}

void TQuickScrollBoxScroller::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TQuickCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FLastMouse = Point(X, Y);
  const TScrollerParts P = Parts();
  FPressed = P.PartAt(FLastMouse);
  if (FPressed == spHandle) {
    FDragStart = FHorizontal ? X : Y;
    FDragStartPos = FPanel->ScrollPos(FHorizontal);
    FPanel->StopScrollMotion();
  } else if (FPressed != spNone) {
    StepPart(FPressed);
    ScheduleSharedTimer(kFirstRepeatMs, MakeNotify<&TQuickScrollBoxScroller::RepeatTick>(this));
  }
  Invalidate();
}

void TQuickScrollBoxScroller::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TQuickCustomControl::MouseMove(Shift, X, Y);
  FLastMouse = Point(X, Y);
  if (FPressed == spHandle) {
    const int32_t Pos = ScrollerPosForDrag(Parts(), FHorizontal, FPanel->ScrollRange(FHorizontal), FDragStartPos,
                                           (FHorizontal ? X : Y) - FDragStart);
    FPanel->ScrollToUser(FHorizontal, Pos);
    return;
  }
  if (FPressed == spNone) SetHot(Parts().PartAt(FLastMouse));
}

void TQuickScrollBoxScroller::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TQuickCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  CancelSharedTimer(MakeNotify<&TQuickScrollBoxScroller::RepeatTick>(this));
  const bool WasHandle = FPressed == spHandle;
  FPressed = spNone;
  if (WasHandle) FPanel->ScrollSettled();
  Invalidate();
}

void TQuickScrollBoxScroller::SetHot(TScrollerPart Part) {
  if (Part == FHot) return;
  FHot = Part;
  Invalidate();
}

void TQuickScrollBoxScroller::WndProc(TMessage& M) {
  TQuickCustomControl::WndProc(M);
  if (M.Msg == CM_MOUSELEAVE) SetHot(spNone);
}

void TQuickScrollBoxScroller::Paint() {
  TDIB* D = QuickCanvas()->DIB;
  if (!D || D->ClipIsEmpty()) return;
  const TDispMetrics& M = MetricsOf(this);
  const TQuickScrollerStyle S = FPanel->ScrollerStyle;
  const uint32_t Base = static_cast<uint32_t>(FPanel->ScrollerColor()) & 0xFFFFFF;
  const TRect Bar = BarRect();
  const TScrollerParts P = Parts();
  // The corner below the bar: the panel's ground.
  if (Bar.Bottom < FHeight)
    D->FillRect(Rect(0, Bar.Bottom, FWidth, FHeight), Px(static_cast<uint32_t>(FPanel->BackColor()) & 0xFFFFFF));
  const bool Opaque = S == ssSimpleOpaque || S == ssSoberOpaque;
  const bool Sober = S == ssSober || S == ssSoberOpaque;
  const int32_t T = M.ThinLineWidth;
  // The ground: opaque styles cover the bar in the scroller colour, the
  // others in the panel's own (the children end at the view), and the
  // transparent style leaves what is behind. Then the plain ones shade a
  // track.
  if (Opaque)
    D->FillRect(Bar, Px(Base));
  else if (S != ssSimpleTransparent)
    D->FillRect(Bar, Px(static_cast<uint32_t>(FPanel->BackColor()) & 0xFFFFFF));
  if (Opaque) {
  } else if (S == ssRoundedEnds)
    D->FillRoundRect(P.Track, std::min(P.Track.Width(), P.Track.Height()) / 2, Px(AddBrightness(Base, -24)), 160,
                     true, true, true, true);
  else if (S == ssSimple || S == ssDefault || S == ssArrowEnds)
    D->FillRect(P.Track, Px(AddBrightness(Base, -20)), 128);
  if (Sober) {
    // One line between the bar and the view.
    const TRect L = FHorizontal ? Rect(0, 0, FWidth, T) : Rect(0, 0, T, FHeight);
    D->FillRect(L, Px(ContrastColor(Base, Base, 40, 40)));
  }
  // The arrows: a square button each, framed in the panel's
  // ScrollerBtnStyle, with a chevron.
  const float Thick = static_cast<float>(FHorizontal ? FHeight : FWidth);
  const TBtnFrameStyle BtnStyle = FPanel->ScrollerBtnStyle();
  auto Arrow = [&](const TRect& R, bool Low, TScrollerPart Part) {
    if (R.IsEmpty()) return;
    const int32_t Lift = FPressed == Part ? 48 : (FHot == Part ? 32 : 16);
    if (BtnStyle >= FS_Classic3D && BtnStyle <= FS_ClassicFlatOld) {
      TShadeRec Shade;
      InitShade(Shade, Base, 86);
      ClassicFrameOn(*D, BtnStyle, R, FPressed == Part, Shade, M.LineWidth);
    } else if (BtnStyle >= FS_Sober) {
      TFrameDesc F;
      F.FrameColor = AddBrightness(Base, Lift);
      F.OutlineColor = static_cast<uint32_t>(FPanel->BackColor()) & 0xFFFFFF;
      F.SecondColor = F.FrameColor;
      F.Amount = FPressed == Part ? 1.0f : (FHot == Part ? 0.5f : 0.0f);
      F.Left = static_cast<float>(R.Left);
      F.Top = static_cast<float>(R.Top);
      F.Right = static_cast<float>(R.Right);
      F.Bottom = static_cast<float>(R.Bottom);
      SetAllCorners(F.Corners, BC_Rounded_Light);
      F.FrameStyle = BtnStyle;
      F.Metrics = TFrameMetrics::From(M);
      PaintVectorFrame(F, *D);
    } else if (S == ssDefault) {
      D->FillRect(R, Px(AddBrightness(Base, Lift)));
    }
    const float CX = (R.Left + R.Right) / 2.0f, CY = (R.Top + R.Bottom) / 2.0f;
    const float Angle = FHorizontal ? (Low ? 3.14159265f : 0.0f) : (Low ? 1.5707963f : -1.5707963f);
    DrawChevron(*D, Px(AddBrightness(Base, 96 + Lift)), 0, CX, CY, Thick * 0.45f, 0.7f, M.ThinLineWidthF, Angle);
  };
  Arrow(P.ArrowLow, true, spArrowLow);
  Arrow(P.ArrowHigh, false, spArrowHigh);
  if (P.Handle.IsEmpty()) return;
  // The handle, inset across the bar.
  const int32_t Lift = FPressed == spHandle ? 96 : (FHot == spHandle ? 72 : 48);
  const int32_t Inset = Sober ? M.ScaleRound(3) : (S == ssRoundedEnds ? M.ScaleRound(2) : M.ScaleRound(4));
  TRect H = P.Handle;
  if (FHorizontal) {
    H.Top += Inset;
    H.Bottom -= Inset;
  } else {
    H.Left += Inset;
    H.Right -= Inset;
  }
  if (H.IsEmpty()) return;
  const uint32_t Fill = Px(AddBrightness(Base, Lift));
  if (Sober) {
    D->FillRect(H, Px(AddBrightness(Base, Lift / 2)));
    D->FrameRect(H, Fill, 256, T);
  } else {
    const int32_t Radius = S == ssArrowEnds || S == ssDefault ? M.ScaleRound(2) : std::min(H.Width(), H.Height()) / 2;
    D->FillRoundRect(H, Radius, Fill, 256, true, true, true, true);
  }
}

}  // namespace kp
