#include "editor/SynthForm.h"

#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickMetricsAssign.h"
#include "editor/SynthLayout.h"

namespace kp {

namespace {

struct TAreaRow {
  TSynthPanelArea* TSynthEditorForm::*Field;
  int32_t Left, Top, Width, Height;
  TAnchors Anchors;
};

// Creation order: later areas lie above earlier ones.
const TAreaRow kAreas[] = {
    {&TSynthEditorForm::CommentsSheet, 7, 98, 507, 83, akLeft | akTop | akBottom},
    {&TSynthEditorForm::LFOPanel, 203, 7, 311, 83, akLeft | akTop},
    {&TSynthEditorForm::PeakPanel, 7, 7, 188, 83, akLeft | akTop},
};

}  // namespace

TSynthEditorForm::TSynthEditorForm(TComponent* AOwner) : TPluginSupportForm(AOwner) {
  Caption = u"SynthForm";
  SetBorderStyle(bsNone);
  SetBounds(0, 0, kSynthFormWidth, kSynthFormHeight);
  SetClientWidth(kSynthFormWidth);
  SetClientHeight(kSynthFormHeight);
  SetColor(kSynthFormColor);
  for (const TAreaRow& R : kAreas) {
    auto* A = new TSynthPanelArea(this);
    A->SetBounds(R.Left, R.Top, R.Width, R.Height);
    A->SetColor(kSynthPanelColor);
    A->SetAnchors(R.Anchors);
    A->SetParent(this);
    this->*R.Field = A;
  }
  // The graph lies on the sheet, 7 pixels inside it on every side.
  MeterVisual = new TSynthMeterArea(this);
  MeterVisual->SetBounds(7 + 7, 98 + 7, 493, 69);
  MeterVisual->SetColor(kMeterLiveColor);
  MeterVisual->SetAnchors(akLeft | akTop | akBottom);
  MeterVisual->Hint = u"|^^Click to freeze^Output meter graph";
  MeterVisual->SetParent(this);
  OnCreate = MakeNotify<&TSynthEditorForm::FormCreate>(this);
}

void TSynthEditorForm::SetPlug(TTestPlug* P) {
  FPlug = P;
  MeterVisual->Plug = P;
}

void TSynthEditorForm::FormCreate(void*) {
  MeterLive = true;
  // The layout is at 96 PPI; the toolkit rescales the whole tree to the
  // editor display metrics.
  ScaleToMetrics(this, MainMetrics());
}

TSynthEditorForm* CreateSynthEditorForm() { return CreateForm<TSynthEditorForm>(nullptr); }

}  // namespace kp
