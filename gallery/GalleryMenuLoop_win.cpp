#include "gallery/GalleryMenuLoop.h"

#include "base/WinApi.h"

namespace gallery {

namespace {

const std::function<void()>* gScript = nullptr;
bool gScriptRan = false;

void CALLBACK RunScript(HWND, UINT, UINT_PTR Id, DWORD) {
  KillTimer(nullptr, Id);
  if (gScriptRan) return;
  gScriptRan = true;
  (*gScript)();
}

}  // namespace

void WhileOpen(const std::function<void()>& Open, const std::function<void()>& Script) {
  gScript = &Script;
  gScriptRan = false;
  const UINT_PTR Id = SetTimer(nullptr, 0, 0, &RunScript);
  Open();
  KillTimer(nullptr, Id);
  const bool Ran = gScriptRan;
  gScriptRan = true;
  // A menu that did not open ran no loop: the script runs here.
  if (!Ran) Script();
}

void PointerAway() { SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1); }

}  // namespace gallery
