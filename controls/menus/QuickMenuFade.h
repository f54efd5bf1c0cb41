// Fading out a chosen item: the window that showed it keeps only a snapshot
// of that row on screen and fades it while the rest of the menu closes. The
// window then belongs to no menu (a menu may be freed meanwhile): it is the
// process's, listed here, until it has faded and frees itself.
#pragma once
#include <cstdint>

namespace kp {

class TQuickPopupMenuWindow;

// How long the chosen row takes to fade, in ms (a negative time: no fade).
constexpr int32_t ChosenItemFadeTime = 1152;

// The opacity t ms after a row of opacity A was chosen: it falls fast at
// first and slowly at the end, A at 0 and 0 from the fade time on.
int32_t ChosenItemOpacity(int32_t A, int32_t Ms);

// The windows fading out a chosen item now.
int32_t FadingMenuWindowCount();
void AdoptFadingMenuWindow(TQuickPopupMenuWindow* W);
// Called by a fading window that is freed.
void ForgetFadingMenuWindow(TQuickPopupMenuWindow* W);
// Frees every fading window at once (before the toolkit shuts down).
void FreeFadingMenuWindows();

}  // namespace kp
