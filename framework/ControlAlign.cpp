// Alignment of a windowed control's children, by the familiar rules: top
// aligned controls stack downwards from the top, bottom aligned upwards from
// the bottom, then left and right ones in the band that is left, and client
// aligned ones fill the rest. Within one kind, controls keep their order of
// position; the control that asked for the realignment wins a tie, so a
// control dragged to a new place stays there. With AlignWithMargins a
// control's margins are kept free around it. Controls without alignment
// follow their right and bottom anchors.
#include <algorithm>
#include <vector>

#include "base/ScopeGuard.h"
#include "framework/WinControl.h"

namespace kp {

namespace {

// True when A belongs before B in the stacking order of Align.
bool InsertBefore(const TControl* A, const TControl* B, TAlign Align) {
  switch (Align) {
    case alTop: return A->Top() < B->Top();
    case alBottom: return A->Top() + A->Height() > B->Top() + B->Height();
    case alLeft: return A->Left() < B->Left();
    case alRight: return A->Left() + A->Width() > B->Left() + B->Width();
    default: return false;
  }
}

}  // namespace

TRect TWinControl::GetAdjustedClientRect() const {
  TRect R = GetClientRect();
  return Rect(R.Left + FPadding.Left, R.Top + FPadding.Top, R.Right - FPadding.Right,
              R.Bottom - FPadding.Bottom);
}

void TWinControl::EnableAlign() {
  if (FAlignLevel > 0 && --FAlignLevel == 0 && (ControlState & csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* AControl) {
  if (IsDestroying()) return;
  if (FAlignLevel > 0 || FInAlign) {
    ControlState |= csAlignmentNeeded;
    return;
  }
  DisableAlign();
  FInAlign = true;
  TScopeGuard Done([this] {
    FInAlign = false;
    FAlignLevel--;
  });
  TRect R = GetAdjustedClientRect();
  AlignControls(AControl, R);
  ControlState &= ~csAlignmentNeeded;
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  // Anchored controls first: they keep their distances to the client edges.
  TRect Client = GetClientRect();
  for (int32_t i = 0; i < ControlCount(); ++i) {
    TControl* C = Controls(i);
    if (C->FAlign != alNone) continue;
    TAnchors A = C->FAnchors;
    if ((A & (akRight | akBottom)) == 0 || C == AControl) continue;
    int32_t L = C->FLeft, T = C->FTop, W = C->FWidth, H = C->FHeight;
    if ((A & akRight) && C->FAnchorRight >= 0) {
      if (A & akLeft)
        W = std::max(0, Client.Right - C->FAnchorRight - L);
      else
        L = Client.Right - C->FAnchorRight - W;
    }
    if ((A & akBottom) && C->FAnchorBottom >= 0) {
      if (A & akTop)
        H = std::max(0, Client.Bottom - C->FAnchorBottom - T);
      else
        T = Client.Bottom - C->FAnchorBottom - H;
    }
    C->SetBounds(L, T, W, H);
  }
  for (TAlign A : {alTop, alBottom, alLeft, alRight, alClient, alCustom}) DoAlign(A, Rect, AControl);
}

void TWinControl::DoAlign(TAlign AAlign, TRect& Rect, TControl* AControl) {
  std::vector<TControl*> List;
  if (AControl && AControl->FParent == this && AControl->FAlign == AAlign && AControl->FVisible)
    List.push_back(AControl);
  for (int32_t i = 0; i < ControlCount(); ++i) {
    TControl* C = Controls(i);
    if (C == AControl || C->FAlign != AAlign || !C->FVisible) continue;
    size_t J = 0;
    while (J < List.size() && !InsertBefore(C, List[J], AAlign)) ++J;
    List.insert(List.begin() + static_cast<std::ptrdiff_t>(J), C);
  }
  for (TControl* C : List) {
    TMargins M = C->FAlignWithMargins ? C->FMargins : TMargins{0, 0, 0, 0};
    // The space the control takes, margins included.
    int32_t W = C->FWidth + M.Left + M.Right;
    int32_t H = C->FHeight + M.Top + M.Bottom;
    TRect Box;
    switch (AAlign) {
      case alTop:
        Box = kp::Rect(Rect.Left, Rect.Top, Rect.Right, Rect.Top + H);
        Rect.Top += H;
        break;
      case alBottom:
        Box = kp::Rect(Rect.Left, Rect.Bottom - H, Rect.Right, Rect.Bottom);
        Rect.Bottom -= H;
        break;
      case alLeft:
        Box = kp::Rect(Rect.Left, Rect.Top, Rect.Left + W, Rect.Bottom);
        Rect.Left += W;
        break;
      case alRight:
        Box = kp::Rect(Rect.Right - W, Rect.Top, Rect.Right, Rect.Bottom);
        Rect.Right -= W;
        break;
      case alClient:
        Box = Rect;
        break;
      default:
        continue;  // custom alignment places itself
    }
    int32_t BW = std::max(0, Box.Width() - M.Left - M.Right);
    int32_t BH = std::max(0, Box.Height() - M.Top - M.Bottom);
    C->SetBounds(Box.Left + M.Left, Box.Top + M.Top, BW, BH);
  }
}

}  // namespace kp
