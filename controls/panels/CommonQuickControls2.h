// The toolkit's containers and choosers in one include: titled panels and
// sheets with their tab selector, and the combo box.
#pragma once
#include "controls/menus/QuickCombo.h"
#include "controls/panels/QuickTabSelector.h"
#include "controls/panels/VectorPanel.h"
