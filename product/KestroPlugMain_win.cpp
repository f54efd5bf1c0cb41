// The DLL's entry points: library start-up and unload, and the one export
// through which the host creates instances. This is where the engine gets
// its real editor: the editor module's maker is installed here.
#include <stdexcept>
#include <string>

#include "base/WinApi.h"
#include "controls/menus/QuickPopup.h"
#include "dsp/DspLibrary.h"
#include "editor/SynthFormSeam.h"
#include "editor/SynthRes.h"
#include "engine/EditorFactory.h"
#include "engine/TestPlug.h"
#include "framework/WinControl.h"
#include "plugin/PlugHelper.h"
#include "product/FontCacheBeside.h"

using namespace kp;

namespace {

std::u16string ModuleFolder(HINSTANCE instance) {
  wchar_t path[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameW(instance, path, MAX_PATH);
  std::u16string s(reinterpret_cast<const char16_t*>(path), n);
  size_t cut = s.find_last_of(u"\\/");
  return cut == std::u16string::npos ? std::u16string() : s.substr(0, cut + 1);
}

bool g_started = false;

// Where the library's errors go that no caller can take: those a window
// procedure, a destructor or this entry catches. The host shows nothing of
// ours, so they go to the debugger output, one line each. Called only from
// inside a catch block.
void ReportToDebugger(void*) {
  std::string line = "KestroPlug: ";
  try {
    throw;
  } catch (const std::exception& e) {
    line += e.what();
  } catch (...) {
    line += "unknown error";
  }
  line += "\n";
  OutputDebugStringA(line.c_str());
}

// Library unload while the process goes on (FreeLibrary), in this order:
// what runs on the animation clock or holds fonts goes first, then the
// frame (its helper, the timers, the fonts and with them the font cache
// library), then the primitive library. Each step leaves nothing that a
// later one, or a static destructor of this library, would call into.
void UnloadLibrary() {
  FreeSynthResModule();
  // The menus' windows (a chosen row still fading on the clock, the combo's
  // menu, the popup list) go before the clock and the code of their window
  // procedures do.
  ReleaseQuickMenus();
  LibraryShutdown();
  SetEditorMaker(nullptr);
  UnloadDspLibrary();
}

}  // namespace

extern "C" __declspec(dllexport) TKestroPlugHeader* KP_STDCALL CreatePlugInstance(TKestroPlugHost* Host,
                                                                                  int32_t Tag) {
  // A host that passes no usable host object gets no instance rather than a crash.
  if (!Host || !Host->Ops) return nullptr;
  try {
    return new TTestPlug(Tag, Host);
  } catch (...) {
    ReportWindowException();
    return nullptr;
  }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      DisableThreadLibraryCalls(instance);
      // Library start-up, before any instance exists: the primitive library
      // is located and bound (its floating-point settings apply to this, the
      // loading thread), then the frame's shared helper is created.
      SetExceptionHandler(&ReportToDebugger);
      try {
        LoadDspLibrary();
        LibraryStartup(ModuleFolder(instance));
        SetEditorMaker(&MakeSynthFormSeam);
        SetToolkitHooks(&LoadFontCacheBesidePlugin, &ReleaseFontCacheBesidePlugin);
        g_started = true;
      } catch (...) {
        ReportWindowException();
      }
      break;
    case DLL_PROCESS_DETACH:
      // At process exit (reserved != null) the system has already detached
      // the libraries loaded after this one, the font cache among them:
      // nothing may call into them now, so nothing is freed here and the
      // system reclaims it all. (This library's static objects call no
      // other library from their destructors for the same reason.)
      if (reserved == nullptr && g_started) {
        try {
          UnloadLibrary();
        } catch (...) {
          ReportWindowException();
        }
        SetExceptionHandler(nullptr);
      }
      break;
  }
  return TRUE;
}
