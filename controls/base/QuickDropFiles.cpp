// The file drop of TExtraQuickCustomControl: the window accepts drops while
// the event is assigned; a drop hands every name and the point to the event
// and is finished even when the event fails.
#include <vector>

#include "controls/base/QuickControls.h"
#include "controls/base/QuickDropPlatform.h"

namespace kp {

KP_BEGIN_MESSAGES(TExtraQuickCustomControl, TQuickCustomControl)
KP_MESSAGE(WM_DROPFILES, WMDropFiles)
KP_END_MESSAGES(TExtraQuickCustomControl, TQuickCustomControl)

void TExtraQuickCustomControl::SetOnDropFiles(TDropFilesEvent Value) {
  OnDropFiles = Value;
  if (FHandle) sys::AcceptFiles(FHandle, static_cast<bool>(Value));
}

void TExtraQuickCustomControl::CreateWnd() {
  TQuickCustomControl::CreateWnd();
  if (OnDropFiles) sys::AcceptFiles(FHandle, true);
}

void TExtraQuickCustomControl::WMDropFiles(TMessage& M) {
  struct TFinish {
    uintptr Drop;
    ~TFinish() { sys::FinishDrop(Drop); }
  } Finish{M.WParam};
  M.Result = 0;
  if (!OnDropFiles) return;
  std::vector<std::u16string> Names;
  TPoint P;
  sys::ReadDrop(M.WParam, Names, P);
  TStringList List;
  for (const auto& N : Names) List.Add(N);
  OnDropFiles(this, List, P);
}

}  // namespace kp
