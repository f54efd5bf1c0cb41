#include "plugin/EditorHosting.h"

#include <algorithm>

#include "base/ScopeGuard.h"
#include "base/Utf8.h"
#include "controls/base/QuickControls.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickTimers.h"
#include "framework/Application.h"
#include "framework/Hints.h"
#include "framework/Menus.h"
#include "framework/WindowPlatform.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "plugin/KP_HostServices.h"
#include "plugin/KP_PlugClass.h"
#include "plugin/PlugHelper.h"

namespace kp {

void QFV_CALL EditorIdleFrame(void* Instance) {
  // The clock's callbacks must not throw into the clock.
  GuardHostCallVoid([&] { static_cast<TStdKestroPlug*>(Instance)->EditorIdle(); });
}

void QFV_CALL PollHintFrame(void* Helper) {
  GuardHostCallVoid([&] { static_cast<TPlugHelper*>(Helper)->PollHint(); });
  // This frame runs exactly while editors are shown: it brings the idle
  // time meanwhile, in place of the message hook.
  FrameIdle();
}

bool InstanceOwnsControl(TStdKestroPlug* P, const TControl* C) {
  if (!P || !C) return false;
  if (P->EditorForm() && P->EditorForm()->FormComponent() == C->Owner()) return true;
  if (P->EditorHandle == 0) return false;
  const TWinControl* W = dynamic_cast<const TWinControl*>(C);
  if (!W) W = C->Parent();
  if (!W || !W->HandleAllocated()) return false;
  for (THandle h = const_cast<TWinControl*>(W)->Handle(); h != 0; h = sys::GetParent(h))
    if (h == P->EditorHandle) return true;
  return false;
}

namespace {

// The control a preview shows: the editor form when it is a windowed
// toolkit control, else its first child (in child order) that is one, else
// the form itself.
TControl* PreviewControl(TWinControl* Form) {
  if (dynamic_cast<TQuickWinControl*>(Form)) return Form;
  for (int32_t i = 0; i < Form->ControlCount(); ++i)
    if (TControl* K = Form->Controls(i); dynamic_cast<TQuickWinControl*>(K)) return K;
  return Form;
}

}  // namespace

void TakeEditorPreview(TStdKestroPlug* P, TEditorPreview* Record) {
  if (!P || P->EditorHandle == 0 || !Record || Record->Width != 0) return;
  // A hidden editor has no window on the screen to show: as without one,
  // the request is ignored (its paint would be no picture of anything).
  TWinControl* Form = FindControl(P->EditorHandle);
  if (!Form || !sys::IsVisible(P->EditorHandle)) return;
  P->SetPreviewTaken();
  TControl* C = PreviewControl(Form);
  const int32_t w = std::max(0, std::min(C->Width(), Record->MaxWidth));
  const int32_t h = std::max(0, std::min(C->Height(), Record->MaxHeight));
  Record->Width = w;
  Record->Height = h;
  if (w == 0 || h == 0 || !Record->Bits) return;
  TDIB* Dib = AcquireScratchDIB(w, h, false);
  TScopeGuard Release([Dib] { ReleaseScratchDIB(Dib); });
  // What the window shows around a control that leaves its corners
  // open: the form's own colour, never the surface's old contents.
  Dib->FillRect(Rect(0, 0, w, h), ColorToOpaquePixel(uint32_t(ColorToRGB(Form->Color()))), 256);
  PaintTreeToDIB(C, *Dib, 0, 0);
  auto* Out = static_cast<uint8_t*>(Record->Bits);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* Row = Out + static_cast<size_t>(h - 1 - y) * 3 * w;  // bottom row first
    const uint32_t* Src = Dib->PixelWord(0, y);
    for (int32_t x = 0; x < w; ++x) {
      Row[3 * x + 0] = static_cast<uint8_t>(Src[x]);
      Row[3 * x + 1] = static_cast<uint8_t>(Src[x] >> 8);
      Row[3 * x + 2] = static_cast<uint8_t>(Src[x] >> 16);
    }
  }
}

void BuildHostParamMenu(TStdKestroPlug* Plugin, TMenuItem* Root, int32_t ParamIndex, TNotifyEvent OnClick,
                        int32_t FixedCount) {
  if (!Plugin || !Root) return;
  FixedCount = std::max(0, FixedCount);
  if (FixedCount > 0 && FixedCount <= Root->Count() && Root->Items(FixedCount - 1)->IsLine())
    Root->Items(FixedCount - 1)->Visible = false;
  for (int32_t i = Root->Count() - 1; i >= FixedCount; --i) delete Root->Items(i);
  // A host that never ends its list would grow the menu forever.
  constexpr int32_t kMaxEntries = 1024;
  for (int32_t n = 0; n < kMaxEntries; ++n) {
    const auto* E = reinterpret_cast<const THostMenuEntry*>(Plugin->HostRequest(hrParamMenuEntry, ParamIndex, n));
    if (!E) break;
    auto* Item = new TMenuItem(nullptr);  // freed by Root, or by the next call
    Item->Caption = E->Caption ? Utf8ToUtf16(E->Caption) : std::u16string();
    Item->Tag = n;
    Item->Checked = (E->Flags & 2) != 0;
    Item->Enabled = (E->Flags & 1) == 0;
    Item->OnClick = OnClick;
    Root->Add(Item);
  }
}

}  // namespace kp
