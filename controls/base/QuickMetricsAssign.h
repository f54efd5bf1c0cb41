// Giving a control tree its display metrics and rescaling a form to them.
#pragma once
#include "controls/base/QuickDispMetrics.h"

namespace kp {

class TControl;
class TWinControl;

// Sets the metrics of C's toolkit canvas and, for windowed controls, of all
// children below it.
void AssignMetrics(TControl* C, TDispMetrics& Metrics);
// What a windowed toolkit parent does with a newly inserted child: the same,
// except that forms keep their own.
void AssignMetricsToChild(TControl* C, TDispMetrics& Metrics);
// Switches Form's tree to Which (MainMetrics for editors, PopupMetrics for
// popups) and, unless that is 96 PPI, scales the form from 96 to its PPI
// with the paint list locked. Nothing when the form has those metrics.
void ScaleToMetrics(TWinControl* Form, TDispMetrics& Which);

}  // namespace kp
