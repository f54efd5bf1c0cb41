// The toolkit's button family: the base with its states, FX and popup
// mechanics, the push/toggle button, the check boxes and the system button.
#pragma once
#include "controls/buttons/CustomQuickBtn.h"
#include "controls/buttons/QuickBtn.h"
#include "controls/buttons/QuickBtnTypes.h"
#include "controls/buttons/VectorCheckBox.h"
