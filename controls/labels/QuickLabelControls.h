// The toolkit's small controls: the label, the paint box and the bordered
// control, with the border widths they share.
#pragma once
#include "controls/labels/QuickBorderWidths.h"
#include "controls/labels/QuickBorderedControl.h"
#include "controls/labels/QuickColors.h"
#include "controls/labels/QuickLabel.h"
#include "controls/labels/QuickPaintBox.h"
