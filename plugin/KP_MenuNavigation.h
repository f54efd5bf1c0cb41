// The host moves through an open toolkit popup menu by control codes
// (request 23). The plugin frame turns a code into one key press; the popup
// menu receives it through this hook, which the menu module installs (the
// DLL's entry ties the two together, so the frame never sees the menu's
// classes). Without a hook no menu can be open.
#pragma once
#include <cstdint>

#include "base/KP_Types.h"

namespace kp {

// Virtual keys the codes turn into (the system's values).
constexpr uint16_t kVkReturn = 0x0D;
constexpr uint16_t kVkEscape = 0x1B;
constexpr uint16_t kVkLeft = 0x25;
constexpr uint16_t kVkUp = 0x26;
constexpr uint16_t kVkRight = 0x27;
constexpr uint16_t kVkDown = 0x28;

struct TOpenMenuHook {
  // Whether a toolkit popup menu is open now.
  bool (*IsMenuOpen)() = nullptr;
  // Delivers a key-down of VirtualKey to the open menu's keyboard handling.
  void (*MenuKeyDown)(uint16_t VirtualKey) = nullptr;
};

// Installs the hook (nullptr: none). The caller keeps the record alive.
void SetOpenMenuHook(const TOpenMenuHook* Hook);
const TOpenMenuHook* OpenMenuHook();

// The key a control code with its amount stands for: 0 when the code sends
// nothing for that amount. Known is false for codes the host may not use.
uint16_t MenuNavigationKey(intptr Code, intptr Value, bool& Known);

// Request 23: 0 while no menu is open or for an unknown code; otherwise the
// key (if any) goes to the menu and the answer is 1.
intptr NavigateOpenMenu(intptr Code, intptr Value);

}  // namespace kp
