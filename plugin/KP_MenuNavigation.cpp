/*
 * Turns a host control code and its amount into at most one key press and hands it to the open
 * menu through the installed hook, a single shared pointer that this code does not own.
 */
#include "plugin/KP_MenuNavigation.h"

namespace kp {

namespace {
const TOpenMenuHook* gHook = nullptr;
}

void SetOpenMenuHook(const TOpenMenuHook* Hook) { gHook = Hook; }
const TOpenMenuHook* OpenMenuHook() { return gHook; }

uint16_t MenuNavigationKey(intptr Code, intptr Value, bool& Known) {
  Known = true;
  switch (Code) {
    case 0:
    case 1:
    case 3:
    case 7:
      // Wheel-like codes: the sign of the amount picks the direction.
      if (Value == 0) return 0;
      return Value >= 1 ? kVkDown : kVkUp;
    case 10:
      return Value >= 1 ? kVkReturn : 0;
    case 11:
      return Value >= 1 ? kVkEscape : 0;
    case 13:
    case 40:
      return Value >= 1 ? kVkUp : 0;
    case 14:
    case 41:
      return Value >= 1 ? kVkDown : 0;
    case 42:
      return Value >= 1 ? kVkLeft : 0;
    case 43:
      return Value >= 1 ? kVkRight : 0;
    default:
      Known = false;
      return 0;
  }
}

intptr NavigateOpenMenu(intptr Code, intptr Value) {
  if (!gHook || !gHook->IsMenuOpen || !gHook->IsMenuOpen()) return 0;
  bool known = false;
  const uint16_t key = MenuNavigationKey(Code, Value, known);
  // A known code whose amount maps to no key, such as 10 with amount 0, still answers 1 while a
  // menu is open.
  if (!known) return 0;
  if (key != 0 && gHook->MenuKeyDown) gHook->MenuKeyDown(key);
  return 1;
}

}  // namespace kp
