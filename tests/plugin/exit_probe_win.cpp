// A host as many are: it loads the plugin, shows its editor in a window of
// its own, lets it run a few frames, destroys the instance and returns from
// main without ever unloading the library. "closed" takes the editor away
// first, "shown" destroys the instance with the editor still on the screen.
// The process must end with status 0; the script around it runs it under
// the checking heap and looks for its complaints.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/WinApi.h"
#include "plugin/KP_PlugABI.h"

using namespace kp;

namespace {

intptr KP_STDCALL Request(TKestroPlugHost*, int32_t, int32_t ID, intptr, intptr) {
  if (ID == hrHostText) return reinterpret_cast<intptr>("exit probe");
  return 0;
}
void KP_STDCALL Changed(TKestroPlugHost*, int32_t, int32_t, int32_t) {}
void KP_STDCALL Hint(TKestroPlugHost*, int32_t, const char*) {}
void KP_STDCALL NoLock(TKestroPlugHost*) {}
int32_t KP_STDCALL Song(TKestroPlugHost*) { return 0; }
void KP_STDCALL Controller(TKestroPlugHost*, int32_t, int32_t, int32_t) {}

float gTable[kWaveTableLength];

void Pump(DWORD Ms) {
  const DWORD End = GetTickCount() + Ms;
  MSG m;
  while (int32_t(End - GetTickCount()) > 0) {
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool KeepShown = argc > 1 && std::strcmp(argv[1], "shown") == 0;
  HMODULE Dll = LoadLibraryW(L"KestroPlug.dll");
  if (!Dll) {
    std::fprintf(stderr, "exit probe: KestroPlug.dll not loaded (error %lu)\n", GetLastError());
    return 10;
  }
  auto Create = reinterpret_cast<CreatePlugInstanceFn>(reinterpret_cast<void*>(GetProcAddress(Dll, "CreatePlugInstance")));
  if (!Create) return 11;

  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ExitProbeHost";
  RegisterClassW(&wc);
  HWND Frame = CreateWindowExW(0, wc.lpszClassName, L"exit probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 600,
                               300, nullptr, nullptr, wc.hInstance, nullptr);
  if (!Frame) return 12;

  THostOps Ops = {};
  Ops.HostRequest = Request;
  Ops.ParamChanged = Changed;
  Ops.ShowHintText = Hint;
  Ops.Lock = NoLock;
  Ops.Unlock = NoLock;
  Ops.GetSongPosition = Song;
  Ops.ControllerChanged = Controller;
  TKestroPlugHost Host = {};
  Host.Ops = &Ops;
  Host.AppWindow = reinterpret_cast<THandle>(Frame);
  for (auto& T : Host.WaveTables) T = gTable;

  TKestroPlugHeader* P = Create(&Host, 7);
  if (!P) return 13;
  P->Ops->HandleRequest(P, prEditorParent, 0, reinterpret_cast<intptr>(Frame));
  if (!P->EditorHandle) return 14;
  Pump(400);  // frames, hint polls and paints run
  if (!KeepShown) {
    P->Ops->HandleRequest(P, prEditorParent, 0, 0);
    Pump(100);
  }
  P->Ops->DestroyPlugin(P);
  Pump(100);
  std::printf("exit probe: returning from main with the plugin loaded (%s)\n", KeepShown ? "shown" : "closed");
  std::fflush(stdout);
  return 0;
}
