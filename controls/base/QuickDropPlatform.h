// Files dropped on a window from the shell. QuickDrop_win.cpp is the
// system's (the window's accept-files style, the drop handle's names and
// point, finishing the drop); natively (QuickDrop_native.cpp) a window only
// remembers whether it accepts drops, and no drop ever arrives.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/KP_Types.h"
#include "framework/GraphicsTypes.h"

namespace kp {
namespace sys {

// The longest file name a drop delivers; longer ones are cut.
constexpr int32_t MaxDropName = 260;

void AcceptFiles(THandle Window, bool Accept);
bool AcceptsFiles(THandle Window);
// Every file name of the drop (ANSI, at most MaxDropName characters) and
// the drop point in the client coordinates of the window that got it.
void ReadDrop(uintptr Drop, std::vector<std::u16string>& Names, TPoint& Point);
// Frees the drop handle.
void FinishDrop(uintptr Drop);

}  // namespace sys
}  // namespace kp
