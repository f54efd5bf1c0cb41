/*
 * Keeps the process-wide list of menu windows that are fading out a chosen row, and computes that
 * row's opacity. Adopting a window twice lists it once.
 */
#include "controls/menus/QuickMenuFade.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/KPMath.h"
#include "controls/menus/QuickPopup.h"

namespace kp {

namespace {

std::vector<TQuickPopupMenuWindow*>& Fading() {
  static std::vector<TQuickPopupMenuWindow*> List;
  return List;
}

}  // namespace

int32_t ChosenItemOpacity(int32_t A, int32_t Ms) {
  if (ChosenItemFadeTime <= 0 || Ms >= ChosenItemFadeTime) return 0;
  const double Left = 1.0 - double(std::max(0, Ms)) / ChosenItemFadeTime;
  // Left runs from 1 to 0, so the power falls from 5001 to 1: for A 255 at 576 ms, Left is 0.5 and
  // the result is 4.
  return std::max(0, Round((std::pow(5001.0, Left) - 1) * A / 5000));
}

int32_t FadingMenuWindowCount() { return static_cast<int32_t>(Fading().size()); }

void AdoptFadingMenuWindow(TQuickPopupMenuWindow* W) {
  if (std::find(Fading().begin(), Fading().end(), W) == Fading().end()) Fading().push_back(W);
}

void ForgetFadingMenuWindow(TQuickPopupMenuWindow* W) {
  auto& L = Fading();
  L.erase(std::remove(L.begin(), L.end(), W), L.end());
}

void FreeFadingMenuWindows() {
  while (!Fading().empty()) delete Fading().back();  // each forgets itself
}

}  // namespace kp
