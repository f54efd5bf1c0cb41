// The platform's editor window for kphost (Windows).
#pragma once
#include <memory>

#include "host/EditorHostWindow.h"

namespace kp {

std::unique_ptr<TEditorHostWindow> CreateEditorHostWindow();
// The display's logical pixels per inch.
int32_t ScreenPixelsPerInch();

}  // namespace kp
