/*
 * Walks a control tree to hand each toolkit canvas a pointer to shared metrics, then scales the
 * form to match; the canvases keep that pointer, so the metrics object must outlive them.
 */
#include "controls/base/QuickMetricsAssign.h"

#include "base/ScopeGuard.h"
#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickPaintRoot.h"
#include "framework/Form.h"

namespace kp {

void AssignMetrics(TControl* C, TDispMetrics& Metrics) {
  if (TQuickControlCanvasEx* Cv = QuickCanvasOf(C)) Cv->Metrics = &Metrics;
  if (auto* W = dynamic_cast<TWinControl*>(C))
    for (int32_t i = 0; i < W->ControlCount(); ++i) AssignMetrics(W->Controls(i), Metrics);
}

void AssignMetricsToChild(TControl* C, TDispMetrics& Metrics) {
  if (dynamic_cast<TCustomForm*>(C)) return;
  AssignMetrics(C, Metrics);
}

void ScaleToMetrics(TWinControl* Form, TDispMetrics& Which) {
  TQuickControlCanvasEx* Cv = QuickCanvasOf(Form);
  if (Cv && Cv->Metrics == &Which) return;
  AssignMetrics(Form, Which);
  if (Which.PPI == 96) return;
  {
    LockPaintList(Form);
    TScopeGuard Unlock([Form] { UnlockPaintList(Form); });
    Form->ScaleBy(Which.PPI, 96);
  }
  // Scaling moved the controls, so the list built earlier no longer fits; the next EnsurePaintList
  // rebuilds it.
  MarkPaintListStale(Form);
}

}  // namespace kp
